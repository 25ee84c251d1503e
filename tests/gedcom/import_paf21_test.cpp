// The 2.1 import on small files written for each rule: the records of a
// family byte for byte with the whole screen, numbers after old records,
// placeholders, the limits of 8 spouses and 24 children, the note lines and
// person text files, events, "1 CHEC", families nobody named, a file of the
// other dialect, and the import as the converter's menu starts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_record.h"
#include "gedcom/converter_program.h"
#include "import_test_rig.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using database::EncodePackedNumber;
using database::SetText;
using namespace import_test;

// Comparing whole records as bytes also covers the fields a test does not set, so a stray value in
// an unused field makes the comparison fail. The overload below does the same for marriages.
std::string Bytes(const database::PersonRecord& p) {
    return database::ToBytes(p);
}
std::string Bytes(const database::MarriageRecord& m) {
    return database::ToBytes(m);
}

// The rebuild's line for a person (trailing blanks dropped, as in a
// transcript).
std::string IndexLine(const std::string& name, const std::string& key) {
    // The name takes 40 columns, then come two blanks and the ten characters of the index key.
    // "Mary Jones" with the key "JONESMARY " gives a line of 51 characters, because the blank that
    // ends the key is dropped too.
    std::string line = Padded(name, 40) + "  " + key;
    // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the result
    // is an empty string and not an exception.
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// It starts with the empty line that follows the last IndexLine, so a test has to end that line
// with its own "\n" before it appends this text.
const char* const kRebuildEnd =
    "\n"
    "Writing new alpha index to file\n"
    "All done!\n"
    "\n"
    "It would be a good idea to run KINUTIL menu item Q to be sure the file\n"
    "structure is ok.\n";

// The file's own numbers are out of order on purpose: I5, I2 and I9 become persons 1, 2 and 3 in
// the order of their records, and F3 becomes marriage 1. A link that kept its old number would
// show up in the byte comparison.
TEST(Import21, AFamilyRecordByRecordWithTheWholeScreen) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "1 SOUR Test",
                            "1 CHAR ASCII",
                            "0 @I5@ INDI",
                            "1 NAME John /Smith/",
                            "1 TITL Sir",
                            "1 SEX M",
                            "1 BIRT",
                            "2 DATE 4 MAY 1954",
                            "2 PLAC Boston,Suffolk,Massachusetts",
                            "1 OCCU Farmer",
                            "1 REFN 77",
                            "1 NOTE first note",
                            "2 CONT second line",
                            "1 FAMS @F3@",
                            "0 @I2@ INDI",
                            "1 NAME Mary /Jones/",
                            "1 SEX F",
                            "1 CHR",
                            "2 PLAC ,,Boston",
                            "1 FAMS @F3@",
                            "0 @I9@ INDI",
                            "1 NAME /Smith/",
                            "1 FAMC @F3@",
                            "0 @F3@ FAM",
                            "1 HUSB @I5@",
                            "1 WIFE @I2@",
                            "1 CHIL @I9@",
                            "1 MARR",
                            "2 DATE 12 JUN 1975",
                            "2 PLAC Rome,Italy",
                            "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ImportAnswers answers;
    // With placement 2 the title goes behind the name, so "John /Smith/" and "Sir" become "John
    // Smith Sir". The title then counts as the last word of the name, which changes the index key
    // checked below.
    answers.title_placement = 2;
    ASSERT_EQ(RunImport(rig, answers), Ending::Ended);

    const DatabaseContents db = ReadDatabase(dir);
    // The expected records start blank and get just the values the GEDCOM lines supply. Whatever
    // else the import writes into a record is therefore a failure.
    database::PersonRecord john = database::BlankPersonRecord(1);
    SetText(john.Name, "John Smith Sir");
    SetText(john.EventDate(1), "4 MAY 1954");
    // An event holds the number of a location record, not the text of the place. Locations are
    // numbered in the order of the PLAC lines: John's birth is 1, Mary's christening 2 and the
    // marriage 3.
    john.EventPlace(1) = EncodePackedNumber(1);
    SetText(john.RefNumber, "77");
    SetText(john.Occupation, "Farmer");
    john.Sex = 'M';
    john.MarriageLinks[0] = EncodePackedNumber(1);
    // The NOTE line and its CONT line become two message records, and the person links to each of
    // them in its own slot.
    john.MessageLinks[0] = EncodePackedNumber(1);
    john.MessageLinks[1] = EncodePackedNumber(2);
    database::PersonRecord mary = database::BlankPersonRecord(2);
    SetText(mary.Name, "Mary Jones");
    // A christening is event 2 of a person, where a birth is event 1. Mary has no DATE line, so
    // the date of the event stays blank although its place is set.
    mary.EventPlace(2) = EncodePackedNumber(2);
    mary.Sex = 'F';
    mary.MarriageLinks[0] = EncodePackedNumber(1);
    database::PersonRecord child = database::BlankPersonRecord(3);
    // "/Smith/" has no given name, and five underscores stand in for it. They also become the
    // second half of the index key, "SMITH_____".
    SetText(child.Name, "_____ Smith");
    // Without a SEX line the sex is '?'. A SEX line with no value gives a blank instead, which
    // SexNamesChecksAndRepeatedIndividuals checks.
    child.Sex = '?';
    child.ParentsLink = EncodePackedNumber(1);
    database::MarriageRecord marriage = database::BlankMarriageRecord(1);
    marriage.Husband = EncodePackedNumber(1);
    marriage.Wife = EncodePackedNumber(2);
    marriage.Children[0] = EncodePackedNumber(3);
    SetText(marriage.EventDate(1), "12 JUN 1975");
    marriage.EventPlace(1) = EncodePackedNumber(3);

    // The records follow one another by number with nothing before, between or after them. An
    // extra record, a header or a wrong order would break the equality.
    EXPECT_EQ(db.person_bytes, Bytes(john) + Bytes(mary) + Bytes(child));
    EXPECT_EQ(db.marriage_bytes, Bytes(marriage));
    EXPECT_EQ(db.message_bytes,
              database::ToBytes(database::NewMessageLine(1, 1, "first note")) +
                  database::ToBytes(database::NewMessageLine(2, 1, "second line")));
    EXPECT_EQ(
        db.location_bytes,
        database::ToBytes(database::NewLocationRecord(1, 1, 1, "Boston, Suffolk, Massachusetts")) +
            database::ToBytes(database::NewLocationRecord(2, 2, 2, "Boston")) +
            database::ToBytes(database::NewLocationRecord(3, 1, 6, "Rome, Italy")));
    // A key is ten characters: five from the last word of the name and five from the first, in
    // capitals and filled with blanks. The keys stand in the order of the person numbers, not of
    // the alphabet, as SIR comes before JONES.
    EXPECT_EQ(db.index_bytes, "SIR  JOHN JONESMARY SMITH_____");

    // The complete screen is compared, so a change of one blank or empty line fails here. Of the
    // progress counters just the last value is in the transcript: individual 9 became 3, family 3
    // became 1.
    const std::string transcript = std::string(
                                       "\n"
                                       "\n"
                                       "\n"
                                       "\n"
                                       "Writing to Stemwick NAME file\n"
                                       "\n"
                                       " 9     new num is  3\n"
                                       "\n"
                                       "WRITING NEW MARRIAGE FILE\n"
                                       "\n"
                                       " 3       new number is  1\n"
                                       "\n"
                                       "Copying is complete\n"
                                       "\n"
                                       "Checking new marriage file\n"
                                       "\n"
                                       " 1\n"
                                       "Constructing alpha file - please wait\n") +
                                   IndexLine("John Smith Sir", "SIR  JOHN ") + "\n" +
                                   IndexLine("Mary Jones", "JONESMARY ") + "\n" +
                                   IndexLine("_____ Smith", "SMITH_____") + "\n" + kRebuildEnd +
                                   "\n"
                                   "Report of the import: IN.LOG\n"
                                   "  The import lost nothing.\n";
    EXPECT_EQ(rig.Transcript(), transcript);
    // These are the pauses of a run without complaints, in seconds and in order. Other tests
    // expect the same six with the pauses of their messages put in between, so a change here has
    // to be carried over to them.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{2, 1, 1, 4, 1, 5}));
    EXPECT_EQ(rig.beeps(), 0);
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

// Marriage 2 is written without a wife, so the test covers both sides of the third pass: an old
// marriage that lacks one partner and an imported family, F7, that lacks both.
TEST(Import21, NewNumbersFollowTheOldRecordsAndPlaceholdersFillEveryMarriage) {
    TempDir dir;
    FixtureDatabase old;
    const int husband = old.AddPerson("Old Husband", 'M');
    const int wife = old.AddPerson("Old Wife", 'F');
    const int widower = old.AddPerson("Old Widower", 'M');
    old.AddMarriage(husband, wife);
    // The 0 means that no wife is linked. It is this gap that person 7 fills later.
    old.AddMarriage(widower, 0);
    old.AddPlace(husband, 1, "Old Town");
    old.AddMessage(wife, "an old note");
    old.Write(dir);
    // The snapshot has to be taken after the old database is written and before the import runs,
    // since the import adds to the same files.
    const DatabaseContents before = ReadDatabase(dir);
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",      "0 @I5@ INDI", "1 NAME Adam /First/", "1 FAMC @F7@",
                            "1 FAMS @F2@", "0 @I2@ INDI", "1 NAME Eve /Second/", "1 SEX F",
                            "1 FAMS @F2@", "0 @I9@ INDI", "1 NAME Cain /Third/", "1 SEX M",
                            "1 FAMC @F2@", "1 BIRT",      "2 PLAC Eden",         "0 @F2@ FAM",
                            "1 HUSB @I5@", "1 WIFE @I2@", "1 CHIL @I9@",         "0 @F7@ FAM",
                            "1 CHIL @I5@", "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);

    // The old records stay byte for byte, except the wife that pass 3 gives
    // the old marriage without one.
    ASSERT_EQ(db.persons.size(), 9u);
    // A person record takes 230 bytes, so the first 690 bytes are the three old persons. New
    // records are added behind them.
    EXPECT_EQ(db.person_bytes.substr(0, 3 * 230), before.person_bytes);
    EXPECT_EQ(Bytes(db.marriage(1)), Bytes(before.marriage(1)));
    // Copying the old record and changing one field states the rule exactly: the wife's link may
    // change, and no other byte of the marriage may.
    database::MarriageRecord completed = before.marriage(2);
    completed.Wife = EncodePackedNumber(7);
    EXPECT_EQ(Bytes(db.marriage(2)), Bytes(completed));
    EXPECT_EQ(db.message_bytes, before.message_bytes);
    // The old database has one location of 60 bytes. It must stay in front, because old person 1
    // refers to it by its number.
    EXPECT_EQ(db.location_bytes.substr(0, 60), before.location_bytes);

    // I5, I2, I9 become 4, 5, 6 in the order of the file; F7, named first
    // (by a FAMC), becomes marriage 3 and F2 marriage 4.
    struct Expected {
        int n;
        const char* name;
        char sex;
        int parents;
        int marriage;
    };
    // Adam stays '?' although F2 names him as husband, so the sex is not taken from the family.
    // Placeholders are numbered by marriage, and the husband comes before the wife: 7 completes
    // marriage 2, then 8 and 9 complete marriage 3.
    const Expected expected[] = {
        {4, "Adam First", '?', 3, 4}, {5, "Eve Second", 'F', 0, 4}, {6, "Cain Third", 'M', 4, 0},
        {7, "*Unknown", 'F', 0, 2},   {8, "*Unknown", 'M', 0, 3},   {9, "*Unknown", 'F', 0, 3},
    };
    for (const Expected& e : expected) {
        const database::PersonRecord& p = db.person(e.n);
        EXPECT_EQ(Text(p.Number), std::to_string(e.n));
        EXPECT_EQ(Text(p.Name), e.name) << e.n;
        EXPECT_EQ(p.Sex, e.sex) << e.n;
        EXPECT_EQ(Link(p.ParentsLink), e.parents) << e.n;
        // The links must hold from both sides. Person 8 points to marriage 3 here, and marriage 3
        // names person 8 as its husband further down.
        EXPECT_EQ(Link(p.MarriageLinks[0]), e.marriage) << e.n;
        EXPECT_EQ(Link(p.MarriageLinks[1]), 0) << e.n;
    }
    EXPECT_EQ(db.Place(db.person(6).EventPlace(1)), "Eden");
    // The owner is the new person number, 6, and not the 9 of the GEDCOM file. The location itself
    // is number 2, as the old one keeps number 1.
    EXPECT_EQ(Text(db.location(2).Owner), "6");
    ASSERT_EQ(db.marriages.size(), 4u);
    // F7 has a child but neither HUSB nor WIFE. It is still written because Adam's FAMC line had
    // already given it a number; a family with no number is skipped, as F9 is in
    // FamiliesNobodyNamedAndBrokenReferences.
    EXPECT_EQ(Link(db.marriage(3).Husband), 8);
    EXPECT_EQ(Link(db.marriage(3).Wife), 9);
    EXPECT_EQ(Link(db.marriage(3).Children[0]), 4);
    EXPECT_EQ(Link(db.marriage(4).Husband), 4);
    EXPECT_EQ(Link(db.marriage(4).Wife), 5);
    EXPECT_EQ(Link(db.marriage(4).Children[0]), 6);
    const std::string transcript = rig.Transcript();
    for (const char* line :
         {"Adding person number 7 as a wife\n", "Adding person number 8 as a husband\n",
          "Adding person number 9 as a wife\n"}) {
        EXPECT_TRUE(HasText(transcript, line));
    }
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

// Both limits are passed by exactly one: Henry has nine FAMS lines, and F1 has 25 children, I2 to
// I26. The test so shows the last entry that fits and the first that does not.
TEST(Import21, EightSpousesAndTwentyFourChildrenAtMost) {
    std::vector<std::string> lines = {"0 HEAD", "0 @I1@ INDI", "1 NAME Henry /Eight/", "1 SEX M"};
    for (int f = 1; f <= 9; ++f) {
        lines.push_back("1 FAMS @F" + std::to_string(f) + "@");
    }
    for (int i = 2; i <= 26; ++i) {
        lines.push_back("0 @I" + std::to_string(i) + "@ INDI");
        lines.push_back("1 NAME Child" + std::to_string(i) + " /Eight/");
        lines.push_back("1 FAMC @F1@");
    }
    lines.push_back("0 @F1@ FAM");
    lines.push_back("1 HUSB @I1@");
    for (int i = 2; i <= 26; ++i) {
        lines.push_back("1 CHIL @I" + std::to_string(i) + "@");
    }
    // These eight families name a husband and nobody else, and F1 has no wife either, so all nine
    // need a placeholder.
    for (int f = 2; f <= 9; ++f) {
        lines.push_back("0 @F" + std::to_string(f) + "@ FAM");
        lines.push_back("1 HUSB @I1@");
    }
    lines.push_back("0 TRLR");
    TempDir dir;
    dir.Write("IN.GED", Gedcom(lines));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);

    const database::PersonRecord& henry = db.person(1);
    // The families were numbered in the order of the FAMS lines, so slot k holds marriage k + 1.
    // Slot 7, the last one, holds marriage 8.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Link(henry.MarriageLinks[static_cast<std::size_t>(k)]), k + 1);
    }
    // The ninth family kept its number and was written.
    ASSERT_EQ(db.marriages.size(), 9u);
    // The link goes one way here: marriage 9 names Henry as its husband, while Henry's eight slots
    // have no room to point back. SoundnessProblems, called at the end, accepts this.
    EXPECT_EQ(Link(db.marriage(9).Husband), 1);
    // Slot 0 holds person 2 and slot 23 person 25. Person 26, the 25th child, has no slot in the
    // marriage.
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(Link(db.marriage(1).Children[static_cast<std::size_t>(k)]), k + 2);
    }
    // Every marriage got a placeholder wife, persons 27 to 35.
    ASSERT_EQ(db.persons.size(), 35u);
    // The imported persons take the numbers 1 to 26, so the placeholder for marriage m is person
    // 26 + m.
    for (int m = 1; m <= 9; ++m) {
        EXPECT_EQ(Link(db.marriage(m).Wife), 26 + m);
    }
    const std::string transcript = rig.Transcript();
    EXPECT_NE(transcript.find("\nThis person has over the limit of 8 spouses\n"),
              std::string::npos);
    EXPECT_NE(transcript.find("\nThis person has over the limit of 24 children\n"),
              std::string::npos);
    EXPECT_EQ(rig.beeps(), 2);
    // Against the run without complaints two pauses of 7 are added. The one for the spouses comes
    // while persons are read, before the 2, and the one for the children comes with the marriages,
    // after it.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{7, 2, 7, 1, 1, 4, 1, 5}));
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

