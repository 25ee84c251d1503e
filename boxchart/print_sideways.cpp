// Sideways printing with the GlyphTable.
#include "boxchart/print_sideways.h"

#include <algorithm>

#include "boxchart/chart_escape.h"
#include "boxchart/glyph_table.h"
#include "boxchart/print_pages.h"
#include "console/number_value.h"

namespace boxchart {
namespace {

constexpr int kDotsPerCharacter = 14;  // 11 of the cell, 3 of spacing
constexpr int kSpacingDots = kDotsPerCharacter - kGlyphCellWidth;
constexpr int kPassSpacing = 1;  // 1/216 inch between the compressed passes
constexpr int kCompressedSpacingLess = 9;
constexpr int kShallowestTallChart = 4;  // from 4 generations only short letters

// A byte for a spacing value; the printer takes 0 to 255.
char SpacingByte(int value) {
    return static_cast<char>(std::clamp(value, 0, 255));
}

std::string LineSpacing(int value) {
    return {kEscape, '3', SpacingByte(value)};
}

// ESC, the letter command and the two bytes of D.
std::string BitImageCommand(char letter, int D) {
    return {kEscape, letter, static_cast<char>(D % 256), static_cast<char>(D / 256)};
}

enum class Pass { Whole, First, Second };

std::uint8_t PassPins(std::uint8_t dots, Pass pass) {
    switch (pass) {
        case Pass::First:
            return FirstPassPins(dots);
        case Pass::Second:
            return SecondPassPins(dots);
        case Pass::Whole:
            break;
    }
    return dots;
}

// The cells of lines L down to 1 at column c, each with its three spacing
// columns.
void AppendCells(std::string& bytes, const PageImage& page, int c, Pass pass) {
    for (int n = page.line_count(); n >= 1; --n) {
        const int i = GlyphCellIndex(static_cast<std::uint8_t>(page.At(n, c)));
        const GlyphCell& cell = GlyphCellAt(i);
        std::uint8_t last = 0;
        for (const std::uint8_t dots : cell) {
            last = PassPins(dots, pass);
            bytes += static_cast<char>(last);
        }
        const char spacing = IsLineCell(i) ? static_cast<char>(last) : '\0';
        bytes.append(static_cast<std::size_t>(kSpacingDots), spacing);
    }
}

}  // namespace

int SidewaysDotCount(int line_count) {
    return kDotsPerCharacter * line_count;
}

std::uint8_t FirstPassPins(std::uint8_t dots) {
    return static_cast<std::uint8_t>((dots & 0x80) | (dots & 0x20) << 1 | (dots & 0x08) << 2 |
                                     (dots & 0x02) << 3);
}

std::uint8_t SecondPassPins(std::uint8_t dots) {
    return static_cast<std::uint8_t>((dots & 0x40) << 1 | (dots & 0x10) << 2 | (dots & 0x04) << 3 |
                                     (dots & 0x01) << 4);
}

bool BlankPageColumn(const PageImage& page, int c, int line_count) {
    for (int n = 1; n <= line_count; ++n) {
        if (page.At(n, c) != ' ')
            return false;
    }
    return true;
}

std::string SidewaysColumnBytes(const PageImage& page, int c, const SidewaysChoices& choices,
                                int grfsp, std::string_view line_end) {
    const int D = SidewaysDotCount(page.line_count());
    std::string bytes = BitImageCommand(choices.letter_command, D);
    bytes.reserve(static_cast<std::size_t>(2 * D + 32));
    if (choices.width_choice != 2) {
        // Regular width: one pass with the cells as they are.
        AppendCells(bytes, page, c, Pass::Whole);
        bytes += LineSpacing(grfsp);
        bytes += line_end;
        return bytes;
    }
    // Compressed width: the odd pins, 1/216 inch, the even pins.
    AppendCells(bytes, page, c, Pass::First);
    bytes += LineSpacing(kPassSpacing);
    bytes += line_end;
    bytes += BitImageCommand(choices.letter_command, D);
    AppendCells(bytes, page, c, Pass::Second);
    bytes += LineSpacing(grfsp - kCompressedSpacingLess);
    bytes += line_end;
    return bytes;
}

void SetUpSideways(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    SidewaysChoices& choices = chart.output.sideways;
    // The table is built into the program; loading it is a moment.
    if (!choices.table_loaded) {
        con.Print("One moment . . .");
        choices.table_loaded = true;
    }
    // Regular or compressed width.
    con.Locate(con.screen().row(), 1);
    con.PrintLine(" 1 = regular width letters  ");
    con.Print(" 2 = compressed width (half the paper, twice the time) ");
    choices.width_choice = console::RoundedNumberValue(con.ReadLine()) == 2 ? 2 : 1;
    // Only a shallow chart is offered tall letters; a deeper one always gets
    // short letters.
    choices.letter_command = kShortLetters;
    if (chart.layout.deepest < kShallowestTallChart) {
        con.Print(" 1 = tall letters   2 = short letters ");
        if (console::RoundedNumberValue(con.ReadLine()) == 1)
            choices.letter_command = kTallLetters;
    }
}

PrintEnd PrintSideways(SwBox& box, ChartState& chart, PrintChannel& out) {
    console::Console& con = box.con;
    const SidewaysChoices& choices = chart.output.sideways;
    const int grfsp = box.options[options::Setting::Grfsp];
    const int L = chart.page.line_count();
    const int W = DrawnSectionWidth(chart);
    con.NewLine();
    con.Print("Printing.      Push Esc to cancel printing ");
    con.NewLine();
    // The line spacing of the print lines, in 1/216 inch.
    out.Send(LineSpacing(grfsp));
    // One print line per page column; a blank column only moves the paper on.
    for (int c = 1; c <= W; ++c) {
        con.Locate(con.screen().row(), 1);
        con.PrintNumber(static_cast<long>(c));
        con.Print("of");
        con.PrintNumber(static_cast<long>(W));
        if (BlankPageColumn(chart.page, c, L)) {
            out.EndLine();
        } else {
            if (EscPressed(con))
                return PrintEnd::Cancelled;
            out.Send(SidewaysColumnBytes(chart.page, c, choices, grfsp, out.line_end()));
        }
        if (!out.ok())
            return PrintEnd::Failed;
    }
    // Back to the printer's 1/6-inch line spacing.
    out.Send(std::string{kEscape, '2', '\r'});
    return out.ok() ? PrintEnd::Done : PrintEnd::Failed;
}

}  // namespace boxchart
