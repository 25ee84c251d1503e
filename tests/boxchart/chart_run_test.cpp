// The chart run from its person prompt: numbers and names, the refusals,
// the questions with their two sample boxes and the answers they take,
// Esc while loading, and a whole run to the chart on the screen.
#include "boxchart/chart_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxchart/chart_settings.h"
#include "chart_test_rig.h"
#include "support/has_text.h"

namespace boxchart {
namespace {

using chart_test::ChartRig;
using chart_test::Ending;
using chart_test::PhotoRow;

constexpr const char* kPrompt = "DISPLAY descendant Box Tree chart for:";

std::string Rule(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "─";
    return out;
}

// A row of texts at their columns.
std::string RowOf(const std::vector<std::pair<int, std::string>>& parts) {
    std::string row;
    for (const auto& [col, text] : parts) {
        // The texts are plain ASCII, so bytes are columns.
        while (static_cast<int>(row.size()) < col - 1)
            row += ' ';
        row += text;
    }
    return row;
}

class ChartRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1 John Smith, married to 2 Mary Jones, with 3 Ann and 4 Paul;
        // 5 Tom Lee has no marriage.
        family.Person("John Smith", 'M', "1 Jan 1900");
        family.Person("Mary Jones", 'F');
        family.Person("Ann Smith", 'F');
        family.Person("Paul Smith", 'M');
        family.Person("Tom Lee", 'M');
        family.Marriage(1, 2, {3, 4}, "5 May 1925");
        keys = {"SMITHJOHN ", "JONESMARY ", "SMITHANN S", "SMITHPAUL ", "LEE  TOM L"};
    }
    void Open() {
        family.Write(dir, keys);
        rig.Open(keys);
    }
    Ending Run(std::string_view script) {
        return rig.Run(script, [&] { ChartRun(rig.box); });
    }
    const std::string& Photo(std::size_t read) const { return rig.keyboard.photos.at(read).text; }
    const std::string& PausePhoto(std::size_t pause) const {
        return rig.clock.photos.at(pause).text;
    }

    TempDir dir;
    chart_test::Family family;
    std::vector<std::string> keys;
    ChartRig rig{dir};
};

TEST_F(ChartRunTest, AnEmptyAnswerEndsTheRun) {
    Open();
    EXPECT_EQ(Run("{Enter}"), Ending::Returned);
    EXPECT_EQ(PhotoRow(Photo(0), 1), kPrompt);
    EXPECT_TRUE(rig.clock.pauses().empty());
}

TEST_F(ChartRunTest, NumbersOutsideThePersonFileAndShortTextsAreInvalid) {
    Open();
    for (const char* answer : {"0", "ab", "6", "-1", "x"}) {
        SCOPED_TRACE(answer);
        rig.clock.photos.clear();
        const std::size_t pauses = rig.clock.pauses().size();
        EXPECT_EQ(Run(std::string(answer) + "{Enter}"), Ending::Returned);
        ASSERT_EQ(rig.clock.pauses().size(), pauses + 1);
        EXPECT_EQ(rig.clock.pauses().back(), 2);
        // Two line ends after the answer on row 1, then column 35.
        EXPECT_EQ(PhotoRow(PausePhoto(0), 3), std::string(34, ' ') + "INVALID NUMBER");
    }
    EXPECT_EQ(rig.keyboard.remaining(), 0u);
}

TEST_F(ChartRunTest, ANumberBeforeTextIsThePersonAndTheFirstMarriageMustBeSet) {
    // Person 5 has no marriage: "5 Smith" is person 5, refused.
    Open();
    EXPECT_EQ(Run("5 Smith{Enter}"), Ending::Returned);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{4});
    EXPECT_EQ(PhotoRow(PausePhoto(0), 1), RowOf({{1, kPrompt}, {40, "Tom Lee"}}));
    EXPECT_EQ(PhotoRow(PausePhoto(0), 2), "This person has no spouse or children to print");
}

TEST_F(ChartRunTest, OnlyTheFirstMarriageLinkIsExamined) {
    // Tom Lee's marriage stands in his second link; the first is empty.
    const int wife = family.Person("Eve Lee", 'F');
    family.Marriage(5, wife, {});
    database::PersonRecord& tom = family.Of(5);
    tom.MarriageLinks[1] = tom.MarriageLinks[0];
    tom.MarriageLinks[0] = database::kNoLink;
    Open();
    EXPECT_EQ(Run("5{Enter}"), Ending::Returned);
    EXPECT_EQ(PhotoRow(PausePhoto(0), 2), "This person has no spouse or children to print");
}

TEST_F(ChartRunTest, AMarriageLinkToAMissingRecordIsNoMarriage) {
    family.Of(1).MarriageLinks[0] = database::EncodePackedNumber(40);
    Open();
    EXPECT_EQ(Run("1{Enter}"), Ending::Returned);
    EXPECT_EQ(PhotoRow(PausePhoto(0), 2), "This person has no spouse or children to print");
}

