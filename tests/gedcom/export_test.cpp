// The export: the small example byte for byte, the rules for persons,
// marriages and notes, a damaged database, and a disk that fills up.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "gedcom/converter_program.h"
#include "gedcom/export_gedcom.h"
#include "gedcom_test_rig.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::FixtureDatabase;
using gedcom_test::Padded;

// Lines joined with CR LF, as the file holds them.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Every line gets its own ending, the last one too, so two results of this function can be
        // joined end to end, as the tests do with Header(...) + Lines(...). An empty list gives an
        // empty string.
        text += line;
        text += "\r\n";
    }
    return text;
}

// The five lines that open each expected file. `date` must already be in the written form, such as
// "05 MAY 1994", and `file` is the name as the program records it, which may differ in case and
// blanks from what was typed.
std::string Header(const std::string& date, const std::string& file) {
    return Lines(
        {"0 HEAD", "1 SOUR Stemwick 4.3", "1 DEST PAF", "1 DATE " + date, "1 FILE " + file});
}

// A GEDCOM text with its lines on separate rows for a readable failure.
std::string Readable(const std::string& gedcom) {
    std::string text;
    for (char c : gedcom) {
        // Only the carriage return is made visible. The line feed stays as it is and breaks the
        // row, so a line with a missing or doubled CR stands out in the failure message.
        if (c == '\r') {
            text += "<CR>";
        } else {
            text += c;
        }
    }
    return text;
}

// Runs the whole program: export of the database in C:, to `file`.
std::string Export(const TempDir& dir, ConverterRig& rig, const std::string& file,
                   const std::string& host_name) {
    // The keys are the whole dialogue in order: two lines with C, an empty line, the file name,
    // and the Y that answers "Ready to create GEDCOM file?". A prompt added to or dropped from the
    // program shifts the answers after it.
    EXPECT_EQ(rig.Run("C\nC\n\n" + file + "\nY\n", RunConverter), Ending::Ended);
    // All keys must be used up. A program that ends early, before it has asked everything, is
    // caught here even if it left a file behind.
    EXPECT_EQ(rig.keys_left(), 0u);
    // `host_name` is the path below the test directory, not the typed name: "B:SMITH.GED" is read
    // back from "b/SMITH.GED".
    return dir.Read(host_name);
}

TEST(Export, TheSmallExampleByteForByte) {
    TempDir dir;
    dir.MakeDir("b");
    FixtureDatabase db;
    // Persons are numbered from 1 in the order they are added, and the number becomes the record's
    // label: John is @I1@ and Mary @I2@.
    const int john = db.AddPerson("John Henry Smith", 'M');
    const int mary = db.AddPerson("Mary Jones", 'F');
    // Event 1 of a person is the birth, written under BIRT. Event 1 of a marriage record, set
    // below, is the wedding, written under MARR.
    database::SetText(db.person(john).EventDate(1), "04 MAY 1954");
    db.AddPlace(john, 1, "Rome, Italy");
    db.AddMessage(john, "first message line");
    db.AddMessage(john, "second message line");
    const int m = db.AddMarriage(john, mary);
    database::SetText(db.marriage(m).EventDate(1), "12 JUN 1975");
    db.Write(dir);

    // The second path stands for drive B:, which is why the directory "b" is made first. The typed
    // B: decides where the file lands and is also kept in the FILE line of the header.
    ConverterRig rig(dir.path(), dir / "b");
    // The date is given as month, day, year, while the header writes day, month name, year: {12,
    // 21, 1993} becomes 21 DEC 1993.
    rig.clock.SetToday(platform::Date{12, 21, 1993});
    const std::string written = Export(dir, rig, "B:SMITH.GED", "b/SMITH.GED");
    // Places and message lines are written at their full field width, blanks included: "Rome,
    // Italy" is 11 characters plus 29 blanks, 40 in all, and "first message line" is 18 plus 60,
    // 78 in all. A name without a middle part keeps two blanks before the surname, as in "Mary
    // /Jones/".
    const std::string expected = Lines({
        "0 HEAD",
        "1 SOUR Stemwick 4.3",
        "1 DEST PAF",
        "1 DATE 21 DEC 1993",
        "1 FILE B:SMITH.GED",
        "0 @I1@ INDI",
        "1 NAME John Henry /Smith/",
        "1 SEX M",
        "1 BIRT",
        "2 DATE 04 MAY 1954",
        "2 PLAC Rome, Italy" + std::string(29, ' '),
        "1 NOTE first message line" + std::string(60, ' '),
        "2 CONT second message line" + std::string(59, ' '),
        "1 FAMS @F1@",
        "0 @I2@ INDI",
        "1 NAME Mary  /Jones/",
        "1 SEX F",
        "1 FAMS @F1@",
        "0 @F1@ FAM",
        "1 HUSB @I1@",
        "1 WIFE @I2@",
        "1 MARR",
        "2 DATE 12 JUN 1975",
        "0 TRLR",
    });
    EXPECT_EQ(written, expected) << Readable(written);

    // Progress: each person overwrites the one before on one line.
    const std::string transcript = rig.Transcript();
    // Only the last state of the progress line is in the transcript, so person 2 appears and
    // person 1 does not. The marriage count ends at 1 in the same way.
    const std::string progress =
        "Ready to create GEDCOM file? (Y or N) Y\n\n\nTransfering names\n\n 2 Mary Jones\n\n"
        "Marriages\n\n 1\n\nFINISHED\n";
    // Only the tail of the transcript is compared, as the dialogue before it is not the matter
    // here. The std::min keeps the start position from wrapping below zero when the transcript is
    // shorter than the expected tail, so that case fails as a plain mismatch and not with an
    // exception from substr.
    EXPECT_EQ(transcript.substr(transcript.size() - std::min(transcript.size(), progress.size())),
              progress)
        << transcript;
    // The database is only read.
    EXPECT_EQ(dir.Read("FAMLFILE.DT4"), FixtureDatabase::Bytes(db.persons));
    EXPECT_EQ(dir.Read("MARRFILE.DT4"), FixtureDatabase::Bytes(db.marriages));
}

