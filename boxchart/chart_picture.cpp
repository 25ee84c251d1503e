// The chart picture: its format, title and file.
#include "boxchart/chart_picture.h"

#include "boxchart/chart_picture_cairo.h"
#include "boxchart/chart_picture_plan.h"
#include "boxchart/chart_picture_svg.h"
#include "database/fixed_text.h"
#include "platform/cp437.h"
#include "platform/replace_host_file.h"

namespace boxchart {
namespace {

// Turns a chart request into a titled picture file. The request becomes one plan, which the PDF,
// PNG or SVG writer turns into bytes held in memory, and those bytes then replace the host file.
// Because the file is touched last, a drawing that fails leaves the old one as it was.
constexpr std::string_view kMonthNames = "***JanFebMarAprMayJunJulAugSepOctNovDec***";

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view file_name) {
    const std::string name = database::ToCapitals(database::TrimRight(file_name));
    const auto ends_with = [&](std::string_view ending) {
        // The size test is strict, so a bare ".PDF" with nothing before it is no picture.
        return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    };
    if (ends_with(".PDF"))
        return PictureFormat::Pdf;
    if (ends_with(".SVG"))
        return PictureFormat::Svg;
    if (ends_with(".PNG"))
        return PictureFormat::Png;
    return std::nullopt;
}

std::string ChartPictureTitle(const ChartPictureRequest& request) {
    const platform::Date date = request.date;
    // Months outside 1 to 12 fall on the stars at either end of the name table: 12 gives offset 36
    // and "Dec", 15 becomes 13 and gives "***".
    const int month = date.month < 0 ? 0 : (date.month > 13 ? 13 : date.month);
    std::string title = "Descendants of " + platform::Cp437ToUtf8(database::Trim(request.root_name));
    if (request.root_number > 0)
        title += " (" + std::to_string(request.root_number) + ")";
    title += ", " + std::to_string(date.day) + " ";
    title += kMonthNames.substr(static_cast<std::size_t>(3 * month), 3);
    title += " " + std::to_string(date.year);
    return title;
}

int StripCount(int width, int strip_width) {
    // A strip width of 0 or less would keep the loop below from moving forward.
    if (strip_width < 1)
        return 1;
    int count = 1;
    // Width 200 in strips of 80: 81 and 161 are below 200 and 241 is not, so three strips.
    for (int s = 1; s + strip_width < width; s += strip_width)
        ++count;
    return count;
}

platform::Result<std::string> RenderChartPicture(const ChartPictureRequest& request) {
    const PicturePlan plan = PlanPicture(request);
    switch (request.format) {
        case PictureFormat::Pdf:
            return ChartPicturePdf(plan, request.date);
        case PictureFormat::Png:
            return ChartPicturePng(plan);
        case PictureFormat::Svg:
            break;
    }
    return ChartPictureSvg(plan);
}

platform::Status WriteChartPicture(const ChartPictureRequest& request, platform::HostIo& io,
                                   const std::string& host_path) {
    // A directory or a device under the name is refused before the drawing.
    if (platform::Status replaceable = platform::CheckReplaceableHostFile(io, host_path);
        !replaceable.ok())
        return replaceable;
    const auto bytes = RenderChartPicture(request);
    if (!bytes.ok())
        return bytes.error();
    return platform::ReplaceHostFile(io, host_path, bytes.value());
}

}  // namespace boxchart
