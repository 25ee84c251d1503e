// Sideways printing with the GlyphTable.
#include "boxchart/print_sideways.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "boxchart/chart_escape.h"
#include "boxchart/glyph_table.h"
#include "boxchart/print_pages.h"
#include "console/console.h"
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

// ESC "3" and the spacing, appended to `bytes` or as a string.
void AppendLineSpacing(std::string& bytes, int value) {
    const char command[] = {kEscape, '3', SpacingByte(value)};
    bytes.append(command, sizeof command);
}

std::string LineSpacing(int value) {
    std::string bytes;
    AppendLineSpacing(bytes, value);
    return bytes;
}

// ESC, the letter command and the two bytes of D.
void AppendBitImageCommand(std::string& bytes, char letter, int D) {
    const char command[] = {kEscape, letter, static_cast<char>(D % 256),
                            static_cast<char>(D / 256)};
    bytes.append(command, sizeof command);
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

// The dot columns that print one page-image character: the 11 of its cell,
// in the pins of the pass, and the 3 of spacing after it, then two bytes of
// padding, so that a character is copied as one block of 16 bytes; the
// padding is overwritten by the next character or cut off after the last.
constexpr std::size_t kPaddedColumns = 16;
static_assert(kPaddedColumns >= kDotsPerCharacter);
struct CharacterColumns {
    alignas(kPaddedColumns) std::array<char, kPaddedColumns> dots;
};
// The columns of every code, 0 to 255, for one pass.
using PassColumns = std::array<CharacterColumns, 256>;

CharacterColumns ColumnsOf(std::uint8_t code, Pass pass) {
    const int i = GlyphCellIndex(code);
    const GlyphCell& cell = GlyphCellAt(i);
    CharacterColumns columns{};
    std::uint8_t last = 0;
    for (std::size_t k = 0; k < cell.size(); ++k) {
        last = PassPins(cell[k], pass);
        columns.dots[k] = static_cast<char>(last);
    }
    const char spacing = IsLineCell(i) ? static_cast<char>(last) : '\0';
    std::fill_n(columns.dots.begin() + kGlyphCellWidth, kSpacingDots, spacing);
    return columns;
}

// The columns of all codes for each pass, worked out once, at the first
// sideways column, so that a page column is one copy per character.
const PassColumns& ColumnsFor(Pass pass) {
    static const std::array<PassColumns, 3> tables = [] {
        std::array<PassColumns, 3> made{};
        for (const Pass p : {Pass::Whole, Pass::First, Pass::Second}) {
            PassColumns& table = made[static_cast<std::size_t>(p)];
            for (std::size_t code = 0; code < table.size(); ++code)
                table[code] = ColumnsOf(static_cast<std::uint8_t>(code), p);
        }
        return made;
    }();
    return tables[static_cast<std::size_t>(pass)];
}

// The cells of lines L down to 1 at column c, each with its three spacing
// columns, appended as one block.
void AppendCells(std::string& bytes, const PageImage& page, int c, Pass pass) {
    const PassColumns& table = ColumnsFor(pass);
    const std::size_t start = bytes.size();
    const std::size_t end = start + static_cast<std::size_t>(SidewaysDotCount(page.line_count()));
    // Room for the padding of the last character, cut off again below.
    bytes.resize(end + (kPaddedColumns - kDotsPerCharacter));
    char* out = bytes.data() + start;
    for (int n = page.line_count(); n >= 1; --n) {
        const CharacterColumns& columns = table[static_cast<std::uint8_t>(page.At(n, c))];
        std::memcpy(out, columns.dots.data(), kPaddedColumns);
        out += kDotsPerCharacter;
    }
    bytes.resize(end);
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

void AppendSidewaysColumn(std::string& bytes, const PageImage& page, int c,
                          const SidewaysChoices& choices, int grfsp, std::string_view line_end) {
    const int D = SidewaysDotCount(page.line_count());
    AppendBitImageCommand(bytes, choices.letter_command, D);
    if (choices.width_choice != 2) {
        // Regular width: one pass with the cells as they are.
        AppendCells(bytes, page, c, Pass::Whole);
        AppendLineSpacing(bytes, grfsp);
        bytes += line_end;
        return;
    }
    // Compressed width: the odd pins, 1/216 inch, the even pins.
    AppendCells(bytes, page, c, Pass::First);
    AppendLineSpacing(bytes, kPassSpacing);
    bytes += line_end;
    AppendBitImageCommand(bytes, choices.letter_command, D);
    AppendCells(bytes, page, c, Pass::Second);
    AppendLineSpacing(bytes, grfsp - kCompressedSpacingLess);
    bytes += line_end;
}

std::string SidewaysColumnBytes(const PageImage& page, int c, const SidewaysChoices& choices,
                                int grfsp, std::string_view line_end) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(2 * SidewaysDotCount(page.line_count()) + 32));
    AppendSidewaysColumn(bytes, page, c, choices, grfsp, line_end);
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
    // The bytes of each column are made in the one buffer, whose room is
    // kept from column to column.
    std::string column;
    // The counter " c of W " at the start of the row, written in one go; its
    // end, "of W ", is the same for every column.
    const std::string of_width = "of" + console::SignedNumber(static_cast<long>(W));
    std::string counter;
    for (int c = 1; c <= W; ++c) {
        con.Locate(con.screen().row(), 1);
        counter = console::SignedNumber(static_cast<long>(c));
        counter += of_width;
        con.Print(counter);
        if (BlankPageColumn(chart.page, c, L)) {
            out.EndLine();
        } else {
            if (EscPressed(con))
                return PrintEnd::Cancelled;
            column.clear();
            AppendSidewaysColumn(column, chart.page, c, choices, grfsp, out.line_end());
            out.Send(column);
        }
        if (!out.ok())
            return PrintEnd::Failed;
    }
    // Back to the printer's 1/6-inch line spacing.
    out.Send(std::string{kEscape, '2', '\r'});
    return out.ok() ? PrintEnd::Done : PrintEnd::Failed;
}

}  // namespace boxchart
