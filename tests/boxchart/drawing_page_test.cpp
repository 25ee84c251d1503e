// Page images of small families, checked against boxes drawn by hand:
// frames, names, dates, spouses and marriage lines, the short lines above
// and below the boxes and the connectors between the generations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxchart/box_drawing.h"
#include "chart_test_layout.h"

namespace boxchart {
namespace {

using chart_test::LayOut;
using chart_test::Settings;
using Lines = std::vector<std::string>;

// Page lines `first` to `last`, `width` columns from column `col`, as UTF-8
// without trailing blanks.
Lines PageLines(const PageImage& page, int first, int last, int width, int col = 1) {
    Lines out;
    for (int line = first; line <= last; ++line) {
        std::string text = page.Columns(line, col, width);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out.push_back(platform::Cp437ToUtf8(text));
    }
    return out;
}

// A box side holding `inside` blanks.
std::string Side(int inside) { return "│" + std::string(static_cast<std::size_t>(inside), ' ') + "│"; }

class Drawing : public ::testing::Test {
protected:
    void Open() {
        family.Write(dir);
        rig.Open();
    }
    // Lays out and draws the first section.
    std::unique_ptr<ChartState> Draw(int root, const ChartSettings& settings) {
        chart_test::LaidOut out = LayOut(rig, root, settings);
        DrawSection(rig.con, *rig.box.database, *out.chart, 0);
        return std::move(out.chart);
    }

