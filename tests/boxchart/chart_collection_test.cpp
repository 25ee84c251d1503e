// The ChildList levels and the walk over the descendants: the order of the
// children, the limits, a full grid, Esc, and damaged databases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_layout.h"

namespace boxchart {
namespace {

using chart_test::GridRows;
using chart_test::LayOut;
using chart_test::Settings;

// The numbers and marriage slots of a ChildList level, up to its first
// empty slot.
std::vector<std::pair<int, int>> Level(const ChildList& children, int level) {
    std::vector<std::pair<int, int>> out;
    for (int slot = 1; slot <= kChildSlots && !children.Slot(level, slot).Empty(); ++slot) {
        const ChildSlot& s = children.Slot(level, slot);
        out.emplace_back(database::DecodePackedNumber(s.link), s.marriage_slot);
    }
    return out;
}

class Collection : public ::testing::Test {
protected:
    void Open() {
        family.Write(dir);
        rig.Open();
    }
    ChildList Children(int person) {
        ChildList children;
        FillWithChildren(*rig.box.database, family.Of(person), children, 2);
        return children;
    }
    // Thirty children of `root`: 24 of a first marriage, 6 of a second.
    std::vector<int> ThirtyChildren(int root) {
        std::vector<int> children = People(30);
        family.Marriage(root, family.Person("First wife", 'F'),
                        std::vector<int>(children.begin(), children.begin() + 24));
        family.Marriage(root, family.Person("Second wife", 'F'),
                        std::vector<int>(children.begin() + 24, children.end()));
        return children;
    }
    std::vector<int> People(int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back(family.Person("Child " + std::to_string(i + 1)));
        return numbers;
    }

