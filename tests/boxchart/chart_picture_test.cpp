// The chart as a picture: the shapes read from the page image, the SVG read
// back against the page image and the layout grid, the PDF's text, the
// page sizes and the limits, and the menu's disk route to a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "boxchart/box_drawing.h"
#include "boxchart/chart_picture.h"
#include "boxchart/chart_picture_geometry.h"
#include "boxchart/chart_run.h"
#include "boxchart/print_array.h"
#include "chart_test_layout.h"
#include "platform/cp437.h"
#include "support/faulty_host_io.h"

namespace boxchart {
namespace {

using chart_test::LayOut;
using chart_test::Settings;

// --- Reading a picture back -------------------------------------------------

struct SvgRect {
    double x, y, w, h;
};
struct SvgLine {
    double x1, y1, x2, y2;
};
struct SvgText {
    double x, y;
    std::string text;
};
struct SvgPage {
    double cell_width = 0, cell_height = 0, origin_x = 0, origin_y = 0;
    std::vector<SvgRect> boxes;
    std::vector<SvgLine> lines;
    std::vector<SvgText> texts;
};

double Attr(const std::string& element, const std::string& name) {
    const std::regex pattern(" " + name + "=\"([^\"]*)\"");
    std::smatch m;
    if (!std::regex_search(element, m, pattern))
        return NAN;
    return std::stod(m[1].str());
}

std::string Unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::strlen(from), to);
    }
    return text;
}

// The pages of one of our SVG files, one element a line.
std::vector<SvgPage> ReadSvg(const std::string& svg) {
    std::vector<SvgPage> pages;
    std::size_t start = 0;
    const std::regex text_body(">([^<]*)</text>");
    while (start < svg.size()) {
        std::size_t end = svg.find('\n', start);
        if (end == std::string::npos)
            end = svg.size();
        const std::string line = svg.substr(start, end - start);
        start = end + 1;
        if (line.rfind("<g class=\"page\"", 0) == 0) {
            SvgPage page;
            page.cell_width = Attr(line, "data-cell-width");
            page.cell_height = Attr(line, "data-cell-height");
            page.origin_x = Attr(line, "data-origin-x");
            page.origin_y = Attr(line, "data-origin-y");
            pages.push_back(page);
        } else if (pages.empty()) {
            continue;
        } else if (line.rfind("<rect class=\"box\"", 0) == 0) {
            pages.back().boxes.push_back(
                {Attr(line, "x"), Attr(line, "y"), Attr(line, "width"), Attr(line, "height")});
        } else if (line.rfind("<line class=\"line\"", 0) == 0) {
            pages.back().lines.push_back(
                {Attr(line, "x1"), Attr(line, "y1"), Attr(line, "x2"), Attr(line, "y2")});
        } else if (line.rfind("<text class=\"text\"", 0) == 0) {
            std::smatch m;
            EXPECT_TRUE(std::regex_search(line, m, text_body)) << line;
            EXPECT_NE(line.find("xml:space=\"preserve\""), std::string::npos) << line;
            pages.back().texts.push_back({Attr(line, "x"), Attr(line, "y"), Unescaped(m[1].str())});
        }
    }
    return pages;
}