// Note lines "1 NOTE <id>1", then "2 CONT" lines, with a "1 NOTE" at the
// given counts.
std::vector<std::string> NoteLines(const std::string& id, int count,
                                   const std::vector<int>& new_notes) {
    // NoteLines("c", 6, {6}) gives "1 NOTE c1", then "2 CONT c2" to "2 CONT c5", then "1 NOTE c6".
    // The number in the text is the count of the line, which lets the tests tell where it ended
    // up.
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        // The first line is a NOTE whatever new_notes holds, since a CONT needs a note to
        // continue.
        bool note = i == 1;
        for (int n : new_notes) {
            note = note || n == i;
        }
        lines.push_back((note ? "1 NOTE " : "2 CONT ") + id + std::to_string(i));
    }
    return lines;
}

// Both ends are included, and lines end in CR LF as in the text files: TextLines("d", 6, 25) is 20
// lines. If first is greater than last, the result is empty.
std::string TextLines(const std::string& id, int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) {
        text += id + std::to_string(i) + "\r\n";
    }
    return text;
}

// A person's first five note lines become messages. The first text file then takes up to 20 lines,
// separators included, and what is left goes to the second. The five persons sit on the edges of
// these ranges.
TEST(Import21, NoteLinesGoToMessagesThenToTwoTextFiles) {
    struct Person {
        const char* id;
        int lines;
        std::vector<int> new_notes;
    };
    // The position in this table decides the person number: "a" is person 1 and "e" is person 5.
    // File names, owners and links below depend on it, so a new case belongs at the end.
    const Person persons[] = {
        {"a", 5, {}},         // five message lines, no file
        {"b", 6, {}},         // the sixth line opens F1N
        {"c", 6, {6}},        // a sixth line that starts a note: a separator first
        {"d", 26, {25}},      // a note starting at line 25 has no separator
        {"e", 26, {24, 26}},  // separators count: line 25 is one
    };
    std::vector<std::string> lines = {"0 HEAD"};
    for (std::size_t i = 0; i < std::size(persons); ++i) {
        lines.push_back("0 @I" + std::to_string(i + 1) + "@ INDI");
        lines.push_back(std::string("1 NAME ") + persons[i].id + " /Notes/");
        for (const std::string& line :
             NoteLines(persons[i].id, persons[i].lines, persons[i].new_notes)) {
            lines.push_back(line);
        }
    }
    lines.push_back("0 TRLR");
    TempDir dir;
    // The text files get a directory of their own that the rig presents as drive B:. That makes it
    // visible that they follow message_dir and do not land beside the database.
    TempDir drive_b;
    dir.Write("IN.GED", Gedcom(lines));
    ConverterRig rig(dir.path(), drive_b.path());
    ImportAnswers answers;
    // The answer becomes part of the data: a message record that stands for a file holds "$$",
    // this directory and the file name, as in "$$B:F1N2.TXT".
    answers.message_dir = "B:";
    ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);

    // The message lines, in the order written, and the links of each person.
    const std::vector<std::string> texts = {
        "a1", "a2", "a3", "a4", "a5",                                  // person 1
        "b1", "b2", "b3", "b4", "b5", "$$B:F1N2.TXT",                  // person 2
        "c1", "c2", "c3", "c4", "c5", "$$B:F1N3.TXT",                  // person 3
        "d1", "d2", "d3", "d4", "d5", "$$B:F1N4.TXT", "$$B:F2N4.TXT",  // person 4
        "e1", "e2", "e3", "e4", "e5", "$$B:F1N5.TXT", "$$B:F2N5.TXT",  // person 5
    };
    // The count is 5 + 6 + 6 + 7 + 7 = 31 messages. It is an ASSERT because the loop below indexes
    // db.messages up to this size.
    ASSERT_EQ(db.messages.size(), texts.size());
    // One owner for each entry of texts, in the same order. The two lists must be changed
    // together.
    const int owners[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3,
                          3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(database::ToBytes(db.messages[i]),
                  database::ToBytes(
                      database::NewMessageLine(static_cast<int>(i) + 1, owners[i], texts[i])));
    }
    // A person has seven slots: five for note lines and two for text files. The numbers run on
    // from person to person, and unused slots are 0, as the last two of person 1 are.
    const std::vector<std::vector<int>> links = {
        {1, 2, 3, 4, 5, 0, 0},        {6, 7, 8, 9, 10, 11, 0},      {12, 13, 14, 15, 16, 17, 0},
        {18, 19, 20, 21, 22, 23, 24}, {25, 26, 27, 28, 29, 30, 31},
    };
    for (int n = 1; n <= 5; ++n) {
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(Link(db.person(n).MessageLinks[static_cast<std::size_t>(k)]),
                      links[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)])
                << "person " << n << " link " << k + 1;
        }
    }
    // Exactly five lines still fit into the messages, so person 1 gets neither a file nor a "$$"
    // message.
    EXPECT_FALSE(drive_b.Exists("F1N1.TXT"));
    EXPECT_EQ(drive_b.Read("F1N2.TXT"), "b6\r\n");
    // The separator is a line of two blanks. It stands before c6 because that line starts a new
    // note, even though it is the first line in the file.
    EXPECT_EQ(drive_b.Read("F1N3.TXT"), "  \r\nc6\r\n");
    EXPECT_EQ(drive_b.Read("F1N4.TXT"), TextLines("d", 6, 25));
    EXPECT_EQ(drive_b.Read("F2N4.TXT"), "d26\r\n");
    EXPECT_EQ(drive_b.Read("F1N5.TXT"), TextLines("e", 6, 23) + "  \r\ne24\r\n");
    EXPECT_EQ(drive_b.Read("F2N5.TXT"), "e25\r\n  \r\ne26\r\n");
    const std::string transcript = rig.Transcript();
    for (const char* name :
         {"B:F1N2.TXT", "B:F1N3.TXT", "B:F1N4.TXT", "B:F2N4.TXT", "B:F1N5.TXT", "B:F2N5.TXT"}) {
        EXPECT_TRUE(
            HasText(transcript, std::string("\nCreating message text file:  ") + name + "\n"))
            << name;
    }
    // The check looks for the text files where the database is, so each of the six counts as one
    // problem here. Any other problem would raise the number above 6.
    EXPECT_EQ(SoundnessProblems(db, dir).size(), 6u);  // the files are on B:, not C:
}