TEST(Export, AnEmptyDatabaseGivesTheHeaderAndTheTrailer) {
    TempDir dir;
    ConverterRig rig(dir.path());
    // A day below ten is written with two digits, 05 MAY 1994.
    rig.clock.SetToday(platform::Date{5, 5, 1994});
    // The name is typed with leading blanks and in lower case. Both the file on disk and the FILE
    // line must carry it trimmed and in capitals.
    EXPECT_EQ(Export(dir, rig, "  out.ged", "OUT.GED"),
              Header("05 MAY 1994", "OUT.GED") + Lines({"0 TRLR"}));
}

// One database that exercises the rules of persons, marriages and notes.
FixtureDatabase RulesDatabase() {
    FixtureDatabase db;
    // The numbers at the ends of these lines are record numbers. Persons 2, 4 and 6 are left out
    // of the export but keep their numbers, so the written labels run 1, 3, 5, 7 with gaps. From
    // this name "Jr." is split off into a TITL line.
    const int john = db.AddPerson("John Smith Jr.", 'M');  // 1
    const int unused = db.AddPerson("Not used");           // 2
    const int mary = db.AddPerson("Mary Brown", 'F');      // 3
    const int unknown = db.AddPerson("*Unknown", 'M');     // 4
    // A single word is taken as the given name and leaves the surname empty, "Tom  //". The sex
    // character is copied as it stands, so '?' comes out as "1 SEX ?".
    const int tom = db.AddPerson("Tom", '?');              // 5
    const int empty = db.AddPerson("");                    // 6
    const int ann = db.AddPerson("Ann Lee", 'F');          // 7

    database::PersonRecord& j = db.person(john);
    db.AddPlace(john, 1, "Boston");  // a birth with only a place
    database::SetText(j.EventDate(2), "1 JAN 1901");
    database::SetText(j.EventDate(3), "3 MAR 1970");
    db.AddPlace(john, 3, "Salem, Mass.");
    database::SetText(j.EventDate(5), "1950");  // the fifth date is not written
    db.AddPlace(john, 5, "Nowhere");
    database::SetText(j.RefNumber, "R-17");
    database::SetText(j.Occupation, "Farmer");
    // These five links cover each way a note can end. The blank line and the included file both
    // break the chain, so the line after each begins with NOTE again and not with CONT.
    db.AddMessage(john, "note one");
    db.AddMessage(john, "");  // a blank line starts a new note
    db.AddMessage(john, "note two");
    // A message line that starts with $$ names a text file whose lines take its place. The test
    // writes that file in lower case as f1n1.txt, so the lookup must find it whatever the case of
    // its name.
    db.AddMessage(john, "$$F1N1.TXT");
    db.AddMessage(john, "after file");

    // Mary's birth has no date and its place number leads nowhere, so the whole event is dropped,
    // the BIRT line included.
    db.person(mary).EventPlace(1) = database::EncodePackedNumber(77);  // past the end

    db.AddMessage(tom, "first");
    // Unlike a file that is found, a missing one does not break the note: "second" is expected as
    // a CONT of "first".
    db.AddMessage(tom, "$$MISSING.TXT");
    db.AddMessage(tom, "second");
    // A person's marriage links are not checked against the size of the marriage file, so this one
    // still yields "1 FAMS @F50@" although only six marriages exist.
    db.person(tom).MarriageLinks[0] = database::EncodePackedNumber(50);

    const int m1 = db.AddMarriage(john, mary);
    database::SetText(db.marriage(m1).EventDate(1), "5 JUN 1925");
    db.AddPlace(m1, 1, "Salem", true);
    database::SetText(db.marriage(m1).EventDate(2), "1930");  // not written
    db.AddPlace(m1, 2, "Later", true);
    // Of the four children only Tom gets a CHIL line. The other two persons are an empty and a
    // "Not used" record, which the export treats as no person.
    db.AddChild(m1, tom);
    db.AddChild(m1, empty);
    db.AddChild(m1, unused);
    db.marriage(m1).Children[3] = database::EncodePackedNumber(99);  // past the end

    // John's record does not list marriage 2: it is left out, while Ann's
    // FAMS to it is written.
    const int m2 = db.AddMarriage(john, ann, false);
    // The link is set by hand because the marriage was added without entering it in the persons'
    // records. The next marriage of Ann then goes into the slot after it, and her lines read FAMS
    // @F2@, FAMS @F3@, while no record @F2@ is written.
    db.person(ann).MarriageLinks[0] = database::EncodePackedNumber(m2);
    // A placeholder husband passes the check but gets no HUSB line.
    db.AddMarriage(unknown, ann);
    // No husband: written without the check.
    db.AddMarriage(0, mary);
    // A husband past the end of the person file, and one that is no link.
    const int m5 = db.AddMarriage(0, 0);
    // The marriage is added with no spouses and only its husband link is changed afterwards, so no
    // person's record lists it. Neither this one nor the next appears in the output, whereas
    // marriage 4, with a plain 0 as husband, does.
    db.marriage(m5).Husband = database::EncodePackedNumber(99);
    const int m6 = db.AddMarriage(0, 0);
    db.marriage(m6).Husband = database::PackedNumber{'\0', '\0'};
    return db;
}