std::string RunTool(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// A field of pdfinfo's report, as it stands after the colon.
std::string InfoField(const std::string& info, const std::string& name) {
    const std::regex pattern("(^|\n)" + name + ": *([^\n]*)");
    std::smatch m;
    return std::regex_search(info, m, pattern) ? m[2].str() : "";
}

bool Near(double a, double b) {
    return std::fabs(a - b) < 0.01;
}

// --- The small families -----------------------------------------------------

// The Brontës: a root with three children, of whom Charlotte has an only
// child, and a name of 32 characters that a box of width 34 or less cuts.
int Brontes(chart_test::Family& f) {
    const int patrick = f.Person("Patrick Bront\x89", 'M', "17 Mar 1777", "7 Jun 1861");
    const int maria = f.Person("Maria Branwell", 'F', "15 Apr 1783", "15 Sep 1821");
    const int charlotte = f.Person("Charlotte Bront\x89", 'F', "21 Apr 1816", "31 Mar 1855");
    const int emily = f.Person("Emily Jane Bront\x89", 'F', "30 Jul 1818", "19 Dec 1848");
    const int anne = f.Person("Anne Elisabeth Bront\x89-L\x84mmerhirt", 'F', "17 Jan 1820");
    f.Marriage(patrick, maria, {charlotte, emily, anne}, "29 Dec 1812");
    const int arthur = f.Person("Arthur Bell Nicholls", 'M', "6 Jan 1819");
    const int child = f.Person("Only Nicholls", 'F', "1 Feb 1855");
    f.Marriage(arthur, charlotte, {child}, "29 Jun 1854");
    return patrick;
}

// A root with 17 children, each with two children of their own: 34
// positions, two sections at width 60 (32 positions each).
int ThirtyFourGrandchildren(chart_test::Family& f) {
    const int root = f.Person("Root Many", 'M', "1 Jan 1800");
    std::vector<int> children;
    for (int i = 1; i <= 17; ++i) {
        const int child = f.Person("Child " + std::to_string(i) + " Many", 'M');
        children.push_back(child);
        f.Marriage(child, f.Person("Wife " + std::to_string(i), 'F'),
                   {f.Person("Grandchild " + std::to_string(2 * i - 1), 'F'),
                    f.Person("Grandchild " + std::to_string(2 * i), 'M')});
    }
    f.Marriage(root, f.Person("Wife Many", 'F'), children);
    return root;
}

struct Drawn {
    std::vector<PictureSection> sections;
    std::vector<ChartSection> layout_sections;
    PrintArray grid;
    ChartSettings settings;
    int deepest = 0;
    std::vector<std::string> names;  // every person's name as drawn
};

Drawn DrawAll(chart_test::ChartRig& rig, int root, const ChartSettings& settings) {
    chart_test::LaidOut out = LayOut(rig, root, settings);
    ChartState& chart = *out.chart;
    Drawn drawn;
    for (int i = 0; i < static_cast<int>(chart.sections.size()); ++i) {
        DrawSection(rig.con, *rig.box.database, chart, i);
        drawn.sections.push_back(
            {chart.page, chart.sections[static_cast<std::size_t>(i)].Width(settings.BoxWidth)});
    }
    drawn.layout_sections = chart.sections;
    drawn.grid = chart.layout.grid;
    drawn.settings = settings;
    drawn.deepest = chart.layout.deepest;
    return drawn;
}

ChartPictureRequest RequestFor(const Drawn& drawn, PictureFormat format, PictureLayout layout) {
    ChartPictureRequest request;
    request.format = format;
    request.layout = layout;
    request.sections = drawn.sections;
    request.strip_width = drawn.settings.normal_width;
    request.root_name = "Patrick Bront\x89";
    request.root_number = 1;
    request.date = platform::Date{3, 5, 1991};
    return request;
}

// Where a box stands by the layout: the grid has a person at row r of the
// section and the band's cell column.
struct ExpectedBox {
    int line, col, last_line, last_col;
};
std::vector<ExpectedBox> BoxesByTheGrid(const Drawn& drawn, int section) {
    const ChartSection& s = drawn.layout_sections[static_cast<std::size_t>(section)];
    const int w = drawn.settings.BoxWidth;
    std::vector<ExpectedBox> boxes;
    for (int g = 1; g <= drawn.deepest; ++g) {
        const int a = 10 * (g - 1) + 1;
        for (int r = s.first_row; r <= s.last_row; ++r) {
            if (drawn.grid.Blank(r, CellColumn(g)))
                continue;
            const int x = w * (r - s.offset - 1) + 1;
            boxes.push_back({a, x, a + (drawn.settings.BoxType == 1 ? 6 : 8), x + w - 2});
        }
    }
    return boxes;
}

bool IsLineChar(char ch) {
    const std::string kLines = "\xc4\xb3\xc0\xd9\xda\xbf\xc3\xb4\xc2\xc1\xc5";
    return kLines.find(ch) != std::string::npos;
}

// True when the point lies on one of the lines.
bool OnALine(const SvgPage& page, double x, double y) {
    for (const SvgLine& l : page.lines) {
        const bool across = Near(l.y1, l.y2) && Near(l.y1, y) && x > std::min(l.x1, l.x2) - 0.01 &&
                            x < std::max(l.x1, l.x2) + 0.01;
        const bool down = Near(l.x1, l.x2) && Near(l.x1, x) && y > std::min(l.y1, l.y2) - 0.01 &&
                          y < std::max(l.y1, l.y2) + 0.01;
        if (across || down)
            return true;
    }
    return false;
}

// One SVG page against the page image window it shows and the boxes the
// grid placed there (columns relative to the window).
void CheckPage(const SvgPage& svg, const PageImage& page, int first_col, int columns,
               const std::vector<ExpectedBox>& boxes, int w) {
    const double cw = svg.cell_width;
    const double ch = svg.cell_height;
    const auto X = [&](double col) { return svg.origin_x + (col - 1) * cw; };
    const auto Y = [&](double line) { return svg.origin_y + (line - 1) * ch; };

    // Every box where the grid put a person, from the middle of its ┌ to the
    // middle of its ┘, and no other rectangle.
    ASSERT_EQ(svg.boxes.size(), boxes.size());
    for (const ExpectedBox& b : boxes) {
        const bool found = std::any_of(svg.boxes.begin(), svg.boxes.end(), [&](const SvgRect& r) {
            return Near(r.x, X(b.col + 0.5)) && Near(r.y, Y(b.line + 0.5)) &&
                   Near(r.w, (b.last_col - b.col) * cw) && Near(r.h, (b.last_line - b.line) * ch);
        });
        EXPECT_TRUE(found) << "box at line " << b.line << " column " << b.col;
        EXPECT_EQ(static_cast<unsigned char>(page.At(b.line, first_col + b.col - 1)), 0xDA);
    }

    // Every line of text inside a box is one <text> at its first character,
    // equal to the page image's characters in Unicode; there is no other.
    std::vector<SvgText> expected;
    for (const ExpectedBox& b : boxes) {
        for (int line = b.line + 1; line < b.last_line; ++line) {
            const std::string inside = page.Columns(line, first_col + b.col, w - 3);
            const std::size_t from = inside.find_first_not_of(' ');
            if (from == std::string::npos)
                continue;
            const std::size_t to = inside.find_last_not_of(' ');
            expected.push_back({X(b.col + 1 + static_cast<double>(from)), Y(line),
                                platform::Cp437ToUtf8(inside.substr(from, to - from + 1))});
        }
    }
    ASSERT_EQ(svg.texts.size(), expected.size());
    for (const SvgText& e : expected) {
        const bool found = std::any_of(svg.texts.begin(), svg.texts.end(), [&](const SvgText& t) {
            // The baseline in the lower half of the text's line.
            return t.text == e.text && Near(t.x, e.x) && t.y > e.y + ch / 2 && t.y < e.y + ch;
        });
        EXPECT_TRUE(found) << "text \"" << e.text << "\"";
    }

    // Lines: the middle of every line character outside the frames lies on
    // a line, as do the ┴ and ┬ that join a box to its lines; and every
    // line runs only through cells that hold line characters.
    const auto on_frame = [&](int line, int col) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const ExpectedBox& b) {
            const bool rows = line == b.line || line == b.last_line;
            const bool sides = col == b.col || col == b.last_col;
            return (rows && col >= b.col && col <= b.last_col) ||
                   (sides && line >= b.line && line <= b.last_line);
        });
    };
    for (int line = 1; line <= page.line_count(); ++line) {
        for (int col = 1; col <= columns; ++col) {
            const char c = page.At(line, first_col + col - 1);
            if (!IsLineChar(c))
                continue;
            const bool tee = c == '\xc1' || c == '\xc2';
            const bool joins = on_frame(line, col) ? tee && line > 1 : true;
            if (joins) {
                EXPECT_TRUE(OnALine(svg, X(col + 0.5), Y(line + 0.5)))
                    << "line " << line << " column " << col;
            }
        }
    }
    for (const SvgLine& l : svg.lines) {
        const int steps = static_cast<int>(std::lround(
            std::max(std::fabs(l.x2 - l.x1) / (cw / 2), std::fabs(l.y2 - l.y1) / (ch / 2))));
        for (int i = 0; i < steps; ++i) {
            // The middle of each half cell along the line.
            const double t = (i + 0.5) / steps;
            const double x = l.x1 + t * (l.x2 - l.x1);
            const double y = l.y1 + t * (l.y2 - l.y1);
            const int col = static_cast<int>(std::floor((x - svg.origin_x) / cw)) + 1;
            const int line = static_cast<int>(std::floor((y - svg.origin_y) / ch)) + 1;
            EXPECT_TRUE(IsLineChar(page.At(line, first_col + col - 1)))
                << "a line through line " << line << " column " << col;
            // A frame is its rectangle: no line runs along an edge, only
            // out of the box across its top or bottom.
            const bool across = Near(l.y1, l.y2);
            const bool side = std::any_of(boxes.begin(), boxes.end(), [&](const ExpectedBox& b) {
                return (col == b.col || col == b.last_col) && line >= b.line && line <= b.last_line;
            });
            EXPECT_FALSE(across ? on_frame(line, col) : side)
                << "a line along a frame at line " << line << " column " << col;
        }
    }
}

