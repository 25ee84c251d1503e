// Pass A (boxes) and pass B (connectors) of a section.
#include "boxchart/box_drawing.h"

#include <algorithm>
#include <array>

#include "boxchart/chart_box_frame.h"
#include "boxchart/chart_box_text.h"
#include "boxchart/chart_line_chars.h"
#include "boxchart/chart_records.h"
#include "boxchart/shorten_name.h"
#include "console/number_value.h"
#include "database/fixed_text.h"

namespace boxchart {
namespace {

using database::TrimRight;

// Turns the finished grid into the page image of one section by swapping the axes: a grid row
// becomes a position across the page, and a grid column gives the page line. DrawSection clears
// the page, then has a SectionPainter draw the boxes and after them the connectors. The grid
// supplies only person numbers and line characters; names, dates, marriages and places are read
// from the database again. The layout passes must have run before, since rows and junctions are
// taken as they stand.
constexpr std::string_view kUnknownSpouse = "*UNKNOWN    ";

// Band g's first page line, the same number as its grid cell column.
int BandLine(int generation) {
    return CellColumn(generation);
}

// Everything one box needs.
struct BoxPlace {
    int top = 1;  // the first page line of the box's band
    int x = 1;    // the box's first column
    int k = 1;    // its position in the section
};

// Holds references to the database and the chart, so both must outlive it. The width and the frame
// are taken once, at construction, and therefore belong together for the whole section.
class SectionPainter {
public:
    SectionPainter(const database::Database& db, ChartState& chart)
        : db_(db),
          chart_(chart),
          settings_(chart.settings),
          grid_(chart.layout.grid),
          page_(chart.page),
          w_(chart.settings.BoxWidth),
          frame_(BoxFrameFor(chart.settings.BoxWidth)) {}

    void DrawBox(int r, int generation, int offset);
    void DrawConnector(int r, int b, int offset);

private:
    // A text centred in the box on `line`.
    void PutCentred(const BoxPlace& box, int line, std::string_view text) {
        page_.Put(line, box.x + 1 + CentringOffset(w_, static_cast<int>(text.size())), text);
    }
    // "m. " and a spouse's name, one column left of where the name alone
    // would stand.
    void PutMarried(const BoxPlace& box, int line, std::string_view name) {
        page_.Put(line, box.x + CentringOffset(w_, static_cast<int>(name.size())),
                  "m. " + std::string(name));
    }
    void DrawSpouses(const BoxPlace& box, const database::PersonRecord& person);
    void DrawEventLines(const BoxPlace& box, int line, const database::PersonRecord& person);

