// The 2.1 import of the lines today's programs write: events that go on
// past their source citations and deeper lines, date phrases, "CONC" lines
// joined to notes and cut again where they grew too long, and note records
// that individuals point at; and the bundled files of the PAF era, which
// hold none of these lines and so import as they always did.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_record.h"
#include "import_test_rig.h"

namespace gedcom {
namespace {

using namespace import_test;

// The lengths passed here matter: the tests pick runs that end exactly at a field width or just
// past it, so a count that is off by one shows in the result.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Keeps the trailing blanks, unlike `Text` of the rig, so a comparison with its result also checks
// that a short date is padded to the full 15 characters.
std::string Date(const database::FixedText<15>& date) {
    return std::string(database::View(date));
}

// One import covers all the rules together, because they meet in the same records. The note
// records stand after the individuals that point at them, so the import has to resolve a pointer
// to a record further down the file. Persons 1 and 3 both point at @N1@, and each must get lines
// of its own, since a message line holds a single owner.
TEST(ImportToday, EventsDatePhrasesJoinedNotesAndNoteRecords) {
    TempDir dir;
    // The second blank after a CONC tag belongs to the value: "Short line" and " joined" give
    // "Short line joined", while "Second" and "part" run together. The long notes are sized around
    // 78 characters. Bob's 100 x's split into 78 and 22; his 40 w's, a blank and 45 v's make 86
    // and break at the blank, which is dropped. Di's text is 84 long with its blank in place 79,
    // so the 78 y's before it still fill one line. The 91 characters of @N2@ break at the blank
    // after the 60 r's.
    dir.Write("IN.GED",
              Gedcom({
                  "0 HEAD",
                  "0 @I1@ INDI",
                  "1 NAME Ann /Today/",
                  "1 BIRT",
                  "2 SOUR @S1@",  // a citation, with a line below it, inside the event
                  "3 PAGE 12",
                  "2 DATE (about Easter)",
                  "2 NOTE born at home",
                  "2 PLAC Leeds",
                  "1 DEAT",
                  "2 DATE (before the war ended at last)",  // cut to 15
                  "3 SOUR x",
                  "2 PLAC York",
                  "1 NOTE @N1@",  // the record's empty first line is dropped
                  "1 NOTE @N9@",  // no such record: nothing
                  "1 NOTE Short line",
                  "2 CONC  joined",
                  "2 CONT Second",
                  "2 CONC part",
                  "1 SEX F",
                  "0 @I2@ INDI",
                  "1 NAME Bob /Today/",
                  "1 NOTE " + Repeat('x', 50),  // no blank: cut at 78
                  "2 CONC " + Repeat('x', 50),
                  "1 NOTE " + Repeat('w', 40) + " " + Repeat('v', 20),  // cut at the blank
                  "2 CONC " + Repeat('v', 25),
                  "1 FAMS @F1@",
                  "0 @I3@ INDI",
                  "1 NAME Cy /Today/",
                  "1 NOTE @N2@",
                  "1 NOTE @N1@",  // a record met before is read again
                  "0 @I4@ INDI",
                  "1 NAME Di /Today/",
                  "1 FAMS @F1@",
                  "1 NOTE " + Repeat('y', 70),
                  "2 CONC " + Repeat('y', 8) + " zzzzz",  // the blank is the 79th character
                  "0 @F1@ FAM",
                  "1 HUSB @I2@",
                  "1 WIFE @I4@",
                  "1 MARR",
                  "2 SOUR @S1@",
                  "3 PAGE 1",
                  "2 DATE (in spring)",
                  "2 PLAC Hull",
                  "1 CHIL @I3@",
                  "0 @N1@ NOTE",
                  "1 CONT First record line",
                  "1 CONC , continued",
                  "1 CONT",
                  "1 CONT last",
                  "0 @N2@ NOTE " + Repeat('r', 60),
                  "1 CONC  " + Repeat('s', 30),
                  "0 TRLR",
              }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // `SoundnessProblems` checks links, owners and the index in general; the checks below need
    // only look at the contents.
    EXPECT_TRUE(SoundnessProblems(db, dir).empty());

    // The directory starts without a database, so persons are numbered from 1 in the order of
    // their INDI records. The date and place of an event share a slot: 1 is filled from BIRT and 3
    // from DEAT. Both events have lines between or before DATE and PLAC that must not end the
    // event, or the place would be lost.
    const database::PersonRecord& ann = db.person(1);
    EXPECT_EQ(Date(ann.EventDate(1)), "about Easter   ");
    EXPECT_EQ(db.Place(ann.EventPlace(1)), "Leeds");
    // The 15th character of the phrase is the blank after "war", so this blank comes from the cut
    // and not from padding.
    EXPECT_EQ(Date(ann.EventDate(3)), "before the war ");
    EXPECT_EQ(db.Place(ann.EventPlace(3)), "York");
    EXPECT_EQ(ann.Sex, 'F');

    const database::MarriageRecord& marriage = db.marriage(1);
    EXPECT_EQ(Date(marriage.EventDate(1)), "in spring      ");
    EXPECT_EQ(db.Place(marriage.EventPlace(1)), "Hull");
    EXPECT_EQ(Link(marriage.Children[0]), 3);

    // Each person's message lines, in the order written.
    const std::vector<std::vector<std::string>> notes = {
        {"First record line, continued", "", "last", "Short line joined", "Secondpart"},
        {Repeat('x', 78), Repeat('x', 22), Repeat('w', 40), Repeat('v', 45)},
        {Repeat('r', 60), Repeat('s', 30), "First record line, continued", "", "last"},
        {Repeat('y', 78), "zzzzz"},
    };
    // Runs on across persons: message lines are numbered without gaps in the order the individuals
    // are read, so person 2 starts at 6 after the five lines of person 1.
    int number = 0;
    for (std::size_t p = 0; p < notes.size(); ++p) {
        const int owner = static_cast<int>(p) + 1;
        // Goes through all eight link slots and not just the expected ones, so that a surplus line
        // shows up as a link that is not 0.
        for (std::size_t k = 0; k < 8; ++k) {
            const int link = Link(db.person(owner).MessageLinks[k]);
            if (k >= notes[p].size()) {
                EXPECT_EQ(link, 0) << "person " << owner << " link " << k + 1;
                continue;
            }
            ++number;
            EXPECT_EQ(link, number) << "person " << owner << " link " << k + 1;
            // `message` throws for a number past the end of the file; stopping here gives a
            // readable failure instead.
            ASSERT_LE(number, static_cast<int>(db.messages.size()));
            // Compares the whole record, so number, owner and padding are checked along with the
            // text.
            EXPECT_EQ(database::ToBytes(db.message(number)),
                      database::ToBytes(database::NewMessageLine(number, owner, notes[p][k])))
                << "person " << owner << " line " << k + 1;
        }
    }
    // After the loop the counter is 16. A larger file would hold lines nobody expects, for
    // instance from the pointer to the missing @N9@ or from the note inside Ann's birth.
    EXPECT_EQ(static_cast<int>(db.messages.size()), number);
    // Leeds, York and Hull.
    EXPECT_EQ(db.locations.size(), 3u);
}

// The texts of the message lines person `owner` links to, in link order.
std::vector<std::string> MessageTexts(const DatabaseContents& db, int owner) {
    std::vector<std::string> texts;
    // A link of 0 is an empty slot. A link past the end of the file is passed over too, which
    // leaves it to `SoundnessProblems` to report. An empty message line still gives an entry, "".
    for (const auto& link : db.person(owner).MessageLinks) {
        const int m = Link(link);
        if (m != 0 && m <= static_cast<int>(db.messages.size())) {
            texts.push_back(Text(db.message(m).Text));
        }
    }
    return texts;
}

// Each "@@" of a value is one "@", counted as one in the field widths; a
// lone "@" stays, and the pointers stay pointers. The 2.0 dialect keeps
// its values as they stand.
TEST(ImportToday, DoubledAtSignsAreReadAsOne) {
    TempDir dir;
    const std::vector<std::string> lines = {
        "0 HEAD",                                             // 1
        "0 @I1@ INDI",                                        // 2
        "1 NAME Ann@@Marie /O@@Hara/",                        // 3
        "1 OCCU " + Repeat('@', 10) + Repeat('o', 20),        // 4: 25 characters read
        "1 REFN R@@1",                                        // 5
        "1 BIRT",                                             // 6
        "2 DATE (a@@b@@c@@d@@e@@f@@g@@h)",                    // 7: 15 characters read
        "2 PLAC Inn @@ Bridge,York",                          // 8
        "1 DEAT",                                             // 9
        "2 PLAC " + Repeat('@', 40) + Repeat('x', 20),        // 10: 40 characters read
        "1 NOTE mail@@example.org",                           // 11
        "1 NOTE A lone @ stays; @@@ is two",                  // 12
        "1 NOTE " + Repeat('a', 70) + "@@",                   // 13
        "2 CONC @@" + Repeat('b', 6),                         // 14: 78 characters joined
        "1 NOTE @N1@",                                        // 15
        "1 FAMS @F1@",                                        // 16
        "0 @I2@ INDI",                                        // 17
        "1 NAME Bartholomew@@Maximilian@@Alexander /Feather@@stonehaugh/",  // 18
        "1 NOTE @@N1@@",                                      // 19: a text, no pointer
        "2 CONT x@@y",                                        // 20
        "1 FAMS @F1@",                                        // 21
        "0 @I3@ INDI",                                        // 22
        "1 NAME Cy /Lee/",                                    // 23
        "1 TITL Dr@@",                                        // 24
        "0 @F1@ FAM",                                         // 25
        "1 HUSB @I2@",                                        // 26
        "1 WIFE @I1@",                                        // 27
        "1 MARR",                                             // 28
        "2 PLAC Kirk@@Town",                                  // 29
        "0 @N1@ NOTE Write to a@@b.org",                      // 30
        "1 CONC  or c@@d.org",                                // 31
        "1 CONT " + Repeat('@', 8) + Repeat('c', 74),         // 32: 78 characters read
        "0 TRLR",                                             // 33
    };
    dir.Write("IN.GED", Gedcom(lines));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_TRUE(SoundnessProblems(db, dir).empty());

    const database::PersonRecord& ann = db.person(1);
    EXPECT_EQ(Text(ann.Name), "Ann@Marie O@Hara");
    EXPECT_EQ(Text(ann.Occupation), Repeat('@', 5) + Repeat('o', 20));
    EXPECT_EQ(Text(ann.RefNumber), "R@1");
    EXPECT_EQ(Date(ann.EventDate(1)), "a@b@c@d@e@f@g@h");
    // The import also puts a blank after the comma between the parts of a place.
    EXPECT_EQ(db.Place(ann.EventPlace(1)), "Inn @ Bridge, York");
    EXPECT_EQ(db.Place(ann.EventPlace(3)), Repeat('@', 20) + Repeat('x', 20));
    EXPECT_EQ(MessageTexts(db, 1),
              (std::vector<std::string>{"mail@example.org", "A lone @ stays; @@ is two",
                                        Repeat('a', 70) + "@@" + Repeat('b', 6),
                                        "Write to a@b.org or c@d.org",
                                        Repeat('@', 4) + Repeat('c', 74)}));

    EXPECT_EQ(Text(db.person(2).Name), "Bartholomew@Maximilian@Alexander Feathe");
    // Whether a note is a pointer has to be settled on the text as written. After the pairs are
    // reduced, "@@N1@@" looks just like a pointer to @N1@, and the record's lines would be read
    // instead.
    EXPECT_EQ(MessageTexts(db, 2), (std::vector<std::string>{"@N1@", "x@y"}));
    EXPECT_EQ(Text(db.person(3).Name), "Dr@ Cy Lee");
    EXPECT_EQ(db.Place(db.marriage(1).EventPlace(1)), "Kirk@Town");

    // Only the name was cut, and the report gives its whole text with
    // single at signs.
    ASSERT_TRUE(dir.Exists("IN.LOG"));
    // The whole report is compared, so the count of 1 also proves that the values filling their
    // fields exactly were not taken for cut ones.
    EXPECT_EQ(dir.Read("IN.LOG"),
              "What the import of IN.GED (PAF version 2.1 format) could not keep\r\n"
              "The import is complete and kept in the database.\r\n"
              "\r\n"
              "Values cut to fit their fields: 1\r\n"
              "  line 18: name \"Bartholomew@Maximilian@Alexander /Feather@stonehaugh/\" is "
              "kept as \"Bartholomew@Maximilian@Alexander Feathe\"\r\n");

    // The 2.0 dialect reads a note line as it stands.
    TempDir old_dir;
    // A directory of its own keeps this import from adding to the database made above, so the
    // person is again number 1.
    old_dir.Write("IN.GED", Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Al /Old/",
                                    "1 NOTE mail@@example.org", "0 EOF"}));
    ConverterRig old_rig(old_dir.path());
    ImportAnswers answers;
    answers.dialect = GedcomDialect::Paf20;
    ASSERT_EQ(RunImport(old_rig, answers), Ending::Ended);
    EXPECT_EQ(MessageTexts(ReadDatabase(old_dir), 1),
              (std::vector<std::string>{"mail@@example.org"}));
}

// True for a line that one of the rules for today's files treats otherwise
// than the import always did.
bool TouchedByTodaysRules(std::string_view line, bool in_event) {
    // Tells lines apart by their first characters, level and tag together, so "2 CONC" matches but
    // the same tag at another level does not.
    const auto begins = [&](std::string_view start) {
        return line.substr(0, start.size()) == start;
    };
    if (begins("2 CONC") || begins("2 DATE (") || begins("1 NOTE @")) {
        return true;
    }
    if (line.find("@@") != std::string_view::npos) {
        return true;
    }
    if (line.size() > 2 && line[0] == '0' && line.find(" NOTE") != std::string_view::npos &&
        begins("0 @")) {
        return true;
    }
    // Inside an event, any line of level 2 to 9 other than its date and place counts: "2 SOUR
    // @S1@" does below "1 BIRT" but not below "1 NAME".
    const bool deeper = !line.empty() && line[0] >= '2' && line[0] <= '9';
    return in_event && deeper && !begins("2 DATE") && !begins("2 PLAC");
}

TEST(ImportToday, FilesOfThePafEraHoldNoLineTheRulesChange) {
    for (const char* name : {"royal92.ged", "bach.ged", "shakespeare.ged"}) {
        SCOPED_TRACE(name);
        const std::string bytes = TestDataFile(std::string("gedcom/") + name);
        // `TestDataFile` gives an empty string for a missing file, and the loop below would then
        // pass without checking anything.
        ASSERT_FALSE(bytes.empty());
        std::istringstream in(bytes);
        std::string line;
        bool in_event = false;
        int lines = 0;
        while (std::getline(in, line)) {
            // `getline` splits at the LF and leaves the CR of a CR LF ending on the line.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            ++lines;
            EXPECT_FALSE(TouchedByTodaysRules(line, in_event)) << "line " << lines << ": " << line;
            // Only a line of level 0 or 1 changes the state; deeper lines keep the one set by the
            // line they belong to. Updating after the check is fine, as the flag matters only for
            // deeper lines.
            if (!line.empty() && (line[0] == '0' || line[0] == '1')) {
                in_event = false;
                for (const char* tag : {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI", "1 MARR"}) {
                    in_event = in_event || line.rfind(tag, 0) == 0;
                }
            }
        }
        // Guards against a file that is cut short or not split into lines, where the check above
        // would hold for want of lines.
        EXPECT_GT(lines, 100);
    }
}

}  // namespace
}  // namespace gedcom