// --- The tests --------------------------------------------------------------

TEST(PictureFormat, ByTheNamesEnding) {
    const struct {
        const char* name;
        std::optional<PictureFormat> format;
    } cases[] = {
        {"CHART.PDF", PictureFormat::Pdf}, {"chart.svg            ", PictureFormat::Svg},
        {"A:\\OUT\\Tree.Png", PictureFormat::Png}, {"CHART.TXT", std::nullopt},
        {"CHARTPDF", std::nullopt},        {".PDF", std::nullopt},
        {"CHART.PDF.TXT", std::nullopt},   {"NUL", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureFormatOf(c.name), c.format);
    }
}

TEST(PictureTitle, TheRootInUnicodeAndTheDay) {
    ChartPictureRequest request;
    request.root_name = std::string("Patrick Bront\x89") + std::string(26, ' ');
    request.root_number = 12;
    request.date = platform::Date{3, 5, 1991};
    EXPECT_EQ(ChartPictureTitle(request), "Descendants of Patrick Brontë (12), 5 Mar 1991");
}

TEST(PictureGeometry, ABoxItsLinesAndItsTextsFromAHandMadePage) {
    // A box 10 wide: top edge on line 1 with the root's ─ in the middle and
    // a code number on it, five sides, the bottom on line 7 with its ┬;
    // below it │ and a connector ├─── on line 9; a "?" further right.
    PageImage page;
    page.Clear(9);
    page.Put(1, 1, "\xda\xc4\xc4\xc4\xc4\xc4" "12" "\xbf ");
    for (int l = 2; l <= 6; ++l)
        page.Put(l, 1, "\xb3       \xb3 ");
    page.Put(2, 3, "Bront\x89");
    page.Put(3, 2, "1 Jan  1900");  // runs over the right side
    page.Put(7, 1, "\xc0\xc4\xc4\xc4\xc2\xc4\xc4\xc4\xd9 ");
    page.Put(8, 5, "\xb3");
    page.Put(9, 5, "\xc3\xc4\xc4\xc4");
    page.Put(9, 12, "?");
    const PictureGeometry g = GeometryOf(page, 1, 14);
    EXPECT_EQ(g.columns, 14);
    EXPECT_EQ(g.lines, 9);
    // From the middle of (1, 1) to the middle of (7, 9), in half cells.
    ASSERT_EQ(g.boxes.size(), 1u);
    EXPECT_EQ(g.boxes[0], (PictureBox{1, 1, 17, 13}));
    // Across line 9 from the middle of column 5 to the right edge of
    // column 8; down column 5 from the middle of line 7 to the bottom of
    // line 9. The top edge's ─ joins nothing.
    const std::vector<PictureLine> lines = {{9, 17, 16, 17}, {9, 13, 9, 18}};
    EXPECT_EQ(g.lines_drawn, lines);
    ASSERT_EQ(g.texts.size(), 4u);
    EXPECT_EQ(g.texts[0].text, "Brontë");
    EXPECT_EQ(g.texts[0].line, 2);
    EXPECT_EQ(g.texts[0].column, 3);
    EXPECT_EQ(g.texts[0].length, 6);
    EXPECT_FALSE(g.texts[0].on_frame);
    EXPECT_EQ(g.texts[1].text, "1 Jan  1900");
    EXPECT_EQ(g.texts[1].column, 2);
    EXPECT_EQ(g.texts[1].length, 11);
    EXPECT_EQ(g.texts[2].text, "12");
    EXPECT_EQ(g.texts[2].line, 1);
    EXPECT_EQ(g.texts[2].column, 7);
    EXPECT_TRUE(g.texts[2].on_frame);
    EXPECT_EQ(g.texts[3].text, "?");
    EXPECT_EQ(g.texts[3].column, 12);
    EXPECT_FALSE(g.texts[3].on_frame);
}

