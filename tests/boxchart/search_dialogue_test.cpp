// The person search on the screen: the scan two matches at a time, the two
// prompts, and the keys that accept, go on or give up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxchart/person_search.h"
#include "chart_test_rig.h"

namespace boxchart {
namespace {

using chart_test::ChartRig;
using chart_test::Ending;
using chart_test::PhotoRow;

constexpr const char* kMore =
    "Push F1 if this is the correct person or TAB to continue searching. F7=abort";
constexpr const char* kLast = "Push F1 if this is the correct person or F7 to abort search.";

// The candidate line of person `number`: Number, Name and birth date as
// stored, with a blank between them (trailing blanks cut, as the screen
// text shows it).
std::string CandidateLine(int number, const std::string& name, const std::string& born) {
    std::string line = std::to_string(number);
    line.resize(5, ' ');
    std::string padded = name;
    padded.resize(40, ' ');
    line += " " + padded + " " + born;
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

class PersonSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys as the index builder makes them: surname part, then the
        // first 5 columns of the name.
        family.Person("John Smith", 'M', "1 Jan 1900");
        family.Person("Mary Lee", 'F', "2 Feb 1902");
        family.Person("Ann Smith", 'F');
        family.Person("Paul Smith", 'M', "4 Apr 1930");
        family.Person("Eve Jones", 'F');
        family.Person("Tom Lee", 'M');
        const std::vector<std::string> keys = {"SMITHJOHN ", "LEE  MARY ", "SMITHANN S",
                                               "SMITHPAUL ", "JONESEVE J", "LEE  TOM L"};
        family.Write(dir, keys);
        rig.Open(keys);
    }

    // Runs the search for `typed` with the keys of `script`.
    int Search(std::string_view typed, std::string_view script) {
        int result = -1;
        ending = rig.Run(script, [&] { result = FindPersonByName(rig.box, typed); });
        return result;
    }

    // The candidate number and prompt shown before each key read.
    std::vector<std::pair<std::string, std::string>> Offers() const {
        std::vector<std::pair<std::string, std::string>> offers;
        for (const std::string& photo : rig.keyboard.Screens())
            offers.emplace_back(PhotoRow(photo, 22).substr(0, 5), PhotoRow(photo, 24));
        return offers;
    }

    TempDir dir;
    chart_test::Family family;
    ChartRig rig{dir};
    Ending ending = Ending::Returned;
};

TEST_F(PersonSearch, ThreeMatchesOfferedInNumberOrderWithTheRightPrompts) {
    EXPECT_EQ(Search("? Smith", "{Tab}{Tab}{F1}"), 4);
    EXPECT_EQ(ending, Ending::Returned);
    using Offer = std::pair<std::string, std::string>;
    const std::vector<Offer> expected = {{"1    ", kMore}, {"3    ", kMore}, {"4    ", kLast}};
    EXPECT_EQ(Offers(), expected);
    // The whole candidate line, and the prompt's field at column 78.
    EXPECT_EQ(PhotoRow(rig.keyboard.photos[0].text, 22),
              CandidateLine(1, "John Smith", "1 Jan 1900"));
    EXPECT_EQ(PhotoRow(rig.keyboard.photos[2].text, 22),
              CandidateLine(4, "Paul Smith", "4 Apr 1930"));
    EXPECT_EQ(rig.screen.cursor_visible(), false);
}

TEST_F(PersonSearch, TheMovingKeysAllGoOn) {
    EXPECT_EQ(Search("? Smith", "{Shift-Tab}{Down}{F1}"), 4);
    EXPECT_EQ(Search("? Smith", "{Up}{F1}"), 3);
}

TEST_F(PersonSearch, TwoMatchesThenF7GivesUp) {
    EXPECT_EQ(Search("? Lee", "{Tab}{F7}"), 0);
    using Offer = std::pair<std::string, std::string>;
    const std::vector<Offer> expected = {{"2    ", kMore}, {"6    ", kLast}};
    EXPECT_EQ(Offers(), expected);
}

TEST_F(PersonSearch, OneMatchThenTabSearchesTheLastEntryAlone) {
    // Mary Lee is person 2 of 6: going on searches entry 6 alone, which is
    // no Mary Lee.
    EXPECT_EQ(Search("Mary Lee", "{Tab}"), 0);
    ASSERT_EQ(rig.keyboard.photos.size(), 1u);
    EXPECT_EQ(PhotoRow(rig.keyboard.photos[0].text, 24), kLast);
    ASSERT_EQ(rig.clock.photos.size(), 1u);
    // The message covers the first 24 columns; the rest of the last
    // candidate's line stays.
    std::string row22 = CandidateLine(2, "Mary Lee", "2 Feb 1902");
    row22.replace(0, 24, "No match found          ");
    EXPECT_EQ(PhotoRow(rig.clock.photos[0].text, 22), row22);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{3});
}

TEST_F(PersonSearch, OneMatchThatIsTheLastEntryIsOfferedAgain) {
    // Tom Lee is person 6 = N: Tab shows him again.
    EXPECT_EQ(Search("Tom Lee", "{Tab}{F1}"), 6);
    using Offer = std::pair<std::string, std::string>;
    const std::vector<Offer> expected = {{"6    ", kLast}, {"6    ", kLast}};
    EXPECT_EQ(Offers(), expected);
}

TEST_F(PersonSearch, EveryoneTwoAtATime) {
    EXPECT_EQ(Search("? ?", "{Tab}{Tab}{Tab}{Tab}{Tab}{F7}"), 0);
    using Offer = std::pair<std::string, std::string>;
    const std::vector<Offer> expected = {{"1    ", kMore}, {"2    ", kMore}, {"3    ", kMore},
                                         {"4    ", kMore}, {"5    ", kMore}, {"6    ", kLast}};
    EXPECT_EQ(Offers(), expected);
}

TEST_F(PersonSearch, OtherKeysAskAgain) {
    // Enter, F5, F8 and F9 leave the prompt where it is.
    EXPECT_EQ(Search("John Smith", "{Enter}{F5}{F8}{F9}x{Enter}{F1}"), 1);
    EXPECT_EQ(rig.keyboard.photos.size(), 7u);
    for (const std::string& photo : rig.keyboard.Screens())
        EXPECT_EQ(PhotoRow(photo, 22).substr(0, 16), "1     John Smith");
}

TEST_F(PersonSearch, NoMatchPausesAndClears) {
    EXPECT_EQ(Search("Nobody Here", ""), 0);
    EXPECT_EQ(ending, Ending::Returned);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{3});
    EXPECT_EQ(PhotoRow(rig.clock.photos[0].text, 22), "No match found");
    EXPECT_EQ(rig.Row(22), "");
    EXPECT_EQ(rig.Row(24), "");
}

TEST_F(PersonSearch, FinishingBlanksRows22And24) {
    rig.con.Locate(22, 1);
    rig.con.Print("old text on row 22");
    EXPECT_EQ(Search("? Smith", "{F1}"), 1);
    EXPECT_EQ(rig.Row(22), "");
    EXPECT_EQ(rig.Row(23), "");
    EXPECT_EQ(rig.Row(24), "");
}

TEST_F(PersonSearch, AnIndexLongerThanThePersonFileShowsABlankCandidate) {
    // Entry 7 has no person behind it: the candidate line is its number
    // alone, and the chart run refuses the number afterwards.
    rig.box.name_index.Add("GHOSTNOBOD");
    EXPECT_EQ(Search("Nobody Ghost", "{F1}"), 7);
    EXPECT_EQ(PhotoRow(rig.keyboard.photos[0].text, 22), "7");
}

}  // namespace
}  // namespace boxchart