// Repeated and missing sub-lines are mixed in one person: the birth has three dates and two
// places, the christening a date that is too long, the death neither date nor place, and the
// burial a place without a date.
TEST(Import21, EventsTakeDatesAsWrittenAndEachPlaceLineWritesALocation) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "0 @I1@ INDI",
                            "1 NAME Ann /Event/",
                            "1 BIRT",
                            "2 DATE 1 JAN 1900",
                            "2 DATE 4 MAY 1954",
                            "2 PLAC First Place",
                            "2 PLAC Second Place",
                            "2 SOUR a source",
                            "2 DATE 9 SEP 1999",
                            "1 CHRA",
                            "2 DATE ABT 1 FEBRUARY 1955 OR LATER",
                            "1 DEAT Y",
                            "1 BURI",
                            "2 PLAC Churchyard",
                            "1 SEX F",
                            "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    const database::PersonRecord& ann = db.person(1);
    // A second date replaces the first; the event reads past another
    // sub-line, so a date after it is still the event's.
    EXPECT_EQ(std::string(database::View(ann.EventDate(1))), "9 SEP 1999     ");
    // The link moves to the second place, but the first location record has already been written
    // and stays in the file, with nothing in the birth pointing to it.
    EXPECT_EQ(Link(ann.EventPlace(1)), 2);
    EXPECT_EQ(db.Place(ann.EventPlace(1)), "Second Place");
    EXPECT_EQ(Text(db.location(1).Place), "First Place");
    // "1 CHRA" is a christening; the date is cut to 15 characters.
    EXPECT_EQ(std::string(database::View(ann.EventDate(2))), "ABT 1 FEBRUARY ");
    // "1 DEAT Y" has no DATE line below it, and the "Y" is not taken for a date, so event 3 stays
    // blank.
    EXPECT_TRUE(database::IsBlank(ann.EventDate(3)));
    EXPECT_EQ(db.Place(ann.EventPlace(4)), "Churchyard");
    // The slot is kept as text of two characters, filled with a blank, and says which event the
    // place belongs to. Burial is event 4; the place of a marriage uses 6, as the first test
    // shows.
    EXPECT_EQ(std::string(database::View(db.location(3).DateSlot)), "4 ");
    // The line after an event is handled as any other.
    EXPECT_EQ(ann.Sex, 'F');
    // Event 5 has no line in the file. Its blank date and kNoLink show that the events before it
    // did not spill over.
    EXPECT_TRUE(database::IsBlank(ann.EventDate(5)));
    EXPECT_EQ(ann.EventPlace(5), database::kNoLink);
}

