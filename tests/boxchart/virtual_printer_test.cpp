// The chart program's printer bytes on the virtual printer: every print
// route of a small chart and the printer test page become PDF pages of the
// right number and size whose text is the lines the bytes printed, in
// DejaVu Sans Mono; sideways bit images become dots exactly where the
// bytes put them; the Epson download's shapes print in a later chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "boxchart/chart_run.h"
#include "boxchart/output_route.h"
#include "options/epson_character_set.h"
#include "options/printer_test.h"
#include "platform/printer/page_writer.h"
#include "platform/printer/printer_emulation.h"
#include "print_test_pc.h"
#include "support/pdf_probe.h"

namespace boxchart {
namespace {

using boxchart_test::DrawnChart;
using boxchart_test::PrintTestPc;

// The sheets a job's bytes print on `paper`.
class Sheets final : public platform::PageSink {
public:
    platform::Status Page(platform::PrintedPage page) override {
        pages.push_back(std::move(page));
        return platform::Status::Ok();
    }
    std::vector<platform::PrintedPage> pages;
};

std::vector<platform::PrintedPage> Print(const std::string& bytes, platform::PaperSize paper,
                                         platform::DownloadedGlyphs& glyphs) {
    Sheets sheets;
    platform::PrinterEmulation printer(paper, glyphs, sheets);
    EXPECT_TRUE(printer.Feed(bytes).ok());
    EXPECT_TRUE(printer.Finish().ok());
    return sheets.pages;
}

PdfProbe PrintAsPdf(const std::string& bytes, platform::PaperSize paper,
                    platform::DownloadedGlyphs glyphs = {}) {
    platform::PdfDocument pdf;
    platform::PrinterEmulation printer(paper, glyphs, pdf);
    EXPECT_TRUE(printer.Feed(bytes).ok());
    EXPECT_TRUE(printer.Finish().ok());
    auto document = pdf.Finish();
    EXPECT_TRUE(document.ok());
    return document.ok() ? ProbePdf(document.value()) : PdfProbe{};
}

// A line of text with its runs of blanks made one blank and none at its
// ends; empty lines dropped. Line-drawing characters are no text: they
// count as blanks.
std::vector<std::string> Words(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string words;
        for (const char c : line) {
            const auto code = static_cast<unsigned char>(c);
            const bool blank = c == ' ' || (code >= 0xB3 && code <= 0xDA);
            if (blank) {
                if (!words.empty() && words.back() != ' ')
                    words += ' ';
            } else {
                words += c;
            }
        }
        while (!words.empty() && words.back() == ' ')
            words.pop_back();
        if (!words.empty())
            out.push_back(words);
    }
    return out;
}

// Seven boxes 30 wide (W = 210) on three page lines: the frames in line
// characters and a name in each.
const std::vector<std::string> kNames = {"SMITH, John", "JONES, Mary", "SMITH, Ann", "SMITH, Paul",
                                         "LEE, Tom",    "BROWN, Eve",  "GREEN, Max"};
std::vector<std::string> ChartLines(bool graphic) {
    const char corner_tl = graphic ? '\xDA' : '+';
    const char corner_tr = graphic ? '\xBF' : '+';
    const char corner_bl = graphic ? '\xC0' : '+';
    const char corner_br = graphic ? '\xD9' : '+';
    const char across = graphic ? '\xC4' : '-';
    const char down = graphic ? '\xB3' : '|';
    std::vector<std::string> lines(3);
    for (const std::string& name : kNames) {
        lines[0] += corner_tl + std::string(28, across) + corner_tr;
        std::string text = " " + name;
        text.resize(28, ' ');
        lines[1] += down + text + down;
        lines[2] += corner_bl + std::string(28, across) + corner_br;
    }
    return lines;
}

std::unique_ptr<ChartState> SmallChart(int deepest = 6) {
    auto chart = DrawnChart(30, {7}, 3, deepest);
    const std::vector<std::string> lines = ChartLines(true);
    for (int n = 1; n <= 3; ++n)
        chart->page.Put(n, 1, lines[static_cast<std::size_t>(n - 1)]);
    return chart;
}

// Columns [from, from + count) of each line: one strip of pages.
std::vector<std::string> Strip(const std::vector<std::string>& lines, int from, int count) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(line.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count)));
    return out;
}