TEST(Export, TheRulesOfPersonsMarriagesAndNotes) {
    TempDir dir;
    RulesDatabase().Write(dir);
    // The line of three blanks splits the file into two notes. The blanks after "file line two"
    // are dropped, and lines from a text file are not padded to 78 as message lines are.
    dir.Write("f1n1.txt", "file line one\r\n   \r\nfile line two  \r\nfile line three\r\n");
    ConverterRig rig(dir.path());
    rig.clock.SetToday(platform::Date{6, 15, 1994});
    const std::string written = Export(dir, rig, "out.ged", "OUT.GED");
    const std::string expected =
        Header("15 JUN 1994", "OUT.GED") + Lines({
                                               "0 @I1@ INDI",
                                               "1 NAME John  /Smith/",
                                               "1 TITL Jr.",
                                               "1 SEX M",
                                               "1 OCCU Farmer",
                                               "1 BIRT",
                                               "2 PLAC " + Padded("Boston", 40),
                                               "1 CHR",
                                               "2 DATE 1 JAN 1901",
                                               "1 DEAT",
                                               "2 DATE 3 MAR 1970",
                                               "2 PLAC " + Padded("Salem, Mass.", 40),
                                               "1 REFN " + Padded("R-17", 15),
                                               "1 NOTE " + Padded("note one", 78),
                                               "1 NOTE " + Padded("note two", 78),
                                               "1 NOTE file line one",
                                               "1 NOTE file line two",
                                               "2 CONT file line three",
                                               "1 NOTE " + Padded("after file", 78),
                                               "1 FAMS @F1@",
                                               "0 @I3@ INDI",
                                               "1 NAME Mary  /Brown/",
                                               "1 SEX F",
                                               "1 FAMS @F1@",
                                               "1 FAMS @F4@",
                                               "0 @I5@ INDI",
                                               "1 NAME Tom  //",
                                               "1 SEX ?",
                                               "1 NOTE " + Padded("first", 78),
                                               "2 CONT " + Padded("second", 78),
                                               "1 FAMS @F50@",
                                               "1 FAMC @F1@",
                                               "0 @I7@ INDI",
                                               "1 NAME Ann  /Lee/",
                                               "1 SEX F",
                                               "1 FAMS @F2@",
                                               "1 FAMS @F3@",
                                               "0 @F1@ FAM",
                                               "1 HUSB @I1@",
                                               "1 WIFE @I3@",
                                               "1 CHIL @I5@",
                                               "1 MARR",
                                               "2 DATE 5 JUN 1925",
                                               "2 PLAC " + Padded("Salem", 40),
                                               "0 @F3@ FAM",
                                               "1 WIFE @I7@",
                                               "0 @F4@ FAM",
                                               "1 WIFE @I3@",
                                               "0 TRLR",
                                           });
    EXPECT_EQ(written, expected) << Readable(written);

    // The missing text file is reported and skipped.
    const std::string transcript = rig.Transcript();
    EXPECT_TRUE(HasText(transcript, "\nError trying to open textfile called: MISSING.TXT\n"));
    // One beep only: the text file of John is found without a sound, and the missing one of Tom
    // gives the beep. The pauses are compared as a whole list, so an extra, lost or reordered
    // pause fails too.
    EXPECT_EQ(rig.beeps(), 1);
    EXPECT_EQ(rig.pauses(), (std::vector<int>{2, 1, 3, 1}));
}