// The level has to be read as a number and not by its first character: "10" is deeper than 1, and
// "02" is level two. A line whose first word is not a number, such as "2X" or "X", ends the event.
TEST(Import21, AnEventReadsPastTheLinesOfDeeperLevelsHoweverTheLevelIsWritten) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "0 @I1@ INDI",
                            "1 BIRT",
                            "3 NOTE three levels down",
                            "10 NOTE ten levels down",
                            "02 NOTE level two with a leading zero",
                            "2 DATE 1 JAN 2000",
                            "1 NOTE level one ends the event",
                            "2 DATE 2 FEB 2001",
                            "1 DEAT",
                            "2 DATE 3 MAR 2002",
                            "2X NOTE no level: the event ends",
                            "2 DATE 4 APR 2003",
                            "1 BURI",
                            "X NOTE no digits at all: the event ends",
                            "2 DATE 5 MAY 2004",
                            "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    const database::PersonRecord& person = db.person(1);
    // The date comes after levels 3, 10 and 02 and is still found. "2 FEB 2001" follows a line of
    // level 1, so it belongs to no event; otherwise it would have replaced this date.
    EXPECT_EQ(std::string(database::View(person.EventDate(1))), "1 JAN 2000     ");
    // "2X" ends the death event, so the later "4 APR 2003" does not replace this date.
    EXPECT_EQ(std::string(database::View(person.EventDate(3))), "3 MAR 2002     ");
    // "X" comes before the date of the burial, so the event is over when "5 MAY 2004" is read and
    // the date stays blank.
    EXPECT_TRUE(database::IsBlank(person.EventDate(4)));
}