// The pages of strips `width` columns wide of the chart's 210 columns.
std::vector<std::vector<std::string>> Strips(bool graphic, int width) {
    std::vector<std::vector<std::string>> pages;
    for (int from = 0; from < 210; from += width)
        pages.push_back(Words(Strip(ChartLines(graphic), from, width)));
    return pages;
}

std::string PrintRoute(const std::string& keys, int pause = 0, int deepest = 6) {
    PrintTestPc t(keys);
    t.SetOption(options::Setting::Pause, pause);
    auto chart = SmallChart(deepest);
    EXPECT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    return t.Lpt1();
}

TEST(VirtualPrinter, EveryPrintRouteOfASmallChart) {
    using platform::kA4;
    using platform::kLetter;
    const std::pair<double, double> letter{612, 792};
    const std::pair<double, double> wide{1080, 792};  // 15 by 11 inches
    const std::vector<std::vector<std::string>> no_text = {{}, {}};
    const struct {
        const char* name;
        std::string keys;
        int pause;
        int deepest;
        platform::PaperSize paper;
        std::vector<std::pair<double, double>> sizes;
        std::vector<std::vector<std::string>> texts;  // per page, as Words gives them
    } cases[] = {
        // 60 columns at 10 per inch: strips of two boxes, the last of one.
        {"regular, normal size",
         "R{Enter}Y{Enter}N{Enter}",
         0,
         6,
         kLetter,
         {letter, letter, letter, letter},
         Strips(true, 60)},
        // 120 columns at 17 per inch fit Letter: 7.1 inches.
        {"regular, compressed",
         "R{Enter}Y{Enter}C{Enter}",
         0,
         6,
         kLetter,
         {letter, letter},
         Strips(true, 120)},
        // 210 columns at 17 per inch are 12.4 inches: wide-carriage paper.
        {"regular, wide carriage",
         "R{Enter}Y{Enter}W{Enter}",
         0,
         6,
         kLetter,
         {wide},
         Strips(true, 210)},
        {"regular without graphic lines",
         "R{Enter}N{Enter}N{Enter}",
         0,
         6,
         kLetter,
         {letter, letter, letter, letter},
         Strips(false, 60)},
        {"regular, pause between pages",
         "R{Enter}Y{Enter}N{Enter}{Enter}{Enter}{Enter}",
         1,
         6,
         kLetter,
         {letter, letter, letter, letter},
         Strips(true, 60)},
        {"regular on A4",
         "R{Enter}Y{Enter}N{Enter}",
         0,
         6,
         kA4,
         {{kA4.width, kA4.height},
          {kA4.width, kA4.height},
          {kA4.width, kA4.height},
          {kA4.width, kA4.height}},
         Strips(true, 60)},
        // Sideways, every chart column one line of dots 1/12 inch apart
        // from a quarter inch down: lines 0 to 127 end by 10.75 + 9/72
        // inches, line 128 would pass 11 inches. 210 lines: two sheets.
        {"sideways, regular width", "S{Enter}1{Enter}", 0, 6, kLetter, {letter, letter}, no_text},
        // Compressed: two passes 1/216 inch apart, then 9/216: a column
        // takes 10/216 inch, and 210 of them fit on one sheet.
        {"sideways, compressed", "S{Enter}2{Enter}", 0, 6, kLetter, {letter}, {{}}},
        {"sideways, tall letters",
         "S{Enter}1{Enter}1{Enter}",
         0,
         3,
         kLetter,
         {letter, letter},
         no_text},
        {"sideways, short letters",
         "S{Enter}1{Enter}2{Enter}",
         0,
         3,
         kLetter,
         {letter, letter},
         no_text},
        // Landscape: 180 columns at 20 per inch on Letter turned; 240 on
        // Legal turned; A4 from the paper setting when the job names none.
        {"landscape, letter",
         "H{Enter}1{Enter}7{Enter}",
         0,
         6,
         kLetter,
         {{792, 612}, {792, 612}},
         Strips(true, 180)},
        {"landscape, letter at 16 per inch",
         "H{Enter}2{Enter}7{Enter}",
         0,
         6,
         kLetter,
         {{792, 612}, {792, 612}},
         Strips(true, 150)},
        {"landscape, legal",
         "H{Enter}3{Enter}7{Enter}",
         0,
         6,
         kLetter,
         {{1008, 612}},
         Strips(true, 240)},
        {"landscape, A4",
         "H{Enter}1{Enter}7{Enter}",
         0,
         6,
         kA4,
         {{kA4.height, kA4.width}, {kA4.height, kA4.width}},
         Strips(true, 180)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = PrintRoute(c.keys, c.pause, c.deepest);
        ASSERT_FALSE(bytes.empty());
        const PdfProbe probe = PrintAsPdf(bytes, c.paper);
        ASSERT_TRUE(probe.opened);
        ASSERT_EQ(probe.sizes.size(), c.sizes.size());
        for (std::size_t p = 0; p < c.sizes.size(); ++p) {
            EXPECT_NEAR(probe.sizes[p].first, c.sizes[p].first, 0.01) << "page " << p + 1;
            EXPECT_NEAR(probe.sizes[p].second, c.sizes[p].second, 0.01) << "page " << p + 1;
        }
        ASSERT_EQ(probe.page_texts.size(), c.texts.size());
        for (std::size_t p = 0; p < c.texts.size(); ++p)
            EXPECT_EQ(Words(TextLines(probe.page_texts[p])), c.texts[p]) << "page " << p + 1;
        const bool text = !c.texts[0].empty();
        EXPECT_EQ(probe.fonts.find("DejaVuSansMono") != std::string::npos, text) << probe.fonts;
    }
}

TEST(VirtualPrinter, ThePrinterTestPage) {
    TempDir dir;
    TestPc pc(TestPcRecipe(dir.path()).Capture(1));  // LPT1 kept in memory
    console::Console con(pc.pc);
    options::OptionsFile options;
    options::SetDefaultOptions(options, /*colour=*/true);
    std::unique_ptr<platform::ByteSink> channel;
    ASSERT_TRUE(options::PrinterTest(con, options, channel).ok());
    const PdfProbe probe = PrintAsPdf(pc.printed(1), platform::kLetter);
    ASSERT_EQ(probe.sizes.size(), 1u);
    EXPECT_EQ(probe.sizes[0], std::make_pair(612.0, 792.0));
    ASSERT_EQ(probe.page_texts.size(), 1u);
    // The backspaced and the returned lines print twice on the same place,
    // which reads once.
    EXPECT_EQ(Words(TextLines(probe.page_texts[0])),
              (std::vector<std::string>{
                  "If this prints in 2 different places, your printer can NOT backspace.",
                  "If this line prints as 2 lines, your printer can NOT CR without LF.",
                  "The word bold should print bold.", "This line should be compressed.",
                  "The word bold will print bold and compressed if possible."}));
    EXPECT_NE(probe.fonts.find("DejaVuSansMono-Bold"), std::string::npos) << probe.fonts;
}

// Where a job's dots fall on its first sheet, read from its bytes by the
// rules of an Epson printer, apart from the printer's own code: the head
// starts a quarter inch in and down; CR returns it, LF moves the paper by
// the line spacing (ESC 3 n: n/216 inch; ESC 2 and at first: 1/6 inch);
// ESC K, L, Y, Z and * print columns of eight dots at their densities,
// column j centred (j + 0.5) columns after where the image began, bit 7 on
// the top pin, the pins 1/72 inch apart and the top one half a point below
// the line's top. The first sheet ends at a form feed or when a line's
// nine pins would pass 11 inches. Positions in points.
struct Dot {
    double x;
    double y;
};
std::vector<Dot> FirstSheetDots(const std::string& bytes) {
    std::vector<Dot> dots;
    double x = 18;
    double y = 18;
    double spacing = 12;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
        if (b == '\r') {
            x = 18;
        } else if (b == '\n') {
            y += spacing;
            if (y + 9 > 792)
                break;
        } else if (b == '\f') {
            break;
        } else if (b == 0x1B && i + 1 < bytes.size()) {
            const char command = static_cast<char>(at(1));
            if (command == '3') {
                spacing = at(2) / 3.0;
                i += 2;
            } else if (command == '2') {
                spacing = 12;
                i += 1;
            } else if (command == 'K' || command == 'L' || command == 'Y' || command == 'Z' ||
                       command == '*') {
                std::size_t head = 2;
                double step = command == 'K' ? 1.2 : command == 'Z' ? 0.3 : 0.6;
                if (command == '*') {
                    const int mode = at(2);
                    step = mode == 0 ? 1.2 : mode == 3 ? 0.3 : 0.6;
                    head = 3;
                }
                const int count = at(head) + 256 * at(head + 1);
                for (int j = 0; j < count; ++j) {
                    const auto column = at(head + 2 + static_cast<std::size_t>(j));
                    for (int bit = 7; bit >= 0; --bit)
                        if (column >> bit & 1)
                            dots.push_back({x + (j + 0.5) * step, y + 0.5 + (7 - bit)});
                }
                x += count * step;
                i += head + 1 + static_cast<std::size_t>(count);
            } else {
                i += 1;
            }
        }
    }
    return dots;
}