    TempDir dir;
    chart_test::Family family;
    chart_test::ChartRig rig{dir};
};

// Amos and Ida with their daughter Ruth, who married Carl.
class AmosAndIda : public Drawing {
protected:
    void SetUp() override {
        amos = family.Person("Amos Wendel Harlan", 'M', "16 Apr 1891", " 7 Apr 1965");
        ida = family.Person("Ida Jane Orr", 'F', "22 Oct 1895", " 7 Oct 1982");
        ruth = family.Person("Ruth Harlan", 'F', "3 May 1915");
        carl = family.Person("Carl Berg", 'M');
        wedding = family.Marriage(amos, ida, {ruth}, "18 Aug 1913");
        family.Marriage(carl, ruth);
        family.PersonPlace(amos, 1, "Elk County, Vermont");
        family.PersonPlace(amos, 3, "Fern Landing, Marsh County, Montana");
        family.PersonPlace(ida, 1, "Harwick, Elk Co, Vermont");
        family.PersonPlace(ida, 3, "Fern Landing, Marsh County, Montana");
        family.MarriagePlace(wedding, "Harwick, Vermont");
        Open();
    }
    int amos = 0, ida = 0, ruth = 0, carl = 0, wedding = 0;
};

TEST_F(AmosAndIda, BoxType1Width30) {
    const auto chart = Draw(amos, Settings(1, 30));
    EXPECT_EQ(chart->page.line_count(), 17);
    const Lines expected = {
        "┌───────────────────────────┐",  // the root's top has ─ at the middle
        "│    AMOS WENDEL HARLAN     │",
        "│ 16 Apr 1891 -  7 Apr 1965 │",
        "│      m. 18 Aug 1913       │",
        "│       Ida Jane Orr        │",
        "│ 22 Oct 1895 -  7 Oct 1982 │",
        "└─────────────┬─────────────┘",  // placed children: ┬ and │ below
        "              │",
        "              │",  // the connector of an only child
        "              │",
        "┌─────────────┴─────────────┐",
        "│        RUTH HARLAN        │",
        "│       3 May 1915 -        │",
        Side(27),                          // no marriage date: no line
        "│         Carl Berg         │",
        "│             -             │",  // a spouse without dates
        "└───────────────────────────┘",  // no children: no ┬
    };
    EXPECT_EQ(PageLines(chart->page, 1, 17, 31), expected);
    EXPECT_EQ(PageLines(chart->page, 18, 19, 100), (Lines{"", ""}));
}

TEST_F(AmosAndIda, BoxType2Width58WithPlaces) {
    const auto chart = Draw(amos, Settings(2, 58));
    EXPECT_EQ(chart->page.line_count(), 19);
    auto Rule = [](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += "─";
        return out;
    };
    auto Centred = [](int blanks_before, const std::string& text, int blanks_after) {
        return "│" + std::string(static_cast<std::size_t>(blanks_before), ' ') + text +
               std::string(static_cast<std::size_t>(blanks_after), ' ') + "│";
    };
    const Lines expected = {
        "┌" + Rule(55) + "┐",
        Centred(18, "AMOS WENDEL HARLAN", 19),
        Centred(10, "b. 16 Apr 1891  Elk County, Vermont", 10),
        Centred(2, "d. 7 Apr 1965  Fern Landing, Marsh County, Montana", 3),
        Centred(11, "m. 18 Aug 1913  Harwick, Vermont", 12),
        Centred(21, "Ida Jane Orr", 22),
        Centred(7, "b. 22 Oct 1895  Harwick, Elk Co, Vermont", 8),
        Centred(2, "d. 7 Oct 1982  Fern Landing, Marsh County, Montana", 3),
        "└" + Rule(27) + "┬" + Rule(27) + "┘",
        std::string(28, ' ') + "│",  // the connector right under the parent
        "┌" + Rule(27) + "┴" + Rule(27) + "┐",
        Centred(22, "RUTH HARLAN", 22),
        Centred(21, "b. 3 May 1915", 21),  // a date without a place
        Side(55),                          // no death date: no "d. " line
        Side(55),                          // her marriage has no date or place
        Centred(23, "Carl Berg", 23),
        Side(55),
        Side(55),
        "└" + Rule(55) + "┘",
    };
    EXPECT_EQ(PageLines(chart->page, 1, 19, 60), expected);
}

TEST_F(Drawing, BoxType1Width18TwoChildren) {
    const int al = family.Person("Al Bo", 'M', "1 Jan 1891", "2 Feb 1965");
    const int cy = family.Person("Cy Di", 'F');
    const int ed = family.Person("Ed Fa", 'M');
    const int gi = family.Person("Gi Ho", 'F');
    family.Marriage(al, cy, {ed, gi}, "1913");
    Open();
    const auto chart = Draw(al, Settings(1, 18));
    const Lines expected = {
        "┌───────────────┐",
        "│     AL BO     │",
        "│b. 1891 d. 1965│",  // the short death prefix of width 18
        "│    m. 1913    │",
        "│     Cy Di     │",
        Side(15),
        "└───────┬───────┘",
        "        │",
        "        ├─────────────────┐",
        "        │                 │",
        "┌───────┴───────┐ ┌───────┴───────┐",
        "│     ED FA     │ │     GI HO     │",
        Side(15) + " " + Side(15),
        Side(15) + " " + Side(15),
        Side(15) + " " + Side(15),
        Side(15) + " " + Side(15),
        "└───────────────┘ └───────────────┘",
    };
    EXPECT_EQ(PageLines(chart->page, 1, 17, 40), expected);
}

TEST_F(Drawing, BoxType1Width24TwoMarriagesAndAnUnknownSpouse) {
    // Three marriages, the second to an "*Unknown" placeholder: the two
    // real spouses appear as "m. " lines 3 and 4 of the box, without
    // marriage dates, each starting one column left of its centred name.
    const int amos = family.Person("Amos Harlan", 'M', "16 Apr 1891", " 7 Apr 1965");
    const int ida = family.Person("Ida Orr", 'F');
    const int unknown = family.Person("*Unknown", 'F');
    const int eva = family.Person("Eva Lindqvist", 'F');
    family.Marriage(amos, ida, {}, "18 Aug 1913");
    family.Marriage(amos, unknown, {}, "1920");
    family.Marriage(amos, eva, {}, "1 Jan 1930");
    Open();
    const auto chart = Draw(amos, Settings(1, 24));
    const Lines expected = {
        "┌─────────────────────┐",
        "│     AMOS HARLAN     │",
        "│  b. 1891   d. 1965  │",
        "│      m. Ida Orr     │",
        "│   m. Eva Lindqvist  │",
        Side(21),
        "└─────────────────────┘",  // no children: one box, no ┬
    };
    EXPECT_EQ(PageLines(chart->page, 1, 7, 30), expected);
    EXPECT_EQ(PageLines(chart->page, 8, 17, 60), Lines(10, ""));
}

TEST_F(Drawing, BoxType2WithAnUnknownSpouseLeavesTheSpouseLinesEmpty) {
    const int amos = family.Person("Amos Harlan", 'M', "16 Apr 1891");
    const int unknown = family.Person("*UNKNOWN", 'F', "1 Jan 1890");
    family.Marriage(amos, unknown, {}, "18 Aug 1913");
    Open();
    const auto chart = Draw(amos, Settings(2, 30));
    const Lines expected = {
        "┌───────────────────────────┐",
        "│        AMOS HARLAN        │",
        "│      b. 16 Apr 1891       │",
        Side(27),
        Side(27),  // no marriage line
        Side(27),  // no spouse
        Side(27),
        Side(27),
        "└───────────────────────────┘",
    };
    EXPECT_EQ(PageLines(chart->page, 1, 9, 30), expected);
}

TEST_F(Drawing, BoxType2TwoAndThreeMarriages) {
    const int amos = family.Person("Amos Harlan", 'M');
    const int ida = family.Person("Ida Orr", 'F');
    const int eva = family.Person("Eva Marsh", 'F');
    family.Marriage(amos, ida, {}, "1913");
    family.Marriage(amos, eva, {}, "1930");
    Open();
    // Two: each spouse under its marriage line, no dates of the spouses.
    const Lines two = {
        "│        AMOS HARLAN        │", Side(27),
        Side(27),
        "│          m. 1913          │", "│          Ida Orr          │",
        "│          m. 1930          │", "│         Eva Marsh         │",
    };
    EXPECT_EQ(PageLines(Draw(amos, Settings(2, 30))->page, 2, 8, 30), two);

    // Three: "m. " lines from the third line of the box, no marriage lines.
    const int zoe = family.Person("Zoe Ash", 'F');
    family.Marriage(amos, zoe, {}, "1940");
    Open();
    const Lines three = {
        "│        AMOS HARLAN        │", Side(27), Side(27),
        "│         m. Ida Orr        │", "│        m. Eva Marsh       │",
        "│         m. Zoe Ash        │", Side(27),
    };
    EXPECT_EQ(PageLines(Draw(amos, Settings(2, 30))->page, 2, 8, 30), three);
}

TEST_F(Drawing, CodeAndSpouseNumbersInTheTopEdge) {
    const int amos = family.Person("Amos", 'M');
    const int ida = family.Person("Ida", 'F');
    const int eva = family.Person("Eva", 'F');
    const int ann = family.Person("Ann", 'F');
    const int bob = family.Person("Bob", 'M');
    family.Marriage(amos, ida, {ann});
    family.Marriage(amos, eva, {bob});
    Open();
    ChartSettings settings = Settings(1, 30);
    settings.code_numbers = true;
    settings.spouse_numbers = true;
    const auto chart = Draw(amos, settings);
    // Ann (4) at position 1, Bob (5) of marriage slot 2 at position 2; with
    // R = 2 the root stays at position 1. Code numbers at column 30k - 6,
    // the marriage slot at x + 4.
    EXPECT_EQ(PageLines(chart->page, 1, 1, 60), (Lines{"┌──────────────────────1────┐"}));
    EXPECT_EQ(PageLines(chart->page, 11, 11, 60),
              (Lines{"┌─────────────┴────────4────┐ ┌───2─────────┴────────5────┐"}));
}

TEST_F(Drawing, TheLastGenerationHasNoTeeUnderItsBoxes) {
    const int amos = family.Person("Amos", 'M');
    const int ida = family.Person("Ida", 'F');
    const int ann = family.Person("Ann", 'F');
    const int carl = family.Person("Carl", 'M');
    const int grandchild = family.Person("Dan", 'M');
    family.Marriage(amos, ida, {ann});
    family.Marriage(carl, ann, {grandchild});
    Open();
    const auto chart = Draw(amos, Settings(1, 30, /*generations=*/2));
    EXPECT_EQ(PageLines(chart->page, 17, 19, 30),
              (Lines{"└───────────────────────────┘", "", ""}));
}

}  // namespace
}  // namespace boxchart