// Individual 4 is there for the order of the lines: its title comes between two NAME lines, and
// the second name is stored without it.
TEST(Import21, SexNamesChecksAndRepeatedIndividuals) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "0 @I1@ INDI",
                            "1 NAME No /Sex/",
                            "0 @I2@ INDI",
                            "1 NAME Bare /Sex/",
                            "1 SEX",
                            "0 @I3@ INDI",
                            "1 NAME Checked /Person/",
                            "1 CHEC",
                            "1 NAME Not /Read/",
                            "1 SEX M",
                            "0 @I1@ INDI",
                            "1 NAME Second /Record/",
                            "1 SEX F",
                            "0 @I4@ INDI",
                            "1 NAME Long /Name/",
                            "1 TITL Duke",
                            "1 NAME Later /Name/",
                            "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // The file has five INDI records but four different numbers. The second I1 writes over person
    // 1 and does not add a person.
    ASSERT_EQ(db.persons.size(), 4u);
    // The individual I1 met twice keeps its number; the later record wins.
    EXPECT_EQ(Text(db.person(1).Name), "Second Record");
    EXPECT_EQ(db.person(1).Sex, 'F');
    // A bare "1 SEX" stores a blank, unlike the '?' of a person with no SEX line at all.
    EXPECT_EQ(db.person(2).Sex, ' ');
    // "1 CHEC" ends the individual; what follows up to the next record is
    // not read.
    EXPECT_EQ(Text(db.person(3).Name), "Checked Person");
    // The "1 SEX M" comes after "1 CHEC", so the sex keeps the value it has without a SEX line.
    EXPECT_EQ(db.person(3).Sex, '?');
    // A later name loses the title.
    EXPECT_EQ(Text(db.person(4).Name), "Later Name");
}

