// The texts inside a box: shortened names, the mixed case of spouses, the
// dates, event and marriage lines, the frame and the centring.
#include <gtest/gtest.h>

#include <string>

#include "boxchart/box_drawing.h"
#include "boxchart/chart_box_frame.h"
#include "boxchart/chart_box_text.h"
#include "boxchart/shorten_name.h"
#include "database/fixed_text.h"
#include "platform/cp437.h"

namespace boxchart {
namespace {

// Pads to the 40 columns of a stored name or place, so the functions under test get trailing
// blanks as they would from a record; a longer text would be cut at 40.
std::string Field(std::string_view name) {
    std::string field(name);
    field.resize(40, ' ');
    return field;
}

// The longest form that fits wins: "John H. Smith" has 13 characters, so at 12 the middle name
// goes altogether and "John Smith" is left, and at 9 the first name shrinks to an initial.
// Particles such as "Van", "Mc" and "St." stay with the surname, and a suffix such as "Jr" is
// dropped. The surname itself is cut when it alone is longer than the limit.
TEST(ShortenName, KeepsTheSurnameAndGivesUpGivenNames) {
    const struct {
        const char* name;
        int n;
        const char* shortened;
    } cases[] = {
        {"John Henry Smith", 12, "John Smith"},
        {"John Henry Smith", 9, "J. Smith"},
        {"John Alexander Smith", 16, "John A. Smith"},
        {"Jan Van Buren", 10, "Van Buren"},
        {"Jan van Buren", 10, "van Buren"},
        {"John Smith Jr", 10, "John Smith"},
        {"John Smith, Jr.", 10, "John Smith"},  // the comma goes with the suffix
        {"Robert Lee Jr.", 8, "R. Lee"},
        {"John Q. Public", 12, "John Public"},
        {"Mary Ellen Mc Donald", 12, "M. Mc Donald"},
        {"Mary St. John", 8, "St. John"},                           // no room left for a given name
        {"Jo Ann Smithsonianite", 16, "Smithsonianite"},            // room for 2 only
        {"Al Bartholomewsonanderson", 20, "Bartholomewsonanders"},  // surname cut
        {"Bartholomewsonandersonville", 15, "Bartholomewsona"},     // one word
        {"Anna Nan Marie Smith", 14, "Anna Nan Smith"},
        {"Anna (Nan) Marie Smith", 14, "Anna Smith"},  // no initial made of "("
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenName(Field(c.name), c.n), c.shortened) << c.name << " in " << c.n;
}

// A name that fits is returned as the first n characters of the field, blanks included, so the
// result has length n; a shortened name carries no padding. An empty name therefore gives n
// blanks, not an empty string.
TEST(ShortenName, ANameThatFitsComesBackWithItsPadding) {
    EXPECT_EQ(ShortenName(Field("John Smith"), 27), Field("John Smith").substr(0, 27));
    EXPECT_EQ(ShortenName(Field("John Smith"), 10), "John Smith");
    EXPECT_EQ(ShortenName(Field(""), 15), std::string(15, ' '));
}

// A letter is capital at the start, after a blank or after "(", but not after an apostrophe, a
// hyphen or É. The numeral IV is recognised by its following blank, so the same name gives "IV"
// with padding and "Iv" without. In the É case the letter after \x90 must not be a hex digit, or
// the compiler would read it as part of the escape.
TEST(MixedCase, PassesInTheirOrder) {
    const struct {
        const char* text;
        const char* mixed;
    } cases[] = {
        {"JOHN SMITH", "John Smith"},
        {"mary (polly) jones", "Mary (Polly) Jones"},
        {"HENRY III", "Henry III"},
        {"HENRY II ", "Henry II "},
        {"JOHN SMITH IV   ", "John Smith IV   "},  // the padding lets "IV " match
        {"JOHN SMITH IV", "John Smith Iv"},
        {"ANGUS MCDONALD", "Angus McDonald"},
        {"MCDONALD", "Mcdonald"},  // not when "Mc" starts the text
        {"DE LA CRUZ", "De La Cruz"},
        {"O'BRIEN-SMITH", "O'brien-smith"},
        {"LOUIS XIV", "Louis Xiv"},
        {"\x90MILE", "\x90mile"},  // É is no letter "A" to "Z"
    };
    for (const auto& c : cases)
        EXPECT_EQ(MixedCase(c.text), c.mixed) << c.text;
}

// Event 1 supplies the birth date and event 3 the death date that DatesLine reads.
database::PersonRecord WithDates(std::string_view born, std::string_view died) {
    database::PersonRecord person = database::BlankPersonRecord(1);
    database::SetText(person.EventDate(1), born);
    database::SetText(person.EventDate(3), died);
    return person;
}

// From width 28 up, both dates are written around " - ", each cut to 13 characters ("abt 16 Apr
// 18"), and the dash stays even when both are empty. At 27 and below two dates shrink to their
// years, with one blank between them at 18 and three at 24, while a lone date is written in full.
TEST(DatesLine, LongFormAbove27YearsBelow) {
    const struct {
        const char* born;
        const char* died;
        int width;
        const char* line;
    } cases[] = {
        {"16 Apr 1891", " 7 Apr 1965", 30, "16 Apr 1891 -  7 Apr 1965"},
        {"16 Apr 1891", " 7 Apr 1965", 28, "16 Apr 1891 -  7 Apr 1965"},
        {"", "", 30, " -"},
        {"16 Apr 1891", "", 30, "16 Apr 1891 -"},
        {"", "7 Apr 1965", 30, " - 7 Apr 1965"},
        {"abt 16 Apr 1891", "bef 7 Apr 1965", 58, "abt 16 Apr 18 - bef 7 Apr 196"},
        {"16 Apr 1891", " 7 Apr 1965", 18, "b. 1891 d. 1965"},
        {"16 Apr 1891", " 7 Apr 1965", 24, "b. 1891   d. 1965"},
        {"16 Apr 1891", " 7 Apr 1965", 27, "b. 1891   d. 1965"},
        {"", " 7 Apr 1965", 24, "d.  7 Apr 1965"},
        {"16 Apr 1891", "", 24, "b. 16 Apr 1891"},
        {"", "", 24, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DatesLine(WithDates(c.born, c.died), c.width), c.line)
            << "'" << c.born << "' '" << c.died << "' at " << c.width;
    }
}

TEST(EventLine, DateTwoBlanksPlaceCutToTheInside) {
    const std::string place = Field("Elk County, Vermont");
    const std::string none(40, ' ');
    EXPECT_EQ(EventLine("b. ", "16 Apr 1891    ", place, 58),
              "b. 16 Apr 1891  Elk County, Vermont");
    // The leading blank of a one-digit day is dropped here, whereas DatesLine keeps it.
    EXPECT_EQ(EventLine("d. ", " 7 Apr 1965    ", none, 58), "d. 7 Apr 1965");
    // The two blanks before the place stay without a date, which with the blank of "b. " makes
    // three.
    EXPECT_EQ(EventLine("b. ", std::string(15, ' '), place, 58), "b.   Elk County, Vermont");
    EXPECT_EQ(EventLine("b. ", std::string(15, ' '), none, 58), "");
    // Cut to 15 at width 18, after the trailing blanks went.
    EXPECT_EQ(EventLine("b. ", "16 Apr 1891    ", place, 18), "b. 16 Apr 1891 ");
}

TEST(MarriageLine, DateAndForType2ThePlace) {
    database::MarriageRecord marriage = database::BlankMarriageRecord(1);
    const std::string place = Field("Harwick, Vermont");
    const std::string none(40, ' ');
    database::SetText(marriage.EventDate(1), "18 Aug 1913");
    EXPECT_EQ(MarriageLine(marriage, place, 1, 30), "m. 18 Aug 1913");
    EXPECT_EQ(MarriageLine(marriage, place, 2, 58), "m. 18 Aug 1913  Harwick, Vermont");
    EXPECT_EQ(MarriageLine(marriage, place, 2, 18), "m. 18 Aug 1913 ");
    database::SetText(marriage.EventDate(1), "abt 18 Aug 1913");
    // The line has 18 characters although the inside of the box is 15; type 2 at the same width is
    // cut to 15.
    EXPECT_EQ(MarriageLine(marriage, none, 1, 18), "m. abt 18 Aug 1913");  // type 1: not cut
    // A one-letter date after a longer one also shows that SetText clears the rest of the field,
    // or the old tail would appear in the line.
    database::SetText(marriage.EventDate(1), "x");
    EXPECT_EQ(MarriageLine(marriage, none, 1, 30), "m. x");
    database::SetText(marriage.EventDate(1), "");
    EXPECT_EQ(MarriageLine(marriage, none, 1, 30), "");
    EXPECT_EQ(MarriageLine(marriage, none, 2, 30), "");
    EXPECT_EQ(MarriageLine(marriage, place, 2, 30), "m.   Harwick, Vermont");
}

// The last of the width characters is a blank that separates neighbouring boxes, so width 30 draws
// a 29-column box with 27 columns inside. The tee stands at width / 2, and MiddleColumn adds the
// widths of the positions before: position 2 at width 30 gives 30 + 15 = 45.
TEST(BoxFrame, WidthCharactersWithTheTeeInTheMiddle) {
    const BoxFrame frame = BoxFrameFor(30);
    EXPECT_EQ(platform::Cp437ToUtf8(frame.top), "┌─────────────┴─────────────┐ ");
    EXPECT_EQ(platform::Cp437ToUtf8(frame.side), "│" + std::string(27, ' ') + "│ ");
    EXPECT_EQ(platform::Cp437ToUtf8(frame.bottom), "└───────────────────────────┘ ");
    EXPECT_EQ(platform::Cp437ToUtf8(BoxFrameFor(18).top), "┌───────┴───────┐ ");
    EXPECT_EQ(MiddleColumn(30, 1), 15);
    EXPECT_EQ(MiddleColumn(30, 2), 45);
    EXPECT_EQ(MiddleColumn(18, 3), 45);
}

TEST(Centring, TruncatesTowardZero) {
    EXPECT_EQ(NameLimit(42), 39);
    EXPECT_EQ(NameLimit(43), 40);
    // The inside is 30 - 3 = 27, and (27 - 10) / 2 = 8.5 is cut to 8.
    EXPECT_EQ(CentringOffset(30, 10), 8);
    EXPECT_EQ(CentringOffset(30, 28), 0);   // -1 div 2
    // Rounding down would give -2 here and -1 in the case above; a text wider than the inside
    // therefore yields a zero or negative offset that callers have to expect.
    EXPECT_EQ(CentringOffset(18, 18), -1);  // -3 div 2
}

// Grid rows become positions across the page, so a line going down in the grid goes right on
// paper. Characters with a line below them fill a whole width, reaching from one middle column to
// just before the next; those without one are a single character. A character with no counterpart,
// such as a digit, gives "?".
TEST(ConnectorText, TheGridTurnedAQuarterTurn) {
    const struct {
        const char* grid;
        const char* written;
    } cases[] = {
        {"│", "──────────────────"},
        {"├", "┬─────────────────"},
        {"┼", "┼─────────────────"},
        {"┌", "┌─────────────────"},
        {"┤", "┴─────────────────"},
        {"┬", "├─────────────────"},
        {"└", "┐"},
        {"┴", "┤"},
        {"─", "│"},
        {"┐", "?"},
        {"7", "?"},
    };
    for (const auto& c : cases) {
        // The conversion makes each line character one byte, so grid[0] is the whole character; in
        // UTF-8 it would be just the first of three bytes.
        const std::string grid = platform::Utf8ToCp437(c.grid);
        EXPECT_EQ(platform::Cp437ToUtf8(ConnectorText(grid[0], 18)), c.written) << c.grid;
    }
}

}  // namespace
}  // namespace boxchart