// Persons with every slot of their record filled at its widest: a title,
// four dated events with places of 40 characters, an occupation, a
// reference, seven note lines of 78 characters, eight marriages and
// parents. Each person's lines are put together at once in the writer's
// room; three hundred of them run past the point where the writer writes
// its buffer out, and every line comes out whole, in order.
TEST(Export, PersonsWithEverySlotFilledComeOutWhole) {
    // With eight marriages each, the 300 persons bring 2400 marriage records, so the family part
    // of the file is large as well.
    constexpr int kPersons = 300;
    constexpr int kMarriagesEach = 8;
    static const char* const kTags[] = {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI"};
    // Both texts fill their field exactly as long as the number has one digit: 5 + 1 + 34 is 40
    // characters for a place, and 5 + 1 + 72 is 78 for a note line. They therefore come out with
    // no padding, and the expected lines can use them directly.
    const auto place = [](int k) { return "Town " + std::to_string(k) + std::string(34, 'x'); };
    const auto note = [](int i) { return "Note " + std::to_string(i) + std::string(72, 'n'); };
    FixtureDatabase db;
    for (int p = 1; p <= kPersons; ++p) {
        // The sums below rest on person numbers equal to the loop counter, so a mismatch stops the
        // test at once. The comma in the name does not appear in the output: the title line is "1
        // TITL Sr".
        ASSERT_EQ(db.AddPerson("Ann Marie Gray, Sr", 'M'), p);
        database::PersonRecord& person = db.person(p);
        database::SetText(person.Occupation, "Master builder of bridges");
        // Fifteen characters, the full width at which a REFN line is written.
        database::SetText(person.RefNumber, "REF-0000-123456");
        for (int k = 1; k <= 4; ++k) {
            database::SetText(db.person(p).EventDate(k), "ABT 12 DEC 1890");
            db.AddPlace(p, k, place(k));
        }
        for (int i = 1; i <= 7; ++i) {
            db.AddMessage(p, note(i));
        }
        for (int i = 1; i <= kMarriagesEach; ++i) {
            // With no wife, each marriage is listed by this person alone. Person p holds marriages
            // 8(p - 1) + 1 to 8p, so person 2 has 9 to 16.
            db.AddMarriage(p, 0);
        }
        // Person 1 has no forerunner. Person 2 becomes a child of marriage 8 * 0 + 1 = 1, and
        // person 3 of marriage 8 * 1 + 1 = 9.
        if (p > 1) {
            // A child of its forerunner's first marriage.
            db.AddChild(kMarriagesEach * (p - 2) + 1, p);
        }
    }
    TempDir dir;
    db.Write(dir);
    ConverterRig rig(dir.path());
    rig.clock.SetToday(platform::Date{6, 15, 1994});
    const std::string written = Export(dir, rig, "out.ged", "OUT.GED");

    // The expected lines are built from the same numbering in the order of the file: all persons
    // first, then all marriages, then the trailer.
    std::vector<std::string> lines;
    for (int p = 1; p <= kPersons; ++p) {
        const std::vector<std::string> start = {
            "0 @I" + std::to_string(p) + "@ INDI", "1 NAME Ann Marie /Gray/", "1 TITL Sr",
            "1 SEX M", "1 OCCU Master builder of bridges"};
        lines.insert(lines.end(), start.begin(), start.end());
        for (int k = 1; k <= 4; ++k) {
            lines.push_back(kTags[k - 1]);
            lines.push_back("2 DATE ABT 12 DEC 1890");
            lines.push_back("2 PLAC " + place(k));
        }
        lines.push_back("1 REFN REF-0000-123456");
        for (int i = 1; i <= 7; ++i) {
            // None of the seven lines is blank, so they form one note: the first carries NOTE and
            // the other six CONT.
            lines.push_back((i == 1 ? "1 NOTE " : "2 CONT ") + note(i));
        }
        for (int i = 1; i <= kMarriagesEach; ++i) {
            lines.push_back("1 FAMS @F" + std::to_string(kMarriagesEach * (p - 1) + i) + "@");
        }
        if (p > 1) {
            lines.push_back("1 FAMC @F" + std::to_string(kMarriagesEach * (p - 2) + 1) + "@");
        }
    }
    for (int m = 1; m <= kPersons * kMarriagesEach; ++m) {
        // The reverse of the numbering above: marriages 1 to 8 give husband 1, as (8 - 1) / 8 + 1
        // is 1, and marriage 9 gives husband 2.
        const int husband = (m - 1) / kMarriagesEach + 1;
        lines.push_back("0 @F" + std::to_string(m) + "@ FAM");
        lines.push_back("1 HUSB @I" + std::to_string(husband) + "@");
        // Only the first marriage of each husband has a child, and the last person has no
        // successor to be that child. For m = 9 the remainder is 0 and the husband is 2, so the
        // child is person 3. With no date or place there is no MARR line.
        if ((m - 1) % kMarriagesEach == 0 && husband < kPersons) {
            lines.push_back("1 CHIL @I" + std::to_string(husband + 1) + "@");
        }
    }
    lines.push_back("0 TRLR");
    const std::string expected = Header("15 JUN 1994", "OUT.GED") + Lines(lines);
    // Guards the purpose of the test: if the text no longer passed the flush point, the comparison
    // below could succeed without the buffer having been written out midway.
    ASSERT_GT(written.size(), platform::TextWriter::kFlushAt);
    EXPECT_EQ(written.size(), expected.size());
    // Position of the first byte that differs. The form of std::mismatch with both ends stops at
    // the shorter text, so the position is at most the length of either one and the substr calls
    // below stay in range, giving an empty excerpt at the end.
    const auto differs = static_cast<std::size_t>(
        std::mismatch(written.begin(), written.end(), expected.begin(), expected.end()).first -
        written.begin());
    // Compared as a truth value so that a failure prints 120 bytes from the first difference, not
    // both texts in full.
    EXPECT_TRUE(written == expected)
        << "from byte " << differs << ":\n"
        << Readable(written.substr(differs, 120)) << "\ninstead of\n"
        << Readable(expected.substr(differs, 120));
}

TEST(Export, ValidPersons) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name is no person when it is blank or equals one of the markers "Not used" and "*Unknown"
    // in any mix of case. The whole name must match: one more letter, a leading blank or a missing
    // inner blank makes it a person again.
    const Case cases[] = {
        {"John Smith", true}, {"", false},         {"Not used", false}, {"NOT USED", false},
        {"not used", false},  {"Not usedx", true}, {"*Unknown", false}, {"*UNKNOWN", false},
        {"*Unknownx", true},  {"Notused", true},   {" ", false},        {"?", true},
        // Each first character a marker begins with, and a blank first.
        {"Nancy Lee", true},  {"nOT usED", false}, {"*", true},         {"*unknown", false},
        {" John", true},      {" Not used", true}, {"N", true},         {"n", true},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that no letters of a longer name before it can remain
        // in the field.
        database::PersonRecord person = database::BlankPersonRecord(1);
        database::SetText(person.Name, c.name);
        EXPECT_EQ(IsValidPerson(person), c.valid) << "\"" << c.name << "\"";
    }
}