TEST(PictureGeometry, AWindowSeesOnlyItsColumns) {
    // The same connector seen from a window that starts inside it: it runs
    // from the window's left edge.
    PageImage page;
    page.Clear(1);
    page.Put(1, 3, "\xda\xc4\xc4\xc4\xc4\xc2\xc4\xc4\xbf");  // ┌────┬──┐ at 3-11
    const PictureGeometry g = GeometryOf(page, 6, 4);            // columns 6-9
    const std::vector<PictureLine> lines = {{0, 1, 8, 1}, {5, 1, 5, 2}};
    EXPECT_EQ(g.lines_drawn, lines);
    EXPECT_TRUE(g.boxes.empty());
}

class PictureOfChart : public ::testing::Test {
protected:
    TempDir dir;
    chart_test::Family family;
    chart_test::ChartRig rig{dir};
};

TEST_F(PictureOfChart, TheSvgShowsThePageImageBoxesLinesAndTexts) {
    const int brontes = Brontes(family);
    const int many = ThirtyFourGrandchildren(family);
    family.Write(dir);
    rig.Open();
    const struct {
        const char* name;
        int root, box_type, width;
        std::size_t sections;
    } cases[] = {
        {"type 1, width 30", brontes, 1, 30, 1},
        {"type 1, width 24: the long name cut", brontes, 1, 24, 1},
        {"type 2, width 44: names up to 40", brontes, 2, 44, 1},
        {"type 2, width 38", brontes, 2, 38, 1},
        {"type 1, width 60: two sections", many, 1, 60, 2},
        {"type 2, width 58: two sections", many, 2, 58, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = DrawAll(rig, c.root, Settings(c.box_type, c.width, 6));
        ASSERT_EQ(drawn.sections.size(), c.sections);
        for (const PictureLayout layout : {PictureLayout::Poster, PictureLayout::Pages}) {
            const bool poster = layout == PictureLayout::Poster;
            SCOPED_TRACE(poster ? "poster" : "pages");
            const auto svg = RenderChartPicture(RequestFor(drawn, PictureFormat::Svg, layout));
            ASSERT_TRUE(svg.ok());
            dir.Write("CHART.SVG", svg.value());
            EXPECT_EQ(std::system(("xmllint --noout " + (dir / "CHART.SVG")).c_str()), 0);
            const std::vector<SvgPage> pages = ReadSvg(svg.value());
            std::size_t p = 0;
            for (std::size_t s = 0; s < drawn.sections.size(); ++s) {
                const PictureSection& section = drawn.sections[s];
                const int strip = poster ? section.width : drawn.settings.normal_width;
                for (int first = 1; first == 1 || first < section.width; first += strip) {
                    ASSERT_LT(p, pages.size());
                    const int columns = std::min(strip, section.width - first + 1);
                    std::vector<ExpectedBox> boxes;
                    for (ExpectedBox b : BoxesByTheGrid(drawn, static_cast<int>(s))) {
                        if (b.col < first || b.col >= first + columns)
                            continue;
                        b.col -= first - 1;
                        b.last_col -= first - 1;
                        boxes.push_back(b);
                    }
                    SCOPED_TRACE("page " + std::to_string(p + 1));
                    CheckPage(pages[p], section.page, first, columns, boxes, c.width);
                    ++p;
                    if (first + strip >= section.width)
                        break;
                }
            }
            EXPECT_EQ(p, pages.size());
        }
    }
}

TEST_F(PictureOfChart, TheBronteNamesInUnicodeAndTheirPlaces) {
    Brontes(family);
    family.Write(dir);
    rig.Open();
    const Drawn drawn = DrawAll(rig, 1, Settings(1, 30, 6));
    const auto svg = RenderChartPicture(RequestFor(drawn, PictureFormat::Svg, PictureLayout::Poster));
    ASSERT_TRUE(svg.ok());
    const std::vector<SvgPage> pages = ReadSvg(svg.value());
    ASSERT_EQ(pages.size(), 1u);
    // Charlotte, Emily and Anne are positions 1 to 3 of generation 2 (the
    // only child under Charlotte keeps her at position 1); at width 30 the
    // inside is 27 wide, so "CHARLOTTE BRONTë" (16; only a-z are raised)
    // starts 5 columns in, at column 7, on line 12.
    const SvgPage& page = pages[0];
    const auto has = [&](const std::string& text, int line, int col) {
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const SvgText& t) {
            return t.text == text && Near(t.x, page.origin_x + (col - 1) * page.cell_width) &&
                   t.y > page.origin_y + (line - 1) * page.cell_height &&
                   t.y < page.origin_y + line * page.cell_height;
        });
    };
    EXPECT_TRUE(has("CHARLOTTE BRONTë", 12, 7));
    // The title, with the root and the day.
    EXPECT_NE(svg.value().find(">Descendants of Patrick Brontë (1), 5 Mar 1991</text>"),
              std::string::npos);
    // Poster cells are a tenth of an inch by a sixth.
    EXPECT_TRUE(Near(page.cell_width, 7.2));
    EXPECT_TRUE(Near(page.cell_height, 12));
}