// References are broken in two ways, with no "@" at all (F1, I2) and with the closing one missing
// (@F2, @I2). F9 is written correctly, but no individual names it.
TEST(Import21, FamiliesNobodyNamedAndBrokenReferences) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "0 @I1@ INDI",
                            "1 NAME Ann /Ref/",
                            "1 FAMS F1",
                            "1 FAMC @F2",
                            "1 FAMS @F3@",
                            "0 @I2@ INDI",
                            "1 NAME Bob /Ref/",
                            "1 SIBL",
                            "2 @I1@",
                            "1 SEX M",
                            "0 @F9@ FAM",
                            "1 HUSB @I1@",
                            "0 @F3@ FAM",
                            "1 HUSB I2",
                            "1 WIFE @I1@",
                            "1 CHIL @I2",
                            "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // The lines without their "@" are not used; only F3 has a number.
    EXPECT_EQ(db.person(1).ParentsLink, database::kNoLink);
    // A rejected line uses up neither a marriage number nor a slot. F3 is the third reference in
    // Ann's record, yet it becomes marriage 1 and stands in her first slot.
    EXPECT_EQ(Link(db.person(1).MarriageLinks[0]), 1);
    EXPECT_EQ(db.person(1).MarriageLinks[1], database::kNoLink);
    // The line after "1 SIBL" goes on through the rules.
    EXPECT_EQ(db.person(2).Sex, 'M');
    // F9 is skipped; F3 lost its husband and child lines, and pass 3 gave it
    // a husband.
    ASSERT_EQ(db.marriages.size(), 1u);
    EXPECT_EQ(Link(db.marriage(1).Wife), 1);
    // The placeholder is person 3, behind Ann and Bob. Bob is not made the husband, because "1
    // HUSB I2" was rejected.
    EXPECT_EQ(Link(db.marriage(1).Husband), 3);
    EXPECT_EQ(db.marriage(1).Children[0], database::kNoLink);
    const std::string transcript = rig.Transcript();
    // A message names the kind of line and then repeats the line as it was read. The blanks before
    // LINE differ between FAMS and the others and are part of the expected text.
    for (const std::string& part : {
             std::string("\nERROR IN   1 FAMS    LINE\n1 FAMS F1\n\n"),
             std::string("\nERROR IN   1 FAMC   LINE\n1 FAMC @F2\n\n"),
             std::string("\nERROR IN   1 HUSB   LINE\n1 HUSB I2\n\n"),
             std::string("\nERROR IN   1 CHIL   LINE\n1 CHIL @I2\n\n"),
             std::string(" 9       new number is  0\n"
                         "\n"
                         "The marriage number is in the GEDCOM file, but the husband and wife "
                         "are not!\n"
                         "The marriage will be ignored.\n"),
         }) {
        EXPECT_TRUE(HasText(transcript, part));
    }
    EXPECT_EQ(rig.beeps(), 1);
    // Each rejected line adds a pause of 2: two before the usual 2 for FAMS and FAMC, two after it
    // for HUSB and CHIL. The 5 between them belongs to F9, whose record comes before F3.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{2, 2, 2, 5, 2, 2, 1, 1, 4, 1, 5}));
}