TEST(Export, ADamagedDatabaseExportsWhatItsRecordsHold) {
    TempDir dir;
    FixtureDatabase db;
    const int ann = db.AddPerson("Ann Gray", 'F');
    const int bo = db.AddPerson("Bo Gray", 'M');
    const int cy = db.AddPerson("Cy Gray", 'M');
    database::PersonRecord& a = db.person(ann);
    a.EventPlace(1) = database::EncodePackedNumber(500);  // past the location file
    database::SetText(a.EventDate(3), "1900");
    // Location 1 is the Oslo record written below, the only one in that file. The death therefore
    // has its place, while the birth, with no date and a place past the end, is left out.
    a.EventPlace(3) = database::EncodePackedNumber(1);
    a.MessageLinks[0] = database::EncodePackedNumber(300);       // past the message file
    a.MessageLinks[1] = database::PackedNumber{'\xff', '\xff'};  // wraps negative
    // The two bad links before this one are passed over and do not end the list, so the line
    // "kept" is still written as a note.
    a.MessageLinks[2] = database::EncodePackedNumber(1);
    a.MarriageLinks[0] = database::EncodePackedNumber(1);  // the marriage file is empty
    // The link to the parents is written as it stands, "1 FAMC @F40@", like the marriage link
    // above, though there are no marriages at all.
    a.ParentsLink = database::EncodePackedNumber(40);
    // Two zero bytes are not a link and give no line. The slot after it is still read, hence "1
    // FAMS @F2@" for Bo.
    db.person(bo).MarriageLinks[0] = database::PackedNumber{'\0', '\0'};
    db.person(bo).MarriageLinks[1] = database::EncodePackedNumber(2);
    // Cy is the last record and the one that is cut. Date and reference lie before the cut and
    // come out whole, "Smithy" loses its last letter, and the sex and message links beyond it read
    // as blank, which gives "1 SEX  " and no note.
    database::PersonRecord& c = db.person(cy);
    database::SetText(c.EventDate(1), "1 MAY 1950");
    database::SetText(c.RefNumber, "REF9");
    database::SetText(c.Occupation, "Smithy");
    c.MessageLinks[0] = database::EncodePackedNumber(1);  // lies past the cut
    const std::string persons = FixtureDatabase::Bytes(db.persons);
    // The last person record is cut short after 150 of its 230 bytes, in the
    // middle of `Occupation`.
    dir.Write("FAMLFILE.DT4", persons.substr(0, 2 * 230 + 150));
    dir.Write("MARRFILE.DT4", "");
    // One message line and 30 bytes of a second, too few to count.
    dir.Write("MESSFILE.DT4",
              database::ToBytes(database::NewMessageLine(1, ann, "kept")) + std::string(30, 'm'));
    dir.Write("LOCATEFL.DT4", database::ToBytes(database::NewLocationRecord(1, ann, 3, "Oslo")));

    ConverterRig rig(dir.path());
    rig.clock.SetToday(platform::Date{1, 2, 2003});
    const std::string written = Export(dir, rig, "OUT.GED", "OUT.GED");
    const std::string expected =
        Header("02 JAN 2003", "OUT.GED") + Lines({
                                               "0 @I1@ INDI",
                                               "1 NAME Ann  /Gray/",
                                               "1 SEX F",
                                               "1 DEAT",
                                               "2 DATE 1900",
                                               "2 PLAC " + Padded("Oslo", 40),
                                               "1 NOTE " + Padded("kept", 78),
                                               "1 FAMS @F1@",
                                               "1 FAMC @F40@",
                                               "0 @I2@ INDI",
                                               "1 NAME Bo  /Gray/",
                                               "1 SEX M",
                                               "1 FAMS @F2@",
                                               "0 @I3@ INDI",
                                               "1 NAME Cy  /Gray/",
                                               "1 SEX  ",
                                               "1 OCCU Smith",
                                               "1 BIRT",
                                               "2 DATE 1 MAY 1950",
                                               "1 REFN " + Padded("REF9", 15),
                                               "0 TRLR",
                                           });
    EXPECT_EQ(written, expected) << Readable(written);
    // The cut person record counts, with 150 of its 230 bytes present, while the 30 stray bytes in
    // the message file do not add a second line.
    EXPECT_TRUE(
        HasText(rig.Transcript(), " 3 people\n 0 marriages\n 1 message lines\n 1 locations\n"));
}