TEST_F(ChartRunTest, ANameThatIsNotFoundAsksForThePersonAgain) {
    Open();
    EXPECT_EQ(Run("Nobody{Enter}{Enter}"), Ending::Returned);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{3});
    EXPECT_EQ(PhotoRow(PausePhoto(0), 22), "No match found");
    // The attempt starts over (the name took seven key reads): a clean
    // screen with the prompt.
    EXPECT_EQ(PhotoRow(Photo(7), 1), kPrompt);
    EXPECT_EQ(PhotoRow(Photo(7), 22), "");
}

TEST_F(ChartRunTest, ANameSearchThenTheQuestionsThenTheChartOnTheScreen) {
    Open();
    // "? Smith" finds 1, 3 and 4; F1 takes John. Then the six answers as
    // offered, and Esc in the viewer.
    // Every key is read on its own: the name's eight keys come first.
    const std::string script = "? Smith{Enter}{F1}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}";
    EXPECT_EQ(Run(script), Ending::Returned);
    constexpr std::size_t kName = 8;
    ASSERT_EQ(rig.keyboard.photos.size(), kName + 8);
    auto After = [&](std::size_t after_name) -> const std::string& {
        return rig.keyboard.photos.at(kName + after_name).text;
    };

    // The first candidate, with the prompt that promises more.
    EXPECT_EQ(PhotoRow(After(0), 22), "1     John Smith" + std::string(31, ' ') + "1 Jan 1900");
    EXPECT_EQ(PhotoRow(After(0), 24),
              "Push F1 if this is the correct person or TAB to continue searching. F7=abort");

    // The box type question and the two samples.
    const std::string& samples = After(1);
    EXPECT_EQ(PhotoRow(samples, 1), RowOf({{1, kPrompt}, {40, "John Smith"}}));
    EXPECT_EQ(PhotoRow(samples, 3), RowOf({{1, "Box type 1 or box type 2"}, {30, "1"}}));
    EXPECT_EQ(PhotoRow(samples, 5), std::string(24, ' ') + "┌" + Rule(27) + "┐");
    EXPECT_EQ(PhotoRow(samples, 6),
              std::string(24, ' ') + "│ " + "   Amos Wendel Harlan" + std::string(5, ' ') + "│");
    EXPECT_EQ(PhotoRow(samples, 11), std::string(24, ' ') + "└" + Rule(27) + "┘");
    EXPECT_EQ(PhotoRow(samples, 12), RowOf({{37, "TYPE 1"}}));
    EXPECT_EQ(PhotoRow(samples, 15), std::string(10, ' ') + "┌" + Rule(55) + "┐");
    const std::string death = std::string(10, ' ') + "│   d. 7 Apr 1965  Fern Landing";
    EXPECT_EQ(PhotoRow(samples, 18).substr(0, death.size()), death);
    EXPECT_EQ(PhotoRow(samples, 23), std::string(10, ' ') + "└" + Rule(55) + "┘");
    EXPECT_EQ(PhotoRow(samples, 24), RowOf({{37, "TYPE 2"}}));

    // The width question on a blanked screen below row 4.
    const std::string& width = After(2);
    EXPECT_EQ(PhotoRow(width, 5),
              RowOf({{1, "Width of each box to be how many characters?  18 - 60"}, {57, "30"}}));
    EXPECT_EQ(PhotoRow(width, 7), "A width of 30 or less permits up to 130 boxes horizontally");
    EXPECT_EQ(PhotoRow(width, 11), "");

    // The width shown as a number, the most boxes, the next question.
    const std::string& upper = After(3);
    EXPECT_EQ(PhotoRow(upper, 5),
              RowOf({{1, "Width of each box to be how many characters?  18 - 60"}, {56, " 30"}}));
    EXPECT_EQ(PhotoRow(upper, 6),
              "With that box width, the maximum number of boxes horizontally is  130");
    EXPECT_EQ(PhotoRow(upper, 7),
              RowOf({{1, "Show descendant's names as UPPERCASE and spouse's names as Lowercase?"},
                     {73, "Y"}}));
    EXPECT_EQ(
        PhotoRow(After(4), 9),
        RowOf({{1, "If multiple spouses, do you want to show which spouse produced which kids?"},
               {78, "N"}}));
    EXPECT_EQ(PhotoRow(After(5), 13), RowOf({{1, "Show code numbers?"}, {50, "N"}}));
    const std::string& generations = After(6);
    EXPECT_EQ(PhotoRow(generations, 15),
              RowOf({{1, "Print how many generations? (2-6)"}, {50, "6"}}));
    EXPECT_EQ(PhotoRow(generations, 18),
              "If you end up with over 130 people in one generation, try less generations.");

    // The chart: Ann and Paul on rows 1 and 2, so the root stays at
    // position 1 with ─ in the middle of its top edge; its name in
    // capitals centred in the 27 columns inside.
    const std::string& chart = After(7);
    EXPECT_EQ(PhotoRow(chart, 1), "┌" + Rule(27) + "┐");
    EXPECT_EQ(PhotoRow(chart, 2),
              "│" + std::string(8, ' ') + "JOHN SMITH" + std::string(9, ' ') + "│");
    EXPECT_EQ(PhotoRow(chart, 25), " Use ARROW keys to move.  Also  HOME  END,  ESC to quit");
}

