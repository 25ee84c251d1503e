// Splitting names into given names, surname and suffix for the NAME line.
#include "gedcom/split_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "database/fixed_text.h"

namespace gedcom {
namespace {

std::string Spaces(std::size_t n) {
    return std::string(n, ' ');
}

// The 40-character field holding `name`.
std::string Field(const std::string& name) {
    return name + Spaces(40 - name.size());
}

struct Case {
    std::string name;
    std::string given;
    std::string surname;
    std::string suffix;
};

void Check(const Case& c) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    const NameParts parts = SplitName(Field(c.name));
    EXPECT_EQ(parts.given, c.given);
    EXPECT_EQ(parts.surname, c.surname);
    EXPECT_EQ(parts.suffix, c.suffix);
}

TEST(SplitName, TheRowsOfTheRule) {
    const Case cases[] = {
        {"John Henry Smith", "John Henry", "Smith", Spaces(24)},
        {"John Smith Jr.", "John", "Smith", " Jr." + Spaces(26)},
        {"John Smith, Jr.", "John", "Smith", ", Jr." + Spaces(25)},
        {"John Smith Jr", "John", "Smith", " Jr" + Spaces(27)},
        {"John Smith III", "John", "Smith", " III" + Spaces(26)},
        {"John Smith iii", "John Smith", "iii", Spaces(26)},
        {"Mary Van Buren", "Mary", "Van Buren", Spaces(26)},
        {"Anne de la Cruz", "Anne de la", "Cruz", Spaces(25)},
        {"Paul St. John", "Paul", "St. John", Spaces(27)},
        {"Smith", Field("Smith"), "", ""},
        {"Smith Jr.", Field("Smith Jr."), "", ""},
        {"J Smith", "J", "Smith", Spaces(33)},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST(SplitName, SuffixWords) {
    const Case cases[] = {
        // Two suffix words in a row are both stepped over.
        {"John Smith Jr. M.D.", "John", "Smith", " Jr. M.D." + Spaces(21)},
        {"John Smith, Jr. M.D.", "John", "Smith", ", Jr. M.D." + Spaces(20)},
        // Jr and Sr in any capitals; II, III and IV only as written.
        {"John Smith sr", "John", "Smith", " sr" + Spaces(27)},
        {"John Smith SR", "John", "Smith", " SR" + Spaces(27)},
        {"John Smith jR", "John", "Smith", " jR" + Spaces(27)},
        {"John Smith II", "John", "Smith", " II" + Spaces(27)},
        {"John Smith IV", "John", "Smith", " IV" + Spaces(27)},
        {"John Smith ii", "John Smith", "ii", Spaces(27)},
        {"John Smith Iv", "John Smith", "Iv", Spaces(27)},
        // Only the first three characters count.
        {"John Smith IIIrd", "John", "Smith", " IIIrd" + Spaces(24)},
        {"John Junior", "John", "Junior", Spaces(29)},
        {"John Ivan", "John", "Ivan", Spaces(31)},
        {"John Jrx", "John", "Jrx", Spaces(32)},
        // Any word ending in "." is a suffix.
        {"John Smith Esq.", "John", "Smith", " Esq." + Spaces(25)},
        // A name that fills the field has no suffix text.
        {"Abcdefghij Klmnopqrstuvwxyzabcdefghijklm", "Abcdefghij", "Klmnopqrstuvwxyzabcdefghijklm",
         ""},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST(SplitName, SurnamePrefixes) {
    const Case cases[] = {
        {"Mary Vander Berg", "Mary", "Vander Berg", Spaces(24)},
        {"Joe Von Braun", "Joe", "Von Braun", Spaces(27)},
        {"Joe St Clair", "Joe", "St Clair", Spaces(28)},
        {"Ann De Witt", "Ann", "De Witt", Spaces(29)},
        {"John Mc Donald", "John", "Mc Donald", Spaces(26)},
        {"Ann MAC Arthur", "Ann", "MAC Arthur", Spaces(26)},
        {"Ann mac Arthur", "Ann", "mac Arthur", Spaces(26)},
        {"Ann Vanes Arthur", "Ann Vanes", "Arthur", Spaces(24)},
        // Never the first word of the name.
        {"De Smith", "De", "Smith", Spaces(32)},
        {"Van Buren", "Van", "Buren", Spaces(31)},
        // Only directly before the surname.
        {"John van der Berg", "John van der", "Berg", Spaces(23)},
        // Suffixes first, then the prefix.
        {"John Van Buren Jr.", "John", "Van Buren", " Jr." + Spaces(22)},
        {"John Van Buren, Sr.", "John", "Van Buren", ", Sr." + Spaces(21)},
        // Blanks between the words are kept where they stand.
        {"John  Van   Buren", "John ", "Van   Buren", Spaces(23)},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST(SplitName, NamesWithoutASurname) {
    const Case cases[] = {
        {"", Spaces(1), "", Spaces(38)},
        {"Smith,", Field("Smith,"), "", ""},
        {"Smith, Jr.", Field("Smith, Jr."), "", ""},
        {"Jr. Sr.", Field("Jr. Sr."), "", ""},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

// Two words at every place in the field: the first is the given name and
// the second the surname, whatever columns their ends and the blank
// between them fall on; what is left of the field is the suffix.
TEST(SplitName, TwoWordsAtEveryPlace) {
    for (std::size_t given = 1; given <= 37; ++given) {
        for (std::size_t surname = 1; given + 1 + surname <= 40; ++surname) {
            const std::string first(given, 'g');
            const std::string last(surname, 's');
            const std::size_t rest = 40 - given - 1 - surname;
            Check({first + " " + last, first, last, Spaces(rest)});
        }
    }
}

// A last word that ends at column 40 is tested as a suffix with the blanks
// after the field: "Jr" there is "Jr" and a blank.
TEST(SplitName, ASuffixThatEndsTheField) {
    const std::string given = "Abcdefghijklmnopqrstuvwxyz";
    const Case cases[] = {
        {given + " Abcdefghij Jr", given, "Abcdefghij", " Jr"},
        {given + " Abcdefghij sR", given, "Abcdefghij", " sR"},
        {given + " Abcdefghij IV", given, "Abcdefghij", " IV"},
        {given + " Abcdefghi III", given, "Abcdefghi", " III"},
        {given + " Abcdefghijk J", given + " Abcdefghijk", "J", ""},
        {given + " Abcdefghij Jx", given + " Abcdefghij", "Jx", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.name.size(), 40u) << c.name;
        Check(c);
    }
}

TEST(SplitName, ShortAndLongTextsAreTakenAsTheField) {
    EXPECT_EQ(SplitName("John Smith").surname, "Smith");
    EXPECT_EQ(SplitName("John Smith").suffix, Spaces(30));
    const NameParts cut = SplitName(Field("John Henry Smith") + "Extra");
    EXPECT_EQ(cut.surname, "Smith");
    EXPECT_EQ(cut.suffix, Spaces(24));
}

// The parts the NAME and TITL values are made of are the parts of the
// split without the blanks at their ends, the title without a comma and
// blank that set it off. Names whose blanks fall at every kind of place:
// at both ends, in runs, next to commas, at the field's last columns, and
// beside bytes that differ from a blank in one bit only ("!" and 0xA0).
TEST(SplitName, ValuePartsAreTheTrimmedParts) {
    const std::string names[] = {
        "John Henry Smith",
        "  John  Henry  Smith",
        "  A B C D  Smith",
        "John Smith, Jr.",
        "John Smith ,  Jr.   M.D.",
        "John Van ,",
        "John Van Buren,",
        "Smith",
        "   Smith   ",
        "",
        "Smith, Jr.",
        "J Smith",
        "Abcdefghijklmnopqrstuvwxyz Abcdefghijkl,",
        "Abcdefghijklmnopqrstuvwxy Abcdefghijkl, ",
        "Abcdefghijklmnopqrstuvwxy Abcdefghijk ,J",
        "Abcdefghijklmnopqrstuvwxyz Abcdefghij Jr",
        "Abcdefghijklmn        Op",
        "       Abcdefgh        Ijklmnop        ",
        "Ann ! Smith !",
        "Jos\x82 M\xA0ller \xA0",
        "A\xA0" "B C\xA0" "D E F G",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        const NameParts parts = SplitName(name);
        std::string_view suffix = parts.suffix;
        if (suffix.substr(0, 2) == ", ") {
            suffix.remove_prefix(2);
        }
        const std::string given(database::Trim(parts.given));
        const NameField field(name);
        const NameValueParts value = SplitNameValue(field.chars);
        EXPECT_EQ(value.given, given);
        EXPECT_EQ(value.surname, database::Trim(parts.surname));
        EXPECT_EQ(value.title, database::Trim(suffix));
        EXPECT_EQ(value.given_blanks, std::count(given.begin(), given.end(), ' '));
    }
}

}  // namespace
}  // namespace gedcom
