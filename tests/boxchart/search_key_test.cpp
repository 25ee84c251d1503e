// The person search's key rule and its matching against index entries.
#include "boxchart/search_key.h"

#include <gtest/gtest.h>

#include <string>

namespace boxchart {
namespace {

TEST(SearchKey, SurnameFromTheLastWordGivenPartFromTheStart) {
    const struct {
        const char* typed;
        const char* key;
    } cases[] = {
        {"John Smith", "SMITHJOHN "},
        {"john smith", "SMITHJOHN "},
        {"Mary Ann Lee", "LEE  MARY "},
        // Suffixes and words ending in a period are passed over.
        {"John Smith Jr", "SMITHJOHN "},
        {"John Smith Sr.", "SMITHJOHN "},
        {"John Smith III", "SMITHJOHN "},
        {"John Smith Jr.", "SMITHJOHN "},
        {"John Smith, Jr.", "SMITHJOHN "},  // the comma lies past the 5 columns
        {"John Smith jr", "JR   JOHN "},    // "jr" is no suffix
        {"John A.", "JOHN JOHN "},
        // One word gives both halves.
        {"Prince", "PRINCPRINC"},
        // A word that starts in column 4 or earlier ends the scan at once.
        {"Ed Jr", "JR   ED JR"},
        {"Al Smith", "SMITHAL SM"},
        // A leading period drops.
        {".Smith John", "JOHN SMITH"},
        // Wildcard halves.
        {"? Smith", "SMITH?    "},
        {"John ?", "?    JOHN "},
        {"? ?", "?    ?    "},
        {"? Lee", "LEE  ?    "},
        {"?Smith", "?SMIT?SMIT"},  // no blank after the question mark: no wildcard
        // The scan starts at column 40: a last word after column 30 counts.
        {"Aaaaaaaaaa Bbbbbbbbbb Cccccccccc Dddddd", "DDDDDAAAAA"},
        // After a period only 29 characters remain: "...Hortense Sm".
        {".Anne Marie Louise Hortense Smith", "SM   ANNE "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchKey(c.typed), c.key) << "typed \"" << c.typed << "\"";
}

TEST(SearchKey, RaisesOnlyAToZ) {
    // "José Müller" in code page 437: é is 130, ü is 129. The index's own
    // rule would lower both by 32; the search leaves them.
    const std::string typed = "Jos\x82 M\x81ller";
    EXPECT_EQ(SearchKey(typed), "M\x81LLEJOS\x82 ");
    EXPECT_EQ(SearchKey("{brace}"), "{BRAC{BRAC");
}

TEST(KeyMatches, WholeKeyOrOneHalfOrEverything) {
    const struct {
        const char* key;
        const char* entry;
        bool matches;
    } cases[] = {
        {"SMITHJOHN ", "SMITHJOHN ", true},  {"SMITHJOHN ", "SMITHJOHNN", false},
        {"SMITHJOHN ", "smithjohn ", false},  // byte for byte
        {"SMITHJOHN ", "?    JOHN ", false},  // a "?" in an entry is a character
        {"SMITH?    ", "SMITHMARY ", true},  {"SMITH?    ", "SMITH?    ", true},
        {"SMITH?    ", "SMYTHJOHN ", false}, {"?    JOHN ", "DOE  JOHN ", true},
        {"?    JOHN ", "DOE  JOHNS", false}, {"?    ?    ", "          ", true},
        {"?    ?    ", "ANYTHING !", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyMatches(c.key, c.entry), c.matches)
            << "key \"" << c.key << "\" entry \"" << c.entry << "\"";
    }
}

}  // namespace
}  // namespace boxchart
