// The 2.0 dates in each of the seven date forms: the qualifier letters,
// short and cut values, months 0 and 13, texts that are not digit dates,
// two-digit years and qualifier words already in the text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gedcom/gedcom_date.h"

namespace gedcom {
namespace {

struct DateCase {
    const char* line;
    // Forms 0 to 6, each exactly 15 characters.
    std::array<const char*, 7> forms;
};

TEST(DateConversion, EveryExampleInEveryForm) {
    const DateCase cases[] = {
        {"2 DATE 19540504",
         {"05041954       ", "04-MAY-1954    ", "04 MAY 1954    ", "05/04/1954     ",
          "05-04-1954     ", "MAY-04-1954    ", "MAY 04 1954    "}},
        // A blank in column 16 is no qualifier.
        {"2 DATE 19540504 ",
         {"05041954       ", "04-MAY-1954    ", "04 MAY 1954    ", "05/04/1954     ",
          "05-04-1954     ", "MAY-04-1954    ", "MAY 04 1954    "}},
        // The qualifier letters in column 16.
        {"2 DATE 19540504A",
         {"ABT 05041954   ", "ABT 04-MAY-1954", "ABT 04 MAY 1954", "ABT 05/04/1954 ",
          "ABT 05-04-1954 ", "ABT MAY-04-1954", "ABT MAY 04 1954"}},
        {"2 DATE 19540504B",
         {"BEF 05041954   ", "BEF 04-MAY-1954", "BEF 04 MAY 1954", "BEF 05/04/1954 ",
          "BEF 05-04-1954 ", "BEF MAY-04-1954", "BEF MAY 04 1954"}},
        {"2 DATE 19540504F",
         {"AFT 05041954   ", "AFT 04-MAY-1954", "AFT 04 MAY 1954", "AFT 05/04/1954 ",
          "AFT 05-04-1954 ", "AFT MAY-04-1954", "AFT MAY 04 1954"}},
        // Fewer than 16 characters: columns 12-15 are empty; too short to
        // form again.
        {"2 DATE 1954",
         {"1954           ", "1954           ", "1954           ", "1954           ",
          "1954           ", "1954           ", "1954           "}},
        // Month 0 and month 13 have the name "___".
        {"2 DATE 19540000",
         {"00001954       ", "00-___-1954    ", "00 ___ 1954    ", "00/00/1954     ",
          "00-00-1954     ", "___-00-1954    ", "___ 00 1954    "}},
        {"2 DATE 19541304",
         {"13041954       ", "04-___-1954    ", "04 ___ 1954    ", "13/04/1954     ",
          "13-04-1954     ", "___-04-1954    ", "___ 04 1954    "}},
        // A month not given.
        {"2 DATE 1954??04",
         {"??041954       ", "04-___-1954    ", "04 ___ 1954    ",
          "?"
          "?/04/1954     ",
          "?"
          "?-04-1954     ",
          "___-04-1954    ", "___ 04 1954    "}},
        // A letter in columns 1-8 of the stage-1 text: stored as it is.
        {"2 DATE 1954AB04",
         {"AB041954       ", "AB041954       ", "AB041954       ", "AB041954       ",
          "AB041954       ", "AB041954       ", "AB041954       "}},
        // Another letter in column 16: columns 8-22 as they stand, and more
        // than a date in them.
        {"2 DATE 4 MAY 1954",
         {"4 MAY 1954     ", "4 MAY 1954     ", "4 MAY 1954     ", "4 MAY 1954     ",
          "4 MAY 1954     ", "4 MAY 1954     ", "4 MAY 1954     "}},
        // "D" in column 8: columns 18-21, 9-13 and 16-17.
        {"2 DATE D1234567XYABCD",
         {"ABCD12345XY    ", "ABCD12345XY    ", "ABCD12345XY    ", "ABCD12345XY    ",
          "ABCD12345XY    ", "ABCD12345XY    ", "ABCD12345XY    "}},
        // A two-digit year, mmddyy, becomes mmdd19yy before forming.
        {"2 DATE 54  0504",
         {"050454         ", "04-MAY-1954    ", "04 MAY 1954    ", "05/04/1954     ",
          "05-04-1954     ", "MAY-04-1954    ", "MAY 04 1954    "}},
        // ... but not with a blank inside it.
        {"2 DATE  54 0504",
         {"0504 54        ", "0504 54        ", "0504 54        ", "0504 54        ",
          "0504 54        ", "0504 54        ", "0504 54        "}},
        // A qualifier word at the start of the text, kept as written.
        {"2 DATE abt 05041954",
         {"abt 05041954   ", "abt 04-MAY-1954", "abt 04 MAY 1954", "abt 05/04/1954 ",
          "abt 05-04-1954 ", "abt MAY-04-1954", "abt MAY 04 1954"}},
        {"2 DATE CIR 05041954",
         {"CIR 05041954   ", "CIR 04-MAY-1954", "CIR 04 MAY 1954", "CIR 05/04/1954 ",
          "CIR 05-04-1954 ", "CIR MAY-04-1954", "CIR MAY 04 1954"}},
        // Nothing after the tag.
        {"2 DATE",
         {"               ", "               ", "               ", "               ",
          "               ", "               ", "               "}},
    };
    for (const DateCase& c : cases) {
        for (int form = 0; form <= 6; ++form) {
            const std::string date = ConvertGedcomDate(c.line, form);
            EXPECT_EQ(date, c.forms[static_cast<std::size_t>(form)])
                << "line \"" << c.line << "\", form " << form;
            EXPECT_EQ(date.size(), 15u);
        }
    }
}

TEST(DateConversion, AValueLongerThanTheFieldIsCut) {
    // Columns 8-22 of a line with another letter in column 16.
    EXPECT_EQ(ConvertGedcomDate("2 DATE 12345678X1234567890", 0), "12345678X123456");
    EXPECT_EQ(ConvertGedcomDate("2 DATE 12345678X1234567890", 1), "12345678X123456");
}

}  // namespace
}  // namespace gedcom