TEST_F(ChartRunTest, EscWhileLoadingInterruptsTheRun) {
    Open();
    // The Esc is typed ahead after the last answer, so the walk sees it.
    EXPECT_EQ(Run("1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{~Esc}"), Ending::Returned);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{2});
    EXPECT_EQ(rig.beeps(), 1);
    const std::string& photo = PausePhoto(0);
    EXPECT_TRUE(HasText(photo, "\n - INTERRUPTED -\n"));
    EXPECT_EQ(photo.find("Use ARROW keys"), std::string::npos);
}

// The answers of the questions, one question at a time.
class Answers : public ::testing::Test {
protected:
    ChartSettings Ask(std::string_view script) {
        ChartSettings settings;
        EXPECT_EQ(rig.Run(script, [&] { settings = AskChartSettings(rig.box); }), Ending::Returned);
        return settings;
    }
    TempDir dir;
    ChartRig rig{dir};
};

TEST_F(Answers, TheDefaults) {
    const ChartSettings s = Ask("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
    EXPECT_EQ(s.BoxType, 1);
    EXPECT_EQ(s.BoxWidth, 30);
    EXPECT_TRUE(s.upper_case);
    EXPECT_FALSE(s.spouse_numbers);
    EXPECT_FALSE(s.code_numbers);
    EXPECT_EQ(s.generations, 6);
    EXPECT_EQ(s.SectionWidth, 65);
    EXPECT_EQ(s.PositionLimit, 131);
}

TEST_F(Answers, BoxType2OffersWidth58) {
    const ChartSettings s = Ask("2{Enter}{Enter}n{Enter}y{Enter}Y{Enter}3{Enter}");
    EXPECT_EQ(s.BoxType, 2);
    EXPECT_EQ(s.BoxWidth, 58);
    EXPECT_FALSE(s.upper_case);
    EXPECT_TRUE(s.spouse_numbers);
    EXPECT_TRUE(s.code_numbers);
    EXPECT_EQ(s.generations, 3);
    // 1950 div 58 = 33 positions a section, 66 boxes at most.
    EXPECT_EQ(s.SectionWidth, 33);
    EXPECT_EQ(s.PositionLimit, 67);
    EXPECT_EQ(rig.Row(6), "With that box width, the maximum number of boxes horizontally is  66");
}

TEST_F(Answers, OutOfRangeAnswersTakeTheirFallbacks) {
    struct Case {
        const char* type;
        const char* width;  // typed over the offered "30"
        const char* generations;
        int box_type, box_width, G;
    };
    // Esc blanks a field, so "{Esc}" is an empty answer.
    const std::vector<Case> cases = {
        {"3", "19", "7", 1, 18, 6},        {"0", "61", "1", 1, 60, 6}, {"x", "10", "2", 1, 30, 2},
        {"2", "{Esc}", "{Esc}", 2, 30, 6}, {"1", "31", "5", 1, 30, 5}, {"1", "18", "6", 1, 18, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.width + " " + c.generations);
        const ChartSettings s = Ask(std::string(c.type) + "{Enter}" + c.width + "{Enter}" +
                                    "{Enter}{Enter}{Enter}" + c.generations + "{Enter}");
        EXPECT_EQ(s.BoxType, c.box_type);
        EXPECT_EQ(s.BoxWidth, c.box_width);
        EXPECT_EQ(s.generations, c.G);
    }
}

TEST(SectionLimits, FromTheBoxWidth) {
    struct Case {
        int w, section, limit, normal, compressed, wide;
    };
    const std::vector<Case> cases = {
        {18, 65, 131, 72, 126, 198},
        {30, 65, 131, 60, 120, 210},
        {32, 60, 121, 64, 128, 192},
        {60, 32, 65, 60, 120, 180},
    };
    for (const Case& c : cases) {
        ChartSettings s;
        s.BoxWidth = c.w;
        ComputeSectionLimits(s);
        ComputePageWidths(s);
        EXPECT_EQ(s.SectionWidth, c.section) << c.w;
        EXPECT_EQ(s.PositionLimit, c.limit) << c.w;
        EXPECT_EQ(s.normal_width, c.normal) << c.w;
        EXPECT_EQ(s.compressed_width, c.compressed) << c.w;
        EXPECT_EQ(s.wide_width, c.wide) << c.w;
    }
}

}  // namespace
}  // namespace boxchart
