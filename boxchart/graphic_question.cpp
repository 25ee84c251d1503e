// The frame samples and the graphic question.
#include "boxchart/graphic_question.h"

#include "boxchart/chart_box_frame.h"
#include "boxchart/plain_characters.h"

namespace boxchart {
namespace {

// The graphic sample takes rows 8 to 11, row 12 stays empty and the plain sample takes rows 13 to
// 16, which leaves the cursor on row 17.
constexpr int kSamplesRow = 8;
constexpr int kLastBlankedRow = 18;

void ShowFrame(console::Console& con, const BoxFrame& frame, std::string_view caption) {
    con.PrintLine("  " + frame.top);
    con.PrintLine("  " + frame.side + std::string(caption));
    con.PrintLine("  " + frame.side);
    con.PrintLine("  " + frame.bottom);
}

// Each row is located anew and gets 78 blanks, short of the 80-column edge, so that the line end
// cannot skip a row. Row 18 as the limit takes in both samples and the printer question on row 17.
void BlankRows1To18(console::Console& con) {
    for (int row = 1; row <= kLastBlankedRow; ++row) {
        con.Locate(row, 1);
        con.PrintLine(std::string(78, ' '));
    }
}

}  // namespace

// Only the single letter counts: "No" or "N " is taken as "Y".
std::string GraphicAnswerFrom(std::string_view answer) {
    return answer == "N" || answer == "n" ? "N" : "Y";
}

// Before the question has been asked the answer is empty, which gives false, so the line
// characters are kept.
bool WantsPlainCharacters(const ChartOutput& output) {
    return output.graphic_answer == "N" || output.graphic_answer == "n";
}

void ShowFrameSamples(console::Console& con, int box_width) {
    const BoxFrame graphic = BoxFrameFor(box_width);
    BoxFrame plain = graphic;
    ToPlainCharacters(plain.top);
    ToPlainCharacters(plain.side);
    ToPlainCharacters(plain.bottom);
    con.Locate(kSamplesRow, 1);
    ShowFrame(con, graphic, "   IBM graphic lines");
    con.NewLine();
    ShowFrame(con, plain, "   Non-graphic");
}

void AskGraphicLinesForDisk(console::Console& con, ChartState& chart) {
    ShowFrameSamples(con, chart.settings.BoxWidth);
    con.Locate(2, 2);
    con.Print("Output with IBM graphic lines?  Y or n ");
    chart.output.graphic_answer = GraphicAnswerFrom(con.ReadLine());
    BlankRows1To18(con);
}

// The question has no Locate of its own; it relies on ShowFrameSamples leaving the cursor at the
// start of the row below the plain sample.
void AskGraphicLinesForPrinter(console::Console& con, ChartState& chart) {
    ShowFrameSamples(con, chart.settings.BoxWidth);
    con.Print("  Can your printer make graphic lines with IBM graphic characters?  Y or n ");
    chart.output.graphic_answer = GraphicAnswerFrom(con.ReadLine());
    BlankRows1To18(con);
}

}  // namespace boxchart