// "1 SIBL" needs the reference on the line after it. Here a NAME line follows, and unlike a broken
// FAMS or HUSB line, which is reported and passed over, this stops the import.
TEST(Import21, ASiblingLineWithoutAReferenceStopsTheProgram) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /First/", "0 @I2@ INDI",
                                "1 SIBL", "1 NAME Bob /Second/", "0 TRLR"}));
    ConverterRig rig(dir.path());
    // A stopped import also returns Ending::Ended, so the result does not tell success from
    // failure. The transcript and the files have to be checked for that.
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "\nERROR SIBL\n"));
    // Person 1 had been written; the stopped import takes it back out, and
    // no index was built.
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_EQ(db.persons.size(), 0u);
    EXPECT_FALSE(dir.Exists("ALPHFILE.DT4"));
}

// "0 @2@INDI" has no blank before INDI and is not taken as a new individual, and the file ends
// with "0 EOF" instead of "0 TRLR". It is the end line that brings the message about the format.
TEST(Import21, AFileOfThe20DialectStopsAtItsEndLine) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /First/", "0 @2@INDI",
                                "1 NAME Bob /Second/", "0 EOF"}));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    // The counter still stands at individual 1 when the message appears, so the second record was
    // never given a number.
    EXPECT_TRUE(HasText(rig.Transcript(),
                        " 1     new num is  1\n"
                        "\n"
                        "ERROR - Please restart this program and specify that the\n"
                        "GEDCOM file is a 2.0 format file.\n"));
    EXPECT_EQ(rig.beeps(), 2);
    // The 12 seconds of the message, then 3 for the word that the import
    // was undone.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{12, 3}));
    // Ann had been given number 1 before the stop, yet no person is left: the import is undone as
    // a whole, and no index is built.
    EXPECT_EQ(ReadDatabase(dir).persons.size(), 0u);
    EXPECT_FALSE(dir.Exists("ALPHFILE.DT4"));
}

