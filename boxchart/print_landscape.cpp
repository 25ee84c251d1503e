// Landscape set-up and printing.
#include "boxchart/print_landscape.h"

#include <array>

#include "boxchart/print_pages.h"
#include "console/number_value.h"

namespace boxchart {
namespace {

constexpr int kFirstDeepChartGeneration = 5;

struct Paper {
    int strip_width;
    const char* sequence;  // after ESC
    bool legal;
};

constexpr std::array<Paper, 4> kPapers = {{
    {180, "(s20H", false},
    {150, "(s16H", false},
    {240, "(s20H", true},
    {210, "(s16H", true},
}};

std::string Esc(const char* command) {
    return std::string(1, kEscape) + command;
}

const Paper& PaperOf(int paper_choice) {
    return kPapers[static_cast<std::size_t>(PaperChoiceFrom(paper_choice) - 1)];
}

}  // namespace

int PaperChoiceFrom(long value) {
    return value > 4 || value < 2 ? 1 : static_cast<int>(value);
}

int LandscapeStripWidth(int paper_choice) {
    return PaperOf(paper_choice).strip_width;
}

std::string LandscapePitchSequence(int paper_choice) {
    const Paper& paper = PaperOf(paper_choice);
    std::string sent = Esc(paper.sequence);
    if (paper.legal)
        sent += Esc("&l3A");
    return sent;
}

std::string LinesPerInchSequence(long value) {
    if (value == 6)
        return Esc("&l6D");
    if (value == 8)
        return Esc("&l8D");
    return Esc("&l7D");
}

PrintEnd PrintLandscape(SwBox& box, ChartState& chart, OutputDevice& device) {
    console::Console& con = box.con;
    PrintChannel& out = device.out();
    // The paper and pitch.
    con.NewLine();
    con.PrintLine("  HP Deskjet/Laserjet with landscape ");
    con.PrintLine("  1=regular paper/20 pitch   2=regular paper/16.66 pitch  ");
    con.Print("  3=legal paper  /20 pitch   4=legal paper  /16.66 pitch  ");
    const int paper_choice = PaperChoiceFrom(console::RoundedNumberValue(con.ReadLine()));
    // Landscape orientation.
    out.Send(Esc("&l1O"));
    con.NewLine();
    // The line density; a chart five or six generations deep is not offered
    // six lines per inch.
    con.Print(chart.layout.deepest >= kFirstDeepChartGeneration ? " Lines per inch    7 or 8  "
                                                                : " Lines per inch   6, 7 or 8  ");
    out.Send(LinesPerInchSequence(console::RoundedNumberValue(con.ReadLine())));
    // The strip width and pitch of the chosen paper.
    chart.output.strip_width = LandscapeStripWidth(paper_choice);
    out.Send(LandscapePitchSequence(paper_choice));
    if (!out.ok())
        return PrintEnd::Failed;
    // From here on as regular printing, without the printer codes or the
    // graphic question.
    return PrintByPages(box, chart, device);
}

}  // namespace boxchart
