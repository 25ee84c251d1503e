// The chart questions.
#include "boxchart/chart_settings.h"

#include <algorithm>
#include <string>

#include "boxchart/chart_box_samples.h"
#include "console/edit_field.h"
#include "console/number_value.h"

namespace boxchart {
namespace {

void PrintAt(console::Console& con, int row, int column, std::string_view text) {
    con.Locate(row, column);
    con.Print(text);
}

// The edited answer of a field at `row`, `column` that starts as `text`.
std::string Answer(SwBox& box, int row, int column, std::string_view text) {
    return console::EditField(box.con, box.editor, row, column, text).text;
}

// An empty answer reads as a null character here and in IsNo, so it is neither yes nor no.
bool IsYes(const std::string& answer) {
    return answer[0] == 'Y' || answer[0] == 'y';
}
bool IsNo(const std::string& answer) {
    return answer[0] == 'N' || answer[0] == 'n';
}

}  // namespace

// Anything but 2 falls back to type 1.
int BoxTypeFromAnswer(long value) {
    return value == 2 ? 2 : 1;
}

// Yields an even width from 18 to 60, which the divisions by BoxWidth rely on. Too small a value
// gives 30, not 18: 17 becomes 30, 19 becomes 18, 31 becomes 30 and 75 becomes 60.
int BoxWidthFromAnswer(long value) {
    if (value < 18)
        return 30;
    if (value > 60)
        return 60;
    return static_cast<int>(value % 2 == 0 ? value : value - 1);
}

int GenerationsFromAnswer(long value) {
    return value < 2 || value > 6 ? 6 : static_cast<int>(value);
}

// Needs BoxWidth set. The limit is one position more than two sections hold: a SectionWidth of 33
// gives 67, and the cap of 65 gives 131.
void ComputeSectionLimits(ChartSettings& settings) {
    settings.SectionWidth = std::min(65, kPageLineWidth / settings.BoxWidth);
    settings.PositionLimit = std::min(131, 2 * settings.SectionWidth + 1);
}

// The integer divisions round down to whole boxes: a width of 30 gives 60, 120 and 210, a width of
// 58 gives 58, 116 and 174.
void ComputePageWidths(ChartSettings& settings) {
    const int w = settings.BoxWidth;
    settings.normal_width = w * (80 / w);
    settings.compressed_width = w * (132 / w);
    settings.wide_width = w * (210 / w);
}

// The order of the questions matters: the type sets the suggested width, and the width must be
// final before the section limits and page widths are computed from it.
ChartSettings AskChartSettings(SwBox& box) {
    console::Console& con = box.con;
    ChartSettings settings;

    // The box type, with the two samples.
    PrintAt(con, 3, 1, "Box type 1 or box type 2");
    DrawBoxSamples(con);
    settings.BoxType = BoxTypeFromAnswer(console::RoundedNumberValue(Answer(box, 3, 30, "1")));

    // The width.
    for (int row = 5; row <= 24; ++row)
        PrintAt(con, row, 1, std::string(80, ' '));
    con.Locate(5, 1);
    con.PrintLine("Width of each box to be how many characters?  18 - 60 ");
    con.PrintLine();
    con.Print("A width of 30 or less permits up to 130 boxes horizontally");
    const std::string width = Answer(box, 5, 57, settings.BoxType == 1 ? "30" : "58");
    settings.BoxWidth = BoxWidthFromAnswer(console::RoundedNumberValue(width));
    // Shows the width really used in place of the one typed, for example 30 after an answer of 31.
    con.Locate(5, 56);
    con.PrintNumber(static_cast<long>(settings.BoxWidth));

    // How many boxes fit across with that width.
    ComputeSectionLimits(settings);
    con.Locate(6, 1);
    con.Print("With that box width, the maximum number of boxes horizontally is ");
    // Less one, because PositionLimit is one above what the sections can hold.
    con.PrintNumber(static_cast<long>(settings.PositionLimit - 1));
    con.NewLine();
    // Wipes the hint about a width of 30 from row 7, where the next question goes.
    con.PrintLine(std::string(78, ' '));

    // Capitals, spouse numbers and code numbers.
    PrintAt(con, 7, 1, "Show descendant's names as UPPERCASE and spouse's names as Lowercase? ");
    // Only an N turns this off, whereas the two questions after it need a Y to turn theirs on.
    settings.upper_case = !IsNo(Answer(box, 7, 73, "Y"));
    PrintAt(con, 9, 1,
            "If multiple spouses, do you want to show which spouse produced which kids?");
    settings.spouse_numbers = IsYes(Answer(box, 9, 78, "N"));
    PrintAt(con, 13, 1, "Show code numbers? ");
    settings.code_numbers = IsYes(Answer(box, 13, 50, "N"));

    ComputePageWidths(settings);

    // The generations, with a hint for a chart too wide.
    PrintAt(con, 18, 1,
            "If you end up with over 130 people in one generation, try less generations.");
    // Asked after the hint on row 18 is printed, so that the hint can be read while answering; it
    // is wiped afterwards.
    PrintAt(con, 15, 1, "Print how many generations? (2-6) ");
    settings.generations =
        GenerationsFromAnswer(console::RoundedNumberValue(Answer(box, 15, 50, "6")));
    PrintAt(con, 18, 1, std::string(80, ' '));
    return settings;
}

}  // namespace boxchart