// The third pass and the index work on the whole database and not just on what was imported, so an
// import that brings nobody still changes the old data.
TEST(Import21, AFileWithoutIndividualsStillRunsEveryPass) {
    TempDir dir;
    FixtureDatabase old;
    old.AddPerson("Lone Husband", 'M');
    old.AddMarriage(1, 0);
    old.Write(dir);
    dir.Write("IN.GED", Gedcom({"0 HEAD", "1 SOUR nobody", "0 TRLR"}));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // Pass 3 completed the old marriage, and the index covers both persons.
    ASSERT_EQ(db.persons.size(), 2u);
    EXPECT_EQ(Text(db.person(2).Name), "*Unknown");
    EXPECT_EQ(db.person(2).Sex, 'F');
    EXPECT_EQ(Link(db.marriage(1).Wife), 2);
    // A name of one word serves as both halves of its key, so "*Unknown" becomes "*UNKN" twice.
    // "Lone Husband" gives "HUSBA" and "LONE ".
    EXPECT_EQ(db.index_bytes, "HUSBALONE *UNKN*UNKN");
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

// The three FAMS lines reserve the marriages 1, 2 and 3, but just F2 has a record. A marriage is
// found by its place in the file, so number 1 must exist for number 2 to stand where it belongs.
TEST(Import21, MarriageNumbersThatNoFamilyFilledGetBlankRecords) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "0 @I1@ INDI",
                            "1 NAME Ann /Gap/",
                            "1 SEX F",
                            "1 FAMS @F1@",
                            "1 FAMS @F2@",
                            "1 FAMS @F3@",
                            "0 @F2@ FAM",
                            "1 WIFE @I1@",
                            "0 TRLR",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    ASSERT_EQ(db.marriages.size(), 3u);
    // The blank records carry their own number and nothing else. Ann's links to them are not used
    // to fill in a wife.
    EXPECT_EQ(Bytes(db.marriage(1)), Bytes(database::BlankMarriageRecord(1)));
    EXPECT_EQ(Bytes(db.marriage(3)), Bytes(database::BlankMarriageRecord(3)));
    // Only the marriage that was written gets a placeholder.
    ASSERT_EQ(db.persons.size(), 2u);
    // Ann is person 1, so the placeholder husband is person 2, and the next check makes sure that
    // his link leads back to marriage 2.
    EXPECT_EQ(Link(db.marriage(2).Husband), 2);
    EXPECT_EQ(Link(db.person(2).MarriageLinks[0]), 2);
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

// The other tests hand their answers over in a struct. Here they are typed as keys, so the
// questions, their order and the way the answers reach the import are tested as well.
TEST(Import21, ThroughTheConvertersMenu) {
    TempDir dir;
    // The database goes to a directory of its own while ROYAL.GED stays in the main one, which
    // shows that the two paths are kept apart.
    dir.MakeDir("DATA");
    dir.Write("ROYAL.GED", Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Victoria  /Hanover/",
                                   "1 TITL Queen of England", "1 SEX F", "1 FAMS @F1@",
                                   "0 @F1@ FAM", "1 WIFE @I1@", "0 TRLR"}));
    ConverterRig rig(dir.path());
    // One answer stands on each line, and the empty line is an answer too. A question added to the
    // menu, or taken out of it, shifts all the answers after it.
    ASSERT_EQ(rig.Run("A\nC\nDATA\nROYAL.GED\n\n1\n3\nY\n", RunConverter), Ending::Ended);
    // No key may be left over. Otherwise the program asked fewer questions than the script
    // answers, and a later answer may have gone to the wrong question.
    EXPECT_EQ(rig.keys_left(), 0u);
    const DatabaseContents db = ReadDatabase(dir, "DATA");
    ASSERT_EQ(db.persons.size(), 2u);
    // The two blanks before "/Hanover/" in the file become one in the stored name.
    EXPECT_EQ(Text(db.person(1).Name), "Victoria Hanover");
    // The title goes into the occupation in this run and not behind the name. The field holds 15
    // characters, so the last letter of the 16 in "Queen of England" is cut off.
    EXPECT_EQ(Text(db.person(1).Occupation), "Queen of Englan");
    EXPECT_EQ(Text(db.person(2).Name), "*Unknown");
    EXPECT_EQ(db.index_bytes, "HANOVVICTO*UNKN*UNKN");
    const std::string transcript = rig.Transcript();
    // The four empty lines and the heading are the ones a direct import starts with in the first
    // test, so the text shows the import following straight after the "Y".
    EXPECT_TRUE(HasText(transcript,
                        "Ready to write to Stemwick file?  Y or N Y\n"
                        "\n"
                        "\n"
                        "\n"
                        "\n"
                        "Writing to Stemwick NAME file\n"));
    // These words come at the end of the index rebuild, so finding them shows that the run from
    // the menu got through to its last pass.
    EXPECT_NE(transcript.find("structure is ok.\n"), std::string::npos);
}

}  // namespace
}  // namespace gedcom