TEST(Export, AMarriageFileCutShortAndGarbageLinks) {
    TempDir dir;
    FixtureDatabase db;
    const int h = db.AddPerson("Hal Fox", 'M');
    const int w = db.AddPerson("Wyn Fox", 'F');
    const int kid = db.AddPerson("Kit Fox", 'F');
    const int m = db.AddMarriage(h, w);
    db.AddChild(m, kid);
    // Slots 1 and 2 give no line, yet slot 3 after them is still read. It names Hal, who is
    // written as a child as well as the husband: a child only has to be a valid person, and how he
    // is related is not checked.
    db.marriage(m).Children[1] = database::PackedNumber{'\xfe', '\x01'};  // negative
    db.marriage(m).Children[2] = database::PackedNumber{'\0', '\0'};
    db.marriage(m).Children[3] = database::PackedNumber{' ', '!'};  // 1: Hal again
    db.Write(dir);
    // 60 of 98 bytes: counted; the cut falls inside `Children` 7.
    const std::string marriage = FixtureDatabase::Bytes(db.marriages);
    // This replaces the whole file just written by db.Write. The links in use lie before the cut,
    // so husband, wife and children are expected as if the record were complete.
    dir.Write("MARRFILE.DT4", marriage.substr(0, 60));
    ConverterRig rig(dir.path());
    rig.clock.SetToday(platform::Date{1, 2, 2003});
    const std::string written = Export(dir, rig, "OUT.GED", "OUT.GED");
    const std::string expected = Header("02 JAN 2003", "OUT.GED") + Lines({
                                                                        "0 @I1@ INDI",
                                                                        "1 NAME Hal  /Fox/",
                                                                        "1 SEX M",
                                                                        "1 FAMS @F1@",
                                                                        "0 @I2@ INDI",
                                                                        "1 NAME Wyn  /Fox/",
                                                                        "1 SEX F",
                                                                        "1 FAMS @F1@",
                                                                        "0 @I3@ INDI",
                                                                        "1 NAME Kit  /Fox/",
                                                                        "1 SEX F",
                                                                        "1 FAMC @F1@",
                                                                        "0 @F1@ FAM",
                                                                        "1 HUSB @I1@",
                                                                        "1 WIFE @I2@",
                                                                        "1 CHIL @I3@",
                                                                        "1 CHIL @I1@",
                                                                        "0 TRLR",
                                                                    });
    EXPECT_EQ(written, expected) << Readable(written);
}

