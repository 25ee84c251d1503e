// The name key of the index: the surname scan from column 30, the words
// that are passed over (a period at the end, the suffixes compared as
// written), the first-five-columns rule and the capitals that lower every
// code above 96 by 32.
#include "database/name_key.h"

#include <gtest/gtest.h>

#include <string>

namespace database {
namespace {

std::string Key(const std::string& name) {
    return std::string(View(BuildNameKey(MakeText<40>(name))));
}

TEST(NameKey, SurnameAndGivenPartsInCapitals) {
    struct Case {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"John Smith", "SMITHJOHN "},
        {"john smith", "SMITHJOHN "},
        {"Mary Ann Lee", "LEE  MARY "},
        // Suffixes, as written, on the word's first three characters.
        {"John Smith Jr", "SMITHJOHN "},
        {"John Smith JR", "SMITHJOHN "},
        {"John Smith Sr", "SMITHJOHN "},
        {"John Smith SR", "SMITHJOHN "},
        {"John Smith II", "SMITHJOHN "},
        {"John Smith III", "SMITHJOHN "},
        {"John Smith IIIrd", "SMITHJOHN "},
        {"John Smith IV", "SMITHJOHN "},
        {"John Smith jr", "JR   JOHN "},
        {"John Smith Jr,", "JR,  JOHN "},
        {"John Smith Ivan", "IVAN JOHN "},
        // A word ending in a period is passed over.
        {"John Smith Sr.", "SMITHJOHN "},
        {"John Smith, Jr.", "SMITHJOHN "},
        {"John Smith Jr. M.D.", "SMITHJOHN "},
        {"John A.", "JOHN JOHN "},
        // One word; a word that starts within the first five columns.
        {"Prince", "PRINCPRINC"},
        {"Ed Jr", "JR   ED JR"},
        {"Al Smith", "SMITHAL SM"},
        // The scan back over blanks stops at column 2: a name of one letter
        // takes its surname part from column 3.
        {"Al", "AL   AL   "},
        {"A", "     A    "},
        {"A  B", "B    A  B "},
        {"A        Jr", "     A    "},  // the blanks before the suffix, down to column 2
        // Every person has a key, whatever its name holds.
        {"Not used", "USED NOT U"},
        {"*Unknown", "*UNKN*UNKN"},
        {"", "          "},
        {"_____ Smith", "SMITH_____"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key(c.name), c.key) << "name \"" << c.name << "\"";
    }
}

TEST(NameKey, TheScanStartsAtColumn30) {
    // The word that covers column 30 is the last one looked at.
    EXPECT_EQ(Key("Aaaaaaaaaa Bbbbbbbbbb Cccccccccc Dddddd"), "CCCCCAAAAA");
    // A word that starts after column 30 is not seen at all.
    EXPECT_EQ(Key("John Smith" + std::string(20, ' ') + "Zzz"), "SMITHJOHN ");
    // Column 30 in a suffix: the word before it.
    EXPECT_EQ(Key("Aaaaaaaaaaaaaaaaaaaaaa Smith Jr"), "SMITHAAAAA");
    // A surname that starts at column 30 takes its key from columns 30 to 34.
    EXPECT_EQ(Key(std::string(28, 'a') + " Bbbbbbbbbb"), "BBBBBAAAAA");
}

// The scan passes over blanks and letters eight columns at a time: a
// surname that starts and ends at every column up to 30, after blanks and
// with a suffix behind it, is found the same way wherever the groups of
// eight fall.
TEST(NameKey, ASurnameIsFoundWhereverItStartsAndEnds) {
    for (int start = 6; start <= 30; ++start) {
        for (int length = 1; length <= 12; ++length) {
            for (const bool suffix : {false, true}) {
                // "Ab", blanks up to the surname, a surname of `length`
                // letters from column `start` ("cdefgh..."), then " Jr" when
                // asked for, if it starts by column 30 so that it is seen.
                std::string name = "Ab" + std::string(static_cast<std::size_t>(start - 3), ' ');
                std::string surname;
                for (int i = 0; i < length; ++i) surname.push_back(static_cast<char>('c' + i));
                name += surname;
                if (suffix) name += " Jr";
                if (name.size() > 40) continue;
                SCOPED_TRACE("\"" + name + "\"");
                // The surname part: the five columns from the surname's
                // first, in capitals (a short surname takes the blank and
                // the suffix after it); the name's part "AB   ".
                std::string expected = name + std::string(5, ' ');
                expected = expected.substr(static_cast<std::size_t>(start - 1), 5);
                for (char& c : expected) {
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                }
                EXPECT_EQ(Key(name), expected + "AB   ");
            }
        }
    }
}

TEST(NameKey, CapitalsLowerEveryCodeAbove96By32) {
    struct Case {
        std::string name;
        std::string key;
    };
    const Case cases[] = {
        // Code 129 becomes "a" (97), "{" becomes "[", "}" becomes "]".
        {"\x81"
         "bc Smith",
         "SMITHaBC S"},
        {"John {Smith}", "[SMITJOHN "},
        // Code 127 becomes "_", 255 becomes 223; 96 and below stay.
        {"\x7F\xFF`@ Smith", std::string("SMITH_\xDF`@ ")},
        {"J\x84rg M\x81ller", std::string("MaLLEJdRG ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key(c.name), c.key) << "name \"" << c.name << "\"";
    }
}

TEST(NameKey, AShortTextReadsAsPaddedWithSpaces) {
    EXPECT_EQ(std::string(View(BuildNameKey(std::string_view("John Smith")))), "SMITHJOHN ");
    EXPECT_EQ(std::string(View(BuildNameKey(std::string_view("")))), "          ");
    // A text longer than the field: the columns past 40 are never looked at.
    const std::string longer = std::string(28, 'a') + " Bbbbbbbbbb" + std::string(30, 'c');
    EXPECT_EQ(std::string(View(BuildNameKey(std::string_view(longer)))), "BBBBBAAAAA");
}

}  // namespace
}  // namespace database
