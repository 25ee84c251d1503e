// Gathering the drawn sections and writing the picture.
#include "boxchart/output_picture.h"

#include "boxchart/print_pages.h"
#include "database/record_file.h"
#include "platform/dos_files.h"
#include "platform/printer/paper.h"

namespace boxchart {
namespace {

// What the picture is drawn from, set when the first section is kept.
ChartPictureRequest StartRequest(SwBox& box, const ChartState& chart, const OutputDevice& device) {
    ChartPictureRequest request;
    // picture_format() falls back to Pdf when the device holds no picture, so ToPicture() has to
    // be true before this is relied on.
    request.format = device.picture_format();
    request.layout = device.LongLines() ? PictureLayout::Poster : PictureLayout::Pages;
    request.strip_width = chart.settings.normal_width;
    request.root_number = chart.RootPerson;
    // The name stays unset when there is no database or the root's record cannot be read; the
    // picture is still made.
    if (box.database) {
        if (const auto root = database::ReadRecord(box.database->persons, chart.RootPerson))
            request.root_name = std::string(database::View(root->Name));
    }
    request.date = box.pc.Today();
    request.paper = platform::ChoosePaper(box.pc.files().settings().paper);
    return request;
}

}  // namespace

platform::Status AddPictureSection(SwBox& box, ChartState& chart, const OutputDevice& device) {
    ChartPictureRequest& request = chart.output.picture;
    // Section 0 replaces the whole request, which also drops sections kept from an earlier chart.
    // Later sections add to it, so they must come in drawing order.
    if (chart.drawn_section == 0)
        request = StartRequest(box, chart, device);
    request.sections.push_back(PictureSection{chart.page, DrawnSectionWidth(chart)});
    if (!chart.LastSectionDrawn())
        return {};
    // Up to here nothing has been written, so a failure of the file can only come from the last
    // section's call.
    box.con.Print("-Writing picture-");
    return WriteChartPicture(request, box.pc.files().io(), device.picture_path());
}

}  // namespace boxchart