TEST_F(PictureOfChart, ThePdfTextHoldsEveryName) {
    Brontes(family);
    family.Write(dir);
    rig.Open();
    for (const int width : {24, 44}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const Drawn drawn = DrawAll(rig, 1, Settings(2, width, 6));
        for (const PictureLayout layout : {PictureLayout::Poster, PictureLayout::Pages}) {
            const auto pdf = RenderChartPicture(RequestFor(drawn, PictureFormat::Pdf, layout));
            ASSERT_TRUE(pdf.ok());
            dir.Write("CHART.PDF", pdf.value());
            const std::string text = RunTool("pdftotext -layout " + (dir / "CHART.PDF") + " -");
            // Each box's name line as the page image holds it: descendants
            // with a-z raised, spouses as stored.
            const std::vector<std::string> names =
                width == 44 ? std::vector<std::string>{"PATRICK BRONTë", "Maria Branwell",
                                                       "CHARLOTTE BRONTë", "EMILY JANE BRONTë",
                                                       "ANNE ELISABETH BRONTë-LäMMERHIRT",
                                                       "Arthur Bell Nicholls", "ONLY NICHOLLS"}
                            // 21 characters at width 24: the long name becomes
                            // the first given name's letter and the surname.
                            : std::vector<std::string>{"PATRICK BRONTë", "Maria Branwell",
                                                       "CHARLOTTE BRONTë", "EMILY JANE BRONTë",
                                                       "A. BRONTë-LäMMERHIRT", "Arthur Bell Nicholls",
                                                       "ONLY NICHOLLS"};
            for (const std::string& name : names)
                EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
            EXPECT_NE(text.find("Descendants of Patrick Brontë (1), 5 Mar 1991"), std::string::npos);
        }
    }
}