// The sheet at 288 dots per inch: 4 pixels to the point.
constexpr double kScale = 4;
GreyImage Picture(const platform::PrintedPage& page) {
    auto png = platform::SheetPng(page, 72 * kScale);
    EXPECT_TRUE(png.ok());
    return png.ok() ? DecodePng(png.value()) : GreyImage{};
}
bool DarkAt(const GreyImage& image, double x_points, double y_points) {
    return image.At(static_cast<int>(x_points * kScale), static_cast<int>(y_points * kScale)) < 128;
}

// Every dot dark at its centre, and every pixel further than 1.5 pixels
// from the edge of every dot (each dot 1 point, 4 pixels, across) white,
// within the rectangle given in points.
void ExpectDotsExactly(const GreyImage& image, const std::vector<Dot>& dots, double left,
                       double top, double right, double bottom) {
    std::vector<bool> near(static_cast<std::size_t>(image.width) *
                           static_cast<std::size_t>(image.height));
    const double reach = 2 + 1.5;
    int missing = 0;
    for (const Dot& dot : dots) {
        const double cx = dot.x * kScale;
        const double cy = dot.y * kScale;
        if (!DarkAt(image, dot.x, dot.y) && ++missing < 5)
            ADD_FAILURE() << "no dot at " << dot.x << ", " << dot.y;
        for (int py = static_cast<int>(cy - reach) - 1; py <= static_cast<int>(cy + reach) + 1;
             ++py)
            for (int px = static_cast<int>(cx - reach) - 1; px <= static_cast<int>(cx + reach) + 1;
                 ++px)
                if (px >= 0 && py >= 0 && px < image.width && py < image.height &&
                    std::hypot(px + 0.5 - cx, py + 0.5 - cy) <= reach)
                    near[static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(px)] = true;
    }
    EXPECT_EQ(missing, 0);
    int stray = 0;
    for (int py = static_cast<int>(top * kScale); py < static_cast<int>(bottom * kScale); ++py)
        for (int px = static_cast<int>(left * kScale); px < static_cast<int>(right * kScale); ++px)
            if (!near[static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) +
                      static_cast<std::size_t>(px)] &&
                image.At(px, py) < 200 && ++stray < 5)
                ADD_FAILURE() << "ink where no dot is: pixel " << px << ", " << py;
    EXPECT_EQ(stray, 0);
}

