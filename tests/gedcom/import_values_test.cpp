// The values the import takes from lines: names of both dialects, titles in
// the three placements, note text, places of both dialects, and the
// cross-references with their keys and shown numbers.
#include "gedcom/import_values.h"

#include <gtest/gtest.h>

#include <string>

#include "database/fixed_text.h"
#include "gedcom/import_line.h"
#include "gedcom/import_passes.h"

namespace gedcom {
namespace {

struct ValueCase {
    std::string line;
    std::string value;
};

TEST(ImportValues, NamesOfThe21Dialect) {
    const ValueCase cases[] = {
        {"1 NAME John /Smith/", "John Smith"},
        {"1 NAME John /Smith/ Jr.", "John Smith Jr."},
        {"1 NAME /Smith/", "_____ Smith"},
        {"1 NAME    /Smith/", "_____ Smith"},
        {"1 NAME John //", "John _____"},
        {"1 NAME Mary_Ann /Lee/", "Mary Ann Lee"},
        {"1 NAME _____ /Smith/", "_____ Smith"},
        {"1 NAME Victoria  /Hanover/", "Victoria Hanover"},
        {"1 NAME Albert Augustus Charles//", "Albert Augustus Charles _____"},
        {"1 NAME John Henry Paul Adam /Smithfield-Jones/ III",
         "John Henry Paul Adam Smithfield-Jones"},
        {"1 NAME", ""},
        {"1 NAME Cher", "Cher"},
        // Neither part: each gets its underscores.
        {"1 NAME //", "_____ _____"},
        // Blanks and slashes run together close up to one blank, also in
        // front; a slash at the end goes with the blanks.
        {"1 NAME   John   /Smith/  ", " John Smith"},
        {"1 NAME A/ /B", "A B"},
        {"1 NAME John /", "John"},
        // A hyphen of the name stays; five of them in a row become
        // underscores, as a missing part's mark does.
        {"1 NAME Anne-Marie /Dupont/", "Anne-Marie Dupont"},
        {"1 NAME Jo----- /X/", "Jo_____ X"},
        {"1 NAME Jo------ /X/", "Jo_____- X"},
        // An underscore becomes a blank after the blanks are closed up, so
        // the two blanks it leaves stay.
        {"1 NAME A_ /B/", "A  B"},
        {"1 NAME Mary_ //", "Mary  _____"},
        // Four blanks in front of the surname are not the place of missing
        // given names (three are): the blanks close up to one.
        {"1 NAME     /Smith/", " Smith"},
        {"1 NAME John/Smith/", "John Smith"},
        // The usual name is made sixteen columns at a time: blanks that run
        // over from one sixteen to the next, a slash at the start of the
        // third, the name cut at column 47, a run of blanks anywhere.
        {"1 NAME ABCDEFGHIJKLMNO  /Q/", "ABCDEFGHIJKLMNO Q"},
        {"1 NAME ABCDEFGHIJKLMNO//", "ABCDEFGHIJKLMNO _____"},
        {"1 NAME Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa /Bbbbbbb/",
         "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa Bbbbbbb"},
        {"1 NAME Bartholomew Maximilian /Featherstonehaugh/",
         "Bartholomew Maximilian Featherstonehaug"},
        {"1 NAME John    Paul   /Smith/   Jr", "John Paul Smith Jr"},
        {"1 NAME  /Smith/", "_____ Smith"},
        {"1 NAME X /Y/                            Z", "X Y Z"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(NameValue21(c.line), c.value) << c.line;
    }
}

TEST(ImportValues, NamesOfThe20Dialect) {
    const ValueCase cases[] = {
        {"1 NAME John /Smith/", "John Smith"},
        {"1 NAME _____ /Smith/", "      Smith"},
        {"1 NAME Mary_Ann /Lee/", "Mary Ann Lee"},
        {"1 NAME /Smith/", " Smith"},
        {"1 NAME John //", "John"},
        {"1 NAME   John   /Smith/  ", " John Smith"},
        {"1 NAME A_ /B/", "A  B"},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(NameValue20(c.line), c.value) << c.line;
    }
}

TEST(ImportValues, TitlesInTheThreePlacements) {
    struct Case {
        int placement;
        std::string name;
        std::string occupation;
    };
    const std::string long_name = "Maximilian Friedrich Wilhelm Hohenzoller";  // 40
    const Case cases[] = {
        {1, "Sir John Smith", "Farmer"}, {2, "John Smith Sir", "Farmer"},
        {3, "John Smith", "Sir"},        {0, "John Smith", "Farmer"},
        {4, "John Smith", "Farmer"},     {-1, "John Smith", "Farmer"},
    };
    for (const Case& c : cases) {
        database::PersonRecord person = database::BlankPersonRecord(1);
        database::SetText(person.Name, "John Smith");
        database::SetText(person.Occupation, "Farmer");
        PlaceTitle(person, "1 TITL Sir", c.placement);
        EXPECT_EQ(database::TrimRight(database::View(person.Name)), c.name)
            << "placement " << c.placement;
        EXPECT_EQ(database::TrimRight(database::View(person.Occupation)), c.occupation)
            << "placement " << c.placement;
    }
    // Columns 8-22 only; the name is cut at 40 either way.
    database::PersonRecord person = database::BlankPersonRecord(1);
    database::SetText(person.Name, long_name);
    PlaceTitle(person, "1 TITL Queen of England", 1);
    EXPECT_EQ(database::View(person.Name), "Queen of Englan Maximilian Friedrich Wil");
    database::SetText(person.Name, "John Smith");
    PlaceTitle(person, "1 TITL Queen of England", 2);
    EXPECT_EQ(database::TrimRight(database::View(person.Name)), "John Smith Queen of Englan");
    database::SetText(person.Name, long_name);
    PlaceTitle(person, "1 TITL Sir", 2);
    EXPECT_EQ(database::View(person.Name), long_name);
    PlaceTitle(person, "1 TITL Sir", 3);
    EXPECT_EQ(database::TrimRight(database::View(person.Occupation)), "Sir");
}

TEST(ImportValues, NoteText) {
    const std::string words =
        "Aaaaaaaaa Bbbbbbbbb Ccccccccc Ddddddddd Eeeeeeeee Fffffffff Ggggggggg "
        "Hhhhhhhhh Iiii";  // 84 characters
    const ValueCase cases[] = {
        {"1 NOTE a short note   ", "a short note"},
        {"2 CONT    indented", "   indented"},
        {"1 NOTE", ""},
        // Columns 8-87 are 80 characters, here 79 without the trailing
        // blank; the first blank goes.
        {"1 NOTE " + words,
         "AaaaaaaaaBbbbbbbbb Ccccccccc Ddddddddd Eeeeeeeee Fffffffff Ggggggggg Hhhhhhhhh"},
        // Two blanks go to come down to 78.
        {"1 NOTE a b c " + std::string(74, 'x'), "abc " + std::string(74, 'x')},
        // Without a blank the text stays at 80 characters.
        {"1 NOTE " + std::string(90, 'x'), std::string(80, 'x')},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(NoteText(c.line), c.value) << c.line;
    }
}

TEST(ImportValues, PlacesOfBothDialects) {
    struct Case {
        std::string line;
        std::string paf21;
        std::string paf20;
    };
    const Case cases[] = {
        {"2 PLAC Boston,Suffolk,Massachusetts", "Boston, Suffolk, Massachusetts",
         "Boston, Suffolk, Massachusetts"},
        {"2 PLAC Boston, Suffolk", "Boston,  Suffolk", "Boston,  Suffolk"},
        {"2 PLAC ,,Boston", "Boston", ", Boston"},
        {"2 PLAC   Boston  ", "Boston", "  Boston"},
        {"2 PLAC Boston,,,Suffolk", "Boston, Suffolk", "Boston, Suffolk"},
        {"2 PLAC Boston,", "Boston,", "Boston,"},
        // A blank before the commas in front, and a run of them at the end.
        {"2 PLAC , ,Boston,, ", " , Boston,", ",  , Boston,"},
        {"2 PLAC Kensington,Palace,London,England", "Kensington, Palace, London, England",
         "Kensington, Palace, London, England"},
        // No blank is added once the text is longer than 39 characters.
        {"2 PLAC Aaaaaaaaaaaa,Bbbbbbbbbbb,Cccccccccc,Ddd",
         "Aaaaaaaaaaaa, Bbbbbbbbbbb,Cccccccccc,Ddd", "Aaaaaaaaaaaa, Bbbbbbbbbbb,Cccccccccc,Ddd"},
        // Columns 8-57: 50 characters at most.
        {"2 PLAC " + std::string(45, 'a') + ",bbbbbbbbbb", std::string(45, 'a') + ",bbbb",
         std::string(45, 'a') + ",bbbb"},
        {"2 PLAC", "", ""},
        // Commas alone: 2.1 drops the one left in front, and no blank
        // follows a comma that ends the place.
        {"2 PLAC ,", "", ","},
        {"2 PLAC ,,,,", "", ","},
        {"2 PLAC a,,,,", "a,", "a,"},
        // The usual place is shaped sixteen columns at a time: commas at the
        // end of one sixteen and the start of the next, room for one blank
        // only, a comma at either end.
        {"2 PLAC Aaaaaaaaaaaaaaa,Bbbbbbbbbbbbbbb,Cc", "Aaaaaaaaaaaaaaa, Bbbbbbbbbbbbbbb, Cc",
         "Aaaaaaaaaaaaaaa, Bbbbbbbbbbbbbbb, Cc"},
        {"2 PLAC Aaaaaaaaaaaaaaaa,Bbbbbbbbbbbbbbbb,C", "Aaaaaaaaaaaaaaaa, Bbbbbbbbbbbbbbbb, C",
         "Aaaaaaaaaaaaaaaa, Bbbbbbbbbbbbbbbb, C"},
        {"2 PLAC Aaaaaaaaa,Bbbbbbbbb,Ccccccccc,Ddddddddd",
         "Aaaaaaaaa, Bbbbbbbbb,Ccccccccc,Ddddddddd", "Aaaaaaaaa, Bbbbbbbbb,Ccccccccc,Ddddddddd"},
        {"2 PLAC ,Boston,Suffolk,", "Boston, Suffolk,", ", Boston, Suffolk,"},
        {"2 PLAC  ,Boston", "Boston", " , Boston"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceText21(c.line), c.paf21) << "2.1: " << c.line;
        EXPECT_EQ(PlaceText20(c.line), c.paf20) << "2.0: " << c.line;
    }
}

TEST(ImportValues, CrossReferences) {
    struct Case {
        std::string line;
        ReferenceForm form;
        bool has_at;
        bool closed;
        const char* key;
        long number;
        const char* label;
    };
    const ReferenceForm letter = ReferenceForm::WithLetter;
    const ReferenceForm plain = ReferenceForm::Plain;
    const Case cases[] = {
        {"0 @I12@ INDI", letter, true, true, "I12", 12, " 12 "},
        {"1 FAMS @F3@", letter, true, true, "F3", 3, " 3 "},
        {"0 @PERSON1@ INDI", letter, true, true, "PERSON1", 0, " PERSON1 "},
        {"0 @I02@ INDI", letter, true, true, "I02", 2, " 2 "},
        {"0 @I172634892@ INDI", letter, true, true, "I172634892", 172634892, " 172634892 "},
        {"1 HUSB @I5", letter, true, false, "I5", 5, " 5 "},
        {"1 FAMS F3", letter, false, false, "", 0, " "},
        {"0 @5@INDI", plain, true, true, "5", 5, " 5 "},
        {"0 @I5@INDI", plain, true, true, "I5", 0, " I5 "},
        {"  @12@", plain, true, true, "12", 12, " 12 "},
        {"0 @@ INDI", letter, true, true, "", 0, "  "},
        // The "@" characters are found in one look at a line of up to 64
        // characters, and searched for in a longer one; the first two
        // count, wherever they stand.
        {"0 @1@", plain, true, true, "1", 1, " 1 "},
        {"1 CHIL          @I7@", letter, true, true, "I7", 7, " 7 "},
        {"1 NOTE @N1@ @X@", letter, true, true, "N1", 1, " 1 "},
        {std::string(59, ' ') + "@I77@", letter, true, true, "I77", 77, " 77 "},
        {std::string(63, ' ') + "@", letter, true, false, "", 0, " "},
        {"1 NOTE " + std::string(60, 'x') + " @I9@", letter, true, true, "I9", 9, " 9 "},
        {"1 NOTE " + std::string(60, 'x') + " @I9", letter, true, false, "I9", 9, " 9 "},
        {"1 NOTE " + std::string(70, 'x'), letter, false, false, "", 0, " "},
    };
    for (const Case& c : cases) {
        const Reference reference = ReadReference(c.line);
        EXPECT_EQ(reference.has_at, c.has_at) << c.line;
        EXPECT_EQ(reference.closed, c.closed) << c.line;
        EXPECT_EQ(reference.key, c.key) << c.line;
        EXPECT_EQ(ReferenceNumber(reference, c.form), c.number) << c.line;
        if (reference.usable()) {
            std::string label;
            WriteReferenceLabel(reference, c.form,
                                [&label](std::string_view text) { label.append(text); });
            EXPECT_EQ(label, c.label) << c.line;
        }
    }
}

// A tag written in the call is compared in one go; a tag of a table or a
// setting byte by byte. Both must tell the same lines apart.
TEST(ImportValues, ATagInTheCallMatchesAsATagFromATable) {
    struct Case {
        std::string_view line;
        bool name;  // begins with "1 NAME"
        bool sex;   // begins with "1 SEX"
        bool chr;   // begins with "1 CHR"
    };
    const Case cases[] = {
        {"1 NAME John /Smith/", true, false, false},
        {"1 NAME", true, false, false},   // the tag alone
        {"1 NAM", false, false, false},   // cut short before the tag's last letter
        {"1 NAMX", false, false, false},  // differs in the tag's last letter
        {"2 NAME", false, false, false},  // differs in the first character
        {"1 SEX M", false, true, false},
        {"1 SEXY", false, true, false},  // more letters still match
        {"1 SE", false, false, false},
        {"1 CHRA", false, false, true},
        {"1 CHR", false, false, true},
        {"1 CH", false, false, false},
        {"", false, false, false},
        {std::string_view("1 NAME\0X", 8), true, false, false},  // a zero byte after the tag
        {std::string_view("1 SE\0", 5), false, false, false},    // a zero byte in its place
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Begins(c.line, "1 NAME"), c.name) << c.line;
        EXPECT_EQ(Begins(c.line, std::string_view("1 NAME")), c.name) << c.line;
        EXPECT_EQ(Begins(c.line, "1 SEX"), c.sex) << c.line;
        EXPECT_EQ(Begins(c.line, std::string_view("1 SEX")), c.sex) << c.line;
        EXPECT_EQ(Begins(c.line, "1 CHR"), c.chr) << c.line;
        EXPECT_EQ(Begins(c.line, std::string_view("1 CHR")), c.chr) << c.line;
    }
}

TEST(ImportValues, LinesAndColumns) {
    EXPECT_TRUE(Begins("1 CHRA", "1 CHR"));
    EXPECT_FALSE(Begins("1 CH", "1 CHR"));
    EXPECT_TRUE(IsLevelZero("0"));
    EXPECT_FALSE(IsLevelZero(""));
    EXPECT_EQ(Columns("2 DATE 4 MAY 1954", 8, 22), "4 MAY 1954");
    EXPECT_EQ(Columns("1 SEX", 7, 7), "");
    EXPECT_EQ(Columns("1 SEX M", 7, 7), "M");
}

TEST(ImportValues, APartIsFoundWhereverItStandsInTheLine) {
    struct Case {
        const char* line;
        const char* part;
        bool found;
    };
    const Case cases[] = {
        {"0 @I1@ INDI", "@ INDI", true},   // at the end
        {"@ INDI 0", "@ INDI", true},      // at the start
        {"0 @I1@ INDIA", "@ INDI", true},  // in the middle
        {"0 @I1@ IND", "@ INDI", false},   // cut short by the line's end
        {"0 @@@ FAM", "@ FAM", true},      // after two starts that fail
        {"0 @ F@ FAM", "@ FAM", true},     // a near miss before it
        {"0 @I1@ INDI", "@ FAM", false},
        {"@ FA", "@ FAM", false},           // the line shorter than the part
        {"@ FAM", "@ FAM", true},           // the whole line, its only place
        {"@ FAM @ FA", "@ FAM", true},      // at the start, a part cut short at the end
        {"0 @I1@ INDI @", "@ INDI", true},  // one character before the last place
        {"", "@", false},
        {"abc", "", true},
        {"0 @I1@ INDI", "@", true},
        {"0 I1 INDI", "@", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Contains(c.line, c.part), c.found) << c.line << " / " << c.part;
    }
}

TEST(ImportValuesTest, EventSlotOfALine) {
    const EventTags tags21 = {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI"};
    const EventTags tags20 = {"1 BIRT", "1 CHRI", "1 DEAT", "1 BURI"};
    struct Case {
        const char* line;
        int slot21;
        int slot20;
    };
    const Case cases[] = {
        {"1 BIRT", 1, 1}, {"1 BIRTH", 1, 1},     {"1 CHR", 2, 0},  {"1 CHRA", 2, 0},
        {"1 CHRI", 2, 2}, {"1 DEAT Y", 3, 3},    {"1 BURI", 4, 4}, {"1 BUR", 0, 0},
        {"2 BIRT", 0, 0}, {"1xBIRT", 0, 0},      {"1 DATE", 0, 0}, {"1 CREM", 0, 0},
        {"1 BIRD", 0, 0}, {"1 B", 0, 0},         {"1 ", 0, 0},     {"1", 0, 0},
        {"", 0, 0},       {"0 @I1@ INDI", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventSlot(c.line, tags21), c.slot21) << c.line;
        EXPECT_EQ(EventSlot(c.line, tags20), c.slot20) << c.line;
    }
}

}  // namespace
}  // namespace gedcom