TEST_F(PictureOfChart, PagesAreTheStripsOfThePagesRoute) {
    // Width 60: strips of 60 columns. The first section of 32 positions
    // (1920 columns) gives 32 sheets, the second of 2 (120) gives 2.
    ThirtyFourGrandchildren(family);
    family.Write(dir);
    rig.Open();
    const Drawn drawn = DrawAll(rig, 1, Settings(1, 60, 6));
    ASSERT_EQ(drawn.sections.size(), 2u);
    EXPECT_EQ(StripCount(drawn.sections[0].width, 60), 32);
    EXPECT_EQ(StripCount(drawn.sections[1].width, 60), 2);
    const ChartPictureRequest pdf_request = RequestFor(drawn, PictureFormat::Pdf, PictureLayout::Pages);
    const auto pdf = RenderChartPicture(pdf_request);
    ASSERT_TRUE(pdf.ok());
    dir.Write("CHART.PDF", pdf.value());
    const std::string info = RunTool("pdfinfo " + (dir / "CHART.PDF"));
    EXPECT_EQ(InfoField(info, "Pages"), "34") << info;
    EXPECT_EQ(InfoField(info, "Page size"), "612 x 792 pts (letter)") << info;

    // On Letter with half-inch margins the 60 columns take 540 points: 9 a
    // cell, 15 a line.
    const auto svg = RenderChartPicture(RequestFor(drawn, PictureFormat::Svg, PictureLayout::Pages));
    ASSERT_TRUE(svg.ok());
    const std::vector<SvgPage> pages = ReadSvg(svg.value());
    ASSERT_EQ(pages.size(), 34u);
    EXPECT_TRUE(Near(pages[0].cell_width, 9));
    EXPECT_TRUE(Near(pages[0].cell_height, 15));
    EXPECT_TRUE(Near(pages[0].origin_x, 36));

    // 34 Letter pages and 33 gaps of 18 points are 27,522 points high: at
    // 1.25 pixels a point 34,402 pixels, so the PNG is scaled to 32,000.
    ChartPictureRequest png_request = pdf_request;
    png_request.format = PictureFormat::Png;
    const auto png = RenderChartPicture(png_request);
    ASSERT_TRUE(png.ok());
    ASSERT_GT(png.value().size(), 24u);
    const auto be32 = [&](std::size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(png.value().data() + at);
        return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    };
    EXPECT_EQ(png.value().substr(1, 3), "PNG");
    EXPECT_LE(be32(20), 32000);
    EXPECT_GE(be32(20), 31999);
    EXPECT_EQ(be32(16), 711);  // 612 x 32000 / 27522
}