    TempDir dir;
    chart_test::Family family;
    chart_test::ChartRig rig{dir};
};

TEST_F(Collection, ThirtyChildrenAtMostInMarriageOrder) {
    // Two marriages of 20 children each: the first 20 and the first 10 of
    // the second marriage.
    const int father = family.Person("Father");
    const int first = family.Person("First wife", 'F');
    const int second = family.Person("Second wife", 'F');
    const std::vector<int> a = People(20);
    const std::vector<int> b = People(20);
    family.Marriage(father, first, a);
    family.Marriage(father, second, b);
    Open();
    const std::vector<std::pair<int, int>> level = Level(Children(father), 2);
    ASSERT_EQ(level.size(), 30u);
    EXPECT_EQ(level[0], std::make_pair(a[0], 1));
    EXPECT_EQ(level[19], std::make_pair(a[19], 1));
    EXPECT_EQ(level[20], std::make_pair(b[0], 2));
    EXPECT_EQ(level[29], std::make_pair(b[9], 2));
}

TEST_F(Collection, AGapEndsAMarriagesChildrenAndAnEmptyLinkIsSkipped) {
    const int father = family.Person("Father");
    const int wife = family.Person("Wife", 'F');
    const std::vector<int> kids = People(4);
    // Marriage 1: children 0, gap, 2. Marriage 2 is linked from
    // MarriageLinks 3, with MarriageLinks 2 empty.
    const int m1 = family.Marriage(father, wife, {kids[0], 0, kids[2]});
    const int m2 = family.Marriage(0, wife, {kids[3]});
    family.Of(father).MarriageLinks[2] = database::EncodePackedNumber(m2);
    Open();
    (void)m1;
    const std::vector<std::pair<int, int>> expected = {{kids[0], 1}, {kids[3], 3}};
    EXPECT_EQ(Level(Children(father), 2), expected);
}

TEST_F(Collection, LinksToMissingRecordsAreNoLinks) {
    const int father = family.Person("Father");
    const int wife = family.Person("Wife", 'F');
    const std::vector<int> kids = People(3);
    // Marriage 1 names a child past the end of the person file, then a
    // real one; MarriageLinks 2 points past the marriage file; 3 decodes to
    // a negative number; 4 is a good marriage.
    family.Marriage(father, wife, {99, kids[0]});
    family.Of(father).MarriageLinks[1] = database::EncodePackedNumber(40);
    family.Of(father).MarriageLinks[2] = database::PackedNumber{'\xff', '\xff'};
    const int good = family.Marriage(0, wife, {kids[1], kids[2]});
    family.Of(father).MarriageLinks[3] = database::EncodePackedNumber(good);
    Open();
    const std::vector<std::pair<int, int>> expected = {{kids[1], 4}, {kids[2], 4}};
    EXPECT_EQ(Level(Children(father), 2), expected);
}

TEST_F(Collection, ChildrenOfLaterMarriagesAreMarkedWhenAsked) {
    const int father = family.Person("Father");
    const int first = family.Person("First", 'F');
    const int second = family.Person("Second", 'F');
    const int a = family.Person("A");
    const int b = family.Person("B");
    const int c = family.Person("C");
    family.Marriage(father, first, {a});
    family.Marriage(father, second, {b, c});
    Open();
    ChartSettings settings = Settings();
    EXPECT_TRUE(LayOut(rig, father, settings).chart->layout.spouse_marks.marks().empty());
    settings.spouse_numbers = true;
    const chart_test::LaidOut out = LayOut(rig, father, settings);
    const std::vector<SpouseMark> expected = {{b, 2}, {c, 2}};
    EXPECT_EQ(out.chart->layout.spouse_marks.marks(), expected);
}

TEST_F(Collection, AFullGridEndsTheWalk) {
    // Width 60: 32 positions a section, PositionLimit 65. Thirty children
    // with three children each would need 90 rows.
    const int root = family.Person("Root");
    const std::vector<int> children = ThirtyChildren(root);
    for (int child : children) {
        const int spouse = family.Person("S", 'F');
        family.Marriage(child, spouse, People(3));
    }
    Open();
    const chart_test::LaidOut out = LayOut(rig, root, Settings(1, 60));
    EXPECT_EQ(out.chart->settings.PositionLimit, 65);
    EXPECT_EQ(out.end, CollectionEnd::GridFull);
    EXPECT_EQ(out.chart->layout.rows_in_use, 65);
    // 65 positions of at most 32: the second section drops the last row.
    const std::vector<ChartSection> expected = {{1, 32, 0}, {33, 64, 32}};
    EXPECT_EQ(out.chart->sections, expected);
}

TEST_F(Collection, EndingOneRowShortOfTheLimitLeavesAnEmptyPosition) {
    // Width 60, PositionLimit 65. 30 children, 17 of them with 3 children:
    // 64 rows, so the walk ends on row 65 and R counts it.
    const int root = family.Person("Root");
    const std::vector<int> children = ThirtyChildren(root);
    for (int i = 0; i < 17; ++i) {
        const int spouse = family.Person("S", 'F');
        family.Marriage(children[static_cast<std::size_t>(i)], spouse, People(3));
    }
    Open();
    const chart_test::LaidOut out = LayOut(rig, root, Settings(1, 60));
    EXPECT_EQ(out.end, CollectionEnd::Complete);
    EXPECT_EQ(out.chart->layout.rows_in_use, 65);
    EXPECT_EQ(GridRows(out.chart->layout.grid, 65).back(), "");
}

TEST_F(Collection, APersonWhoIsTheirOwnDescendantStopsAtTheLastGeneration) {
    const int loop = family.Person("Loop");
    const int wife = family.Person("Wife", 'F');
    family.Marriage(loop, wife, {loop});
    Open();
    const chart_test::LaidOut out = LayOut(rig, loop, Settings());
    EXPECT_EQ(out.end, CollectionEnd::Complete);
    EXPECT_EQ(out.chart->layout.rows_in_use, 1);
    EXPECT_EQ(out.chart->layout.deepest, 6);
    EXPECT_EQ(
        GridRows(out.chart->layout.grid, 2),
        (std::vector<std::string>{"1─────────1─────────1─────────1─────────1─────────1", ""}));
}

TEST_F(Collection, EscCancelsAndOtherKeysAreDropped) {
    const int root = family.Person("Root");
    const int wife = family.Person("Wife", 'F');
    family.Marriage(root, wife, People(3));
    Open();
    rig.keyboard.Add("{~x}");
    EXPECT_EQ(LayOut(rig, root, Settings()).end, CollectionEnd::Complete);
    EXPECT_EQ(rig.keyboard.remaining(), 0u);
    rig.keyboard.Add("{~Esc}");
    EXPECT_EQ(LayOut(rig, root, Settings()).end, CollectionEnd::Cancelled);
}

TEST_F(Collection, EachPersonsNameIsShownAtColumn1OfTheCurrentRow) {
    const int root = family.Person("Root Person");
    const int wife = family.Person("Wife", 'F');
    family.Marriage(root, wife, {family.Person("Last Child")});
    Open();
    rig.con.Locate(19, 1);
    (void)LayOut(rig, root, Settings(), /*run_passes=*/false);
    // The whole 40-character field: the last name covers the one before.
    EXPECT_EQ(rig.Row(19), "Last Child");
}

}  // namespace
}  // namespace boxchart