TEST(VirtualPrinter, SidewaysDotsWhereTheBitImageBytesPutThem) {
    const struct {
        const char* name;
        const char* keys;
        int deepest;
    } cases[] = {
        {"regular width, short letters (ESC L)", "S{Enter}1{Enter}", 6},
        {"compressed, two passes (ESC K)", "S{Enter}2{Enter}", 6},
        {"tall letters (ESC K)", "S{Enter}1{Enter}1{Enter}", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = PrintRoute(c.keys, 0, c.deepest);
        const std::vector<Dot> dots = FirstSheetDots(bytes);
        ASSERT_GT(dots.size(), 1000u);
        platform::DownloadedGlyphs glyphs;
        const auto sheets = Print(bytes, platform::kLetter, glyphs);
        ASSERT_FALSE(sheets.empty());
        EXPECT_TRUE(sheets[0].texts.empty());
        ExpectDotsExactly(Picture(sheets[0]), dots, 0, 0, 612, 792);
    }
}

TEST(VirtualPrinter, TheSidewaysAWorkedByHand) {
    // "A" on the bottom line of a one-box chart is the first cell of the
    // first line of dots: columns 0 0 17 17 17 31 17 17 17 10 4 at 1/120
    // inch from a quarter inch in (column k centred at 18 + 0.6 (k + 0.5)
    // points), bit 7 on the top pin half a point below 18 points (bit b
    // at 18.5 + 7 - b). 17 is bits 4 and 0: rows 3 and 7, at 21.5 and
    // 25.5; 31 rows 3 to 7; 10 rows 4 and 6; 4 row 5.
    PrintTestPc t("S{Enter}1{Enter}");
    auto chart = DrawnChart(30, {1}, 57, 6);
    chart->page.Put(57, 1, 'A');
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    platform::DownloadedGlyphs glyphs;
    const auto sheets = Print(t.Lpt1(), platform::kLetter, glyphs);
    ASSERT_EQ(sheets.size(), 1u);
    const std::vector<Dot> a = {
        {19.5, 21.5}, {19.5, 25.5}, {20.1, 21.5}, {20.1, 25.5}, {20.7, 21.5},
        {20.7, 25.5}, {21.3, 21.5}, {21.3, 22.5}, {21.3, 23.5}, {21.3, 24.5},
        {21.3, 25.5}, {21.9, 21.5}, {21.9, 25.5}, {22.5, 21.5}, {22.5, 25.5},
        {23.1, 21.5}, {23.1, 25.5}, {23.7, 22.5}, {23.7, 24.5}, {24.3, 23.5},
    };
    // The cell and the blank columns after it, down to the next line.
    ExpectDotsExactly(Picture(sheets[0]), a, 14, 14, 27, 27.5);
}

// The downloaded shape of `code` in the Epson download's bytes, read from
// its ESC & record: ESC & 0 c c a d1 ... d11; a below 80 hexadecimal is a
// descender, printed one pin lower.
struct Shape {
    bool descender = false;
    std::vector<std::uint8_t> columns;
};
Shape DownloadedShape(std::string_view download, unsigned char code) {
    const std::string record =
        std::string("\x1b&") + '\0' + static_cast<char>(code) + static_cast<char>(code);
    const std::size_t at = download.find(record);
    Shape shape;
    if (at == std::string_view::npos || at + 17 > download.size())
        return shape;
    shape.descender = static_cast<unsigned char>(download[at + 5]) < 0x80;
    for (std::size_t j = 0; j < 11; ++j)
        shape.columns.push_back(static_cast<std::uint8_t>(download[at + 6 + j]));
    return shape;
}

TEST(VirtualPrinter, TheEpsonDownloadShapesPrintInALaterChart) {
    // The download, then the chart printed by pages as a second job on the
    // same printer: the top left corner of the first box (DA hexadecimal,
    // first cell of the first line) prints as the download's dots, at 10
    // characters per inch and 1/120 inch a column, not as the face's lines.
    const std::string_view download = options::EpsonCharacterSetBytes();
    const Shape corner = DownloadedShape(download, 0xDA);
    ASSERT_EQ(corner.columns.size(), 11u);
    platform::DownloadedGlyphs glyphs;
    EXPECT_TRUE(Print(std::string(download), platform::kLetter, glyphs).empty())
        << "the download prints nothing";
    const std::string chart = PrintRoute("R{Enter}Y{Enter}N{Enter}");
    const auto sheets = Print(chart, platform::kLetter, glyphs);
    ASSERT_EQ(sheets.size(), 4u);
    std::vector<Dot> dots;
    for (std::size_t j = 0; j < corner.columns.size(); ++j)
        for (int bit = 7; bit >= 0; --bit)
            if (corner.columns[j] >> bit & 1)
                dots.push_back({18 + (static_cast<double>(j) + 0.5) * 0.6,
                                18 + 0.5 + (7 - bit) + (corner.descender ? 1 : 0)});
    ASSERT_GT(dots.size(), 3u);
    // The corner's cell, 7.2 points wide and a line tall.
    ExpectDotsExactly(Picture(sheets[0]), dots, 18, 18, 25.2, 30);
    // The names are built-in characters: still text.
    const PdfProbe pdf = PrintAsPdf(chart, platform::kLetter, glyphs);
    ASSERT_EQ(pdf.page_texts.size(), 4u);
    EXPECT_EQ(Words(TextLines(pdf.page_texts[0])),
              std::vector<std::string>{"SMITH, John JONES, Mary"});
}

}  // namespace
}  // namespace boxchart