    const database::Database& db_;
    ChartState& chart_;
    const ChartSettings& settings_;
    const PrintArray& grid_;
    PageImage& page_;
    const int w_;
    const BoxFrame frame_;
};

// The frame goes down first, because the numbers and the middle column marks are put over its
// edges. A number that matches no person is drawn from a blank record, so the box still appears.
void SectionPainter::DrawBox(int r, int generation, int offset) {
    BoxPlace box;
    box.top = BandLine(generation);
    box.k = r - offset;
    box.x = w_ * (box.k - 1) + 1;
    const int a = box.top;
    const int bottom = a + (settings_.BoxType == 1 ? 6 : 8);

    // The frame.
    page_.Put(a, box.x, frame_.top);
    for (int line = a + 1; line < bottom; ++line)
        page_.Put(line, box.x, frame_.side);
    page_.Put(bottom, box.x, frame_.bottom);

    // The person number from the grid cell, and the code and spouse numbers
    // in the top edge.
    const int number = static_cast<int>(console::RoundedNumberValue(
        grid_.Columns(r, CellColumn(generation), CellColumn(generation) + 4)));
    // The box ends at column w_ * k, so with width 20 and k = 2 the number starts at column 34 of
    // a box that covers 21 to 40.
    if (settings_.code_numbers)
        page_.Put(a, w_ * box.k - 6, std::to_string(number));
    if (settings_.spouse_numbers) {
        for (const SpouseMark& mark : chart_.layout.spouse_marks.marks()) {
            if (mark.person == number && mark.marriage_slot > 1)
                page_.Put(a, box.x + 4, std::to_string(mark.marriage_slot));
        }
    }

    // The name.
    const database::PersonRecord person =
        PersonNumbered(db_, number).value_or(database::BlankPersonRecord(0));
    const int n = NameLimit(w_);
    std::string name(TrimRight(ShortenName(database::View(person.Name), n)));
    if (settings_.upper_case)
        name = database::ToCapitals(name);
    PutCentred(box, a + 1, name);

    // The dates.
    if (settings_.BoxType == 1)
        PutCentred(box, a + 2, DatesLine(person, w_));
    else
        DrawEventLines(box, a + 2, person);

    DrawSpouses(box, person);

    // The short lines above and below the box.
    const int middle = MiddleColumn(w_, box.k);
    // The root has nothing above it, so its top edge gets a plain horizontal. In type 2 the
    // connector line already touches the top edge, and no short line is needed.
    if (generation == 1)
        page_.Put(a, middle, line::kHorizontal);
    else if (settings_.BoxType == 1)
        page_.Put(a - 1, middle, line::kVertical);
    // The column just after the five-character number is filled only when a line runs on to a
    // first child.
    if (!grid_.Blank(r, CellColumn(generation) + 5)) {
        if (settings_.BoxType == 1) {
            page_.Put(a + 6, middle, line::kTeeDown);
            page_.Put(a + 7, middle, line::kVertical);
        } else {
            page_.Put(a + 8, middle, line::kTeeDown);
        }
    }
}

// The "b. " and "d. " lines of box type 2 at `line` and the line after.
void SectionPainter::DrawEventLines(const BoxPlace& box, int line,
                                    const database::PersonRecord& person) {
    const std::string born = EventLine("b. ", database::View(person.EventDate(1)),
                                       LinkedPlace(db_, person.EventPlace(1)), w_);
    const std::string died = EventLine("d. ", database::View(person.EventDate(3)),
                                       LinkedPlace(db_, person.EventPlace(3)), w_);
    // A missing birth line leaves its row empty; the death line does not move up.
    if (!born.empty())
        PutCentred(box, line, born);
    if (!died.empty())
        PutCentred(box, line + 1, died);
}

void SectionPainter::DrawSpouses(const BoxPlace& box, const database::PersonRecord& person) {
    const int a = box.top;
    const bool type1 = settings_.BoxType == 1;
    const int marriages = database::RecordCount(db_.marriages);
    int c = 0;
    // c counts the linked marriages and selects the arrangement, while s counts the spouses
    // actually drawn and selects the row. A marriage whose spouse is skipped below still counts in
    // c, but leaves no gap between the rows.
    for (const database::PackedNumber& link : person.MarriageLinks) {
        if (LinkedRecord(link, marriages))
            ++c;
    }
    const int examined = type1 ? 3 : 4;
    const int n = NameLimit(w_);
    int s = 0;
    for (int slot = 1; slot <= examined; ++slot) {
        // The marriage and the spouse in it.
        const auto marriage =
            LinkedMarriage(db_, person.MarriageLinks[static_cast<std::size_t>(slot - 1)]);
        if (!marriage)
            continue;
        // Any Sex other than 'M' takes the husband as the spouse.
        const auto spouse =
            LinkedPerson(db_, person.Sex == 'M' ? marriage->Wife : marriage->Husband);
        if (!spouse)
            continue;
        // The blanks in the constant take part in the comparison: "*Unknown" followed by blanks is
        // skipped, but "*Unknown Ann" is drawn.
        if (database::ToCapitals(database::View(spouse->Name).substr(0, 12)) == kUnknownSpouse)
            continue;
        ++s;
        // The name.
        std::string name = ShortenName(database::View(spouse->Name), c > 1 ? n - 3 : n);
        if (settings_.upper_case)
            name = MixedCase(name);
        name = std::string(TrimRight(name));
        // The marriage line.
        if ((type1 && c == 1) || (!type1 && c <= 2)) {
            const std::string married = MarriageLine(
                *marriage, LinkedPlace(db_, marriage->EventPlace(1)), settings_.BoxType, w_);
            if (!married.empty())
                PutCentred(box, type1 ? a + 3 : (s == 1 ? a + 4 : a + 6), married);
        }
        // The name line.
        if (type1) {
            if (c > 1) {
                // Rows a + 3 to a + 5 for s = 1 to 3, the last one just above the bottom edge at a
                // + 6.
                PutMarried(box, a + 2 + s, name);
            } else {
                PutCentred(box, a + 4, name);
                PutCentred(box, a + 5, DatesLine(*spouse, w_));
            }
            if (s == 3)
                break;
        } else {
            if (c > 2) {
                PutMarried(box, a + 3 + s, name);
            } else {
                // Rows a + 5 and a + 7, each directly under its marriage line at a + 4 or a + 6. A
                // single spouse leaves a + 6 and a + 7 free for the event lines.
                PutCentred(box, a + 3 + 2 * s, name);
                if (c == 1)
                    DrawEventLines(box, a + 6, *spouse);
            }
            if (s == 4)
                break;
        }
    }
}

void SectionPainter::DrawConnector(int r, int b, int offset) {
    const char x = grid_.At(r, b);
    if (x == ' ')
        return;
    const int k = r - offset;
    const int page_line = settings_.BoxType + b + 1;
    page_.Put(page_line, MiddleColumn(w_, k), ConnectorText(x, w_));
    // In the second section a line can come in from the first.
    constexpr std::array<char, 6> kFromLeft = {line::kTeeUp,    line::kCross,    line::kBottomLeft,
                                               line::kVertical, line::kTeeRight, line::kTeeLeft};
    // The listed characters are those with an upward arm in the grid, which points left on the
    // page. At width 20 the line fills columns 1 to 9 and meets the connector at middle column 10.
    if (offset > 0 && k == 1 && std::find(kFromLeft.begin(), kFromLeft.end(), x) != kFromLeft.end())
        page_.Put(page_line, 1,
                  std::string(static_cast<std::size_t>(w_ / 2 - 1), line::kHorizontal));
}

}  // namespace

// Neighbouring middles are exactly one box width apart, which lets connector texts of that length
// join without a gap: at width 20 the text from column 10 ends at 29, and the next middle is 30.
int MiddleColumn(int box_width, int k) {
    return box_width * k - box_width / 2;
}

// In the quarter turn, up becomes left, down becomes right, right becomes down and left becomes
// up. So ├, with arms up, down and right, becomes ┬. A character with a downward arm is followed
// by a horizontal reaching to the next position; the others handled here are one character long.
std::string ConnectorText(char grid_char, int box_width) {
    const auto w = static_cast<std::size_t>(box_width);
    const std::string rest(w - 1, line::kHorizontal);
    switch (grid_char) {
        case line::kVertical:
            return std::string(w, line::kHorizontal);
        case line::kTeeRight:
            return line::kTeeDown + rest;
        case line::kCross:
            return line::kCross + rest;
        case line::kTopLeft:
            return line::kTopLeft + rest;
        case line::kTeeLeft:
            return line::kTeeUp + rest;
        case line::kTeeDown:
            return line::kTeeRight + rest;
        case line::kBottomLeft:
            return std::string(1, line::kTopRight);
        case line::kTeeUp:
            return std::string(1, line::kTeeLeft);
        case line::kHorizontal:
            return std::string(1, line::kVertical);
        default:
            return "?";
    }
}

void DrawSection(console::Console& con, const database::Database& db, ChartState& chart,
                 int index) {
    const ChartSection& section = chart.sections.at(static_cast<std::size_t>(index));
    // Entering the section.
    if (index == 0) {
        con.PrintLine("-Drawing boxes-");
    } else {
        con.PrintLine("IN SECONDHALF");
        con.Pause(1);
    }
    const int deepest = chart.layout.deepest;
    chart.page.Clear(PageLineCount(deepest, chart.settings.BoxType));
    // Records which section the page now holds; it changes together with the page.
    chart.drawn_section = index;
    SectionPainter painter(db, chart);

    // Pass A: the boxes, band by band, right to left.
    for (int g = 1; g <= deepest; ++g) {
        con.PrintNumber(static_cast<long>(BandLine(g)));
        for (int r = section.last_row; r >= section.first_row; --r) {
            // Only the first column of the cell is tested, so a placed number has to begin there.
            if (!chart.layout.grid.Blank(r, CellColumn(g)))
                painter.DrawBox(r, g, section.offset);
        }
    }
    // Pass B: the connectors.
    for (int b = BarColumn(2); b <= 10 * deepest; b += 10) {
        con.PrintNumber(static_cast<long>(b));
        for (int r = section.last_row; r >= section.first_row; --r)
            painter.DrawConnector(r, b, section.offset);
    }
}

}  // namespace boxchart