// Events that share their places, and a place record that is blank: each
// use of a place writes it whole, and a blank place is no place, so that
// an event with no date and a blank place is left out.
TEST(Export, SharedAndBlankPlaces) {
    TempDir dir;
    FixtureDatabase db;
    const int ann = db.AddPerson("Ann Lund", 'F');
    const int bo = db.AddPerson("Bo Lund", 'M');
    const int m = db.AddMarriage(bo, ann);
    // AddPlace returns the number of the new location record. The later lines store that number in
    // other events, so that several events point at one record.
    const int bergen = db.AddPlace(ann, 1, "Bergen");
    // Ann's death has this blank place and no date, so no DEAT is written for her. Bo's death uses
    // the same place with a date and keeps its DEAT and DATE lines without a PLAC.
    const int blank = db.AddPlace(ann, 3, "");
    const int oslo = db.AddPlace(bo, 2, "Oslo");
    database::PersonRecord& a = db.person(ann);
    database::SetText(a.EventDate(4), "1950");
    a.EventPlace(4) = database::EncodePackedNumber(bergen);
    database::PersonRecord& b = db.person(bo);
    database::SetText(b.EventDate(1), "2 MAY 1890");
    b.EventPlace(1) = database::EncodePackedNumber(bergen);
    database::SetText(b.EventDate(3), "1960");
    b.EventPlace(3) = database::EncodePackedNumber(blank);
    // Bo's burial has a place but no date, which is enough for the event to be written.
    b.EventPlace(4) = database::EncodePackedNumber(oslo);
    database::SetText(db.marriage(m).EventDate(1), "3 JUN 1915");
    // Marriages take their places from the same numbering as persons, so the number from Ann's
    // birth gives Bergen here too.
    db.marriage(m).EventPlace(1) = database::EncodePackedNumber(bergen);
    db.Write(dir);
    ConverterRig rig(dir.path());
    rig.clock.SetToday(platform::Date{1, 2, 2003});
    const std::string written = Export(dir, rig, "OUT.GED", "OUT.GED");
    const std::string expected =
        Header("02 JAN 2003", "OUT.GED") + Lines({
                                               "0 @I1@ INDI",
                                               "1 NAME Ann  /Lund/",
                                               "1 SEX F",
                                               "1 BIRT",
                                               "2 PLAC " + Padded("Bergen", 40),
                                               "1 BURI",
                                               "2 DATE 1950",
                                               "2 PLAC " + Padded("Bergen", 40),
                                               "1 FAMS @F1@",
                                               "0 @I2@ INDI",
                                               "1 NAME Bo  /Lund/",
                                               "1 SEX M",
                                               "1 BIRT",
                                               "2 DATE 2 MAY 1890",
                                               "2 PLAC " + Padded("Bergen", 40),
                                               "1 CHR",
                                               "2 PLAC " + Padded("Oslo", 40),
                                               "1 DEAT",
                                               "2 DATE 1960",
                                               "1 BURI",
                                               "2 PLAC " + Padded("Oslo", 40),
                                               "1 FAMS @F1@",
                                               "0 @F1@ FAM",
                                               "1 HUSB @I2@",
                                               "1 WIFE @I1@",
                                               "1 MARR",
                                               "2 DATE 3 JUN 1915",
                                               "2 PLAC " + Padded("Bergen", 40),
                                               "0 TRLR",
                                           });
    EXPECT_EQ(written, expected) << Readable(written);
}