TEST(PictureFile, AFullDiskLeavesTheOldFileAndNoScratchFile) {
    TempDir dir;
    dir.Write("CHART.SVG", "the old chart\n");
    ChartPictureRequest request;
    request.format = PictureFormat::Svg;
    PictureSection section;
    section.page.Clear(3);
    section.page.Put(2, 1, "Bront\x89");
    section.width = 10;
    request.sections = {section};
    FaultyHostIo io;
    io.FailWritesAfter(100);
    EXPECT_FALSE(WriteChartPicture(request, io, dir / "CHART.SVG").ok());
    EXPECT_EQ(dir.Read("CHART.SVG"), "the old chart\n");
    EXPECT_FALSE(dir.Exists("CHART.SVG.$$$"));
    // With room on the disk the picture takes the file's place whole.
    io.LiftWriteLimit();
    ASSERT_TRUE(WriteChartPicture(request, io, dir / "CHART.SVG").ok());
    EXPECT_EQ(dir.Read("CHART.SVG").rfind("<?xml", 0), 0u);
    EXPECT_NE(dir.Read("CHART.SVG").find(">Brontë</text>"), std::string::npos);
    EXPECT_FALSE(dir.Exists("CHART.SVG.$$$"));
}

TEST(PicturePoster, TheWidestSectionStaysWithin200InchesAndThePngLimit) {
    // 65 positions of width 30 (1950 columns) on 59 lines: 14,040 points of
    // cells and 72 of margins, 708 of lines, 72 of margins and 24.5 of
    // title.
    ChartPictureRequest request;
    request.layout = PictureLayout::Poster;
    PictureSection section;
    section.page.Clear(59);
    section.page.Put(59, 1950, "x");
    section.width = 1950;
    request.sections = {section, section};
    request.format = PictureFormat::Pdf;
    TempDir dir;
    const auto pdf = RenderChartPicture(request);
    ASSERT_TRUE(pdf.ok());
    dir.Write("POSTER.PDF", pdf.value());
    const std::string info = RunTool("pdfinfo " + (dir / "POSTER.PDF"));
    EXPECT_EQ(InfoField(info, "Pages"), "2") << info;
    EXPECT_EQ(InfoField(info, "Page size"), "14112 x 804.5 pts") << info;

    // The PNG: 17,640 pixels wide at 1.25 a point; two pages and a gap are
    // 1627 points, 2033 pixels.
    request.format = PictureFormat::Png;
    const auto png = RenderChartPicture(request);
    ASSERT_TRUE(png.ok());
    const auto be32 = [&](std::size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(png.value().data() + at);
        return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    };
    EXPECT_EQ(be32(16), 17640);
    EXPECT_EQ(be32(20), 2033);
}

}  // namespace
}  // namespace boxchart