// A host whose disk fills up once `room` bytes have gone into GEDCOM files.
class FillingDisk : public platform::HostIo {
public:
    // With a room of zero the first write to a GEDCOM file already fails.
    explicit FillingDisk(long room) : room_(room) {}

    int Open(const std::string& path, int flags, mode_t mode) override {
        // The real file is opened whatever its name. Only the later writes are treated
        // differently, so creating the file succeeds even on a full disk.
        const int fd = real_.Open(path, flags, mode);
        if (fd >= 0) {
            // The GEDCOM file, or the scratch file that becomes it.
            gedcom_[fd] = path.find(".GED") != std::string::npos;
        }
        return fd;
    }
    int Close(int fd) override { return real_.Close(fd); }
    long PRead(int fd, void* b, std::size_t n, off_t o) override {
        return real_.PRead(fd, b, n, o);
    }
    long PWrite(int fd, const void* b, std::size_t n, off_t o) override {
        // Positioned writes to a GEDCOM file fail whatever room is left, as only Write keeps count
        // of the bytes. The database files go through to the real disk.
        return gedcom_[fd] ? -ENOSPC : real_.PWrite(fd, b, n, o);
    }
    long Read(int fd, void* b, std::size_t n) override { return real_.Read(fd, b, n); }
    long Write(int fd, const void* b, std::size_t n) override {
        if (!gedcom_[fd]) {
            return real_.Write(fd, b, n);
        }
        // Errors are returned as negative errno values, the way the caller gets them from the
        // host, and not through errno.
        if (room_ <= 0) {
            return -ENOSPC;
        }
        // The write that crosses the limit is cut short, as on a real disk: with room for 1000
        // bytes, a write of 1500 returns 1000 and the next one gets -ENOSPC. The caller must
        // notice the short count to go on with the rest.
        const long taken =
            real_.Write(fd, b, std::min<std::size_t>(n, static_cast<std::size_t>(room_)));
        // A negative result is an error code, and subtracting it would enlarge the room.
        if (taken > 0) {
            room_ -= taken;
        }
        return taken;
    }
    int FStat(int fd, struct stat* info) override { return real_.FStat(fd, info); }
    int Stat(const std::string& path, struct stat* info) override { return real_.Stat(path, info); }
    int Unlink(const std::string& path) override { return real_.Unlink(path); }
    int Rename(const std::string& from, const std::string& to) override {
        return real_.Rename(from, to);
    }
    int FSync(int fd) override { return real_.FSync(fd); }
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
        return real_.ListDirectory(path, names);
    }

private:
    platform::HostIo& real_ = platform::RealHostIo();
    long room_;
    // Tells for each descriptor whether it belongs to a GEDCOM file. Close leaves the entry in
    // place, which does no harm because the system reuses descriptor numbers and Open sets the
    // entry anew. A descriptor not seen before reads as false.
    std::map<int, bool> gedcom_;
};

TEST(Export, AFullDiskEndsTheExportWithAMessage) {
    // No room at all, and two sizes at which part of the file is written first. Even the largest
    // is too small: each of the 400 notes takes 7 + 78 + 2 = 87 bytes, 34800 together, before any
    // other line.
    for (long room : {0L, 1000L, 20000L}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        TempDir dir;
        FixtureDatabase db;
        for (int i = 0; i < 400; ++i) {
            const int p = db.AddPerson("Person Number" + std::to_string(i), 'M');
            db.AddMessage(p, "a note that takes room in the GEDCOM file");
        }
        db.Write(dir);
        // Made anew for each size, since writing uses up the room, and declared before the rig
        // that is given it, so that it is destroyed after the rig.
        FillingDisk disk(room);
        ConverterRig rig(dir.path(), "", disk);
        // The program must still end in the normal way after the failed write. The keys are those
        // of Export, which is not used here because no file is expected to read back.
        EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Ended);
        const std::string transcript = rig.Transcript();
        EXPECT_TRUE(HasText(transcript,
                            "\nError trying to write file: OUT.GED\n"
                            "The GEDCOM file is not complete.\n"));
        EXPECT_EQ(transcript.find("FINISHED"), std::string::npos);
        // Neither the part written nor an empty file is left.
        EXPECT_FALSE(dir.Exists("OUT.GED"));
        // The scratch name must be gone too, or each failed export would leave its partial text on
        // the disk.
        EXPECT_FALSE(dir.Exists("OUT.GED.$$$"));
        EXPECT_EQ(dir.Read("FAMLFILE.DT4"), FixtureDatabase::Bytes(db.persons));
        EXPECT_EQ(dir.Read("MESSFILE.DT4"), FixtureDatabase::Bytes(db.messages));
    }
}

}  // namespace
}  // namespace gedcom
