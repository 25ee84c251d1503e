// The 2.0 import on hand-written files of that dialect: a family with its
// sibling chain and converted dates byte for byte with its screen, "2 OTHE"
// lines, chains that loop or run past 24 children, the seven note lines,
// references of both forms, the refusals that stop the program and a file
// of the other dialect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_record.h"
#include "import_test_rig.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using database::EncodePackedNumber;
using database::SetText;
using namespace import_test;

// Sets just the answers in which these tests differ; the rest keep the defaults of ImportAnswers,
// and a test that needs another one changes the returned copy, as the note test does with
// message_dir.
ImportAnswers Answers20(int date_format, const std::string& file = "IN.GED") {
    ImportAnswers answers;
    answers.dialect = GedcomDialect::Paf20;
    answers.date_format = date_format;
    answers.gedcom_file = file;
    return answers;
}

std::string Fixture(const std::string& name) {
    return TestDataFile("gedcom20/" + name);
}

// Builds a line as the index rebuild shows it: the name padded to 40 columns, two blanks and the
// key, without the blanks at its end. For "SMITH     " the line therefore ends after 40 + 2 + 5 =
// 47 characters, although the key itself has ten.
std::string IndexLine(const std::string& name, const std::string& key) {
    std::string line = Padded(name, 40) + "  " + key;
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Lists the children's numbers in stored order and leaves out the empty entries, so a test can
// compare a short list instead of all the entries of the record. A number stored twice stays
// twice, which the test of the long chain relies on.
std::vector<int> ChildLinks(const database::MarriageRecord& marriage) {
    std::vector<int> children;
    for (const database::PackedNumber& link : marriage.Children) {
        if (link != database::kNoLink) {
            children.push_back(database::DecodePackedNumber(link));
        }
    }
    return children;
}

TEST(Import20, AFamilyWithItsSiblingChainRecordByRecordWithTheWholeScreen) {
    TempDir dir;
    dir.Write("FAMILY.GED", Fixture("family.ged"));
    ConverterRig rig(dir.path());
    // Date form 2 writes the day, the month's name and the year; the test after this one reads the
    // same file in two other forms.
    ASSERT_EQ(RunImport(rig, Answers20(2, "FAMILY.GED")), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);

    // The expected records start as blank ones and get just the fields the file should fill. As
    // whole records are compared below, a field that the import sets without cause fails the test
    // as surely as a missing one.
    database::PersonRecord john = database::BlankPersonRecord(1);
    SetText(john.Name, "John Smith");
    john.Sex = 'M';
    // The qualifier stays in front of the converted date, and the day has two digits.
    SetText(john.EventDate(1), "ABT 04 MAY 1954");
    john.EventPlace(1) = EncodePackedNumber(1);
    john.MarriageLinks[0] = EncodePackedNumber(1);
    SetText(john.RefNumber, "12345");
    john.MessageLinks[0] = EncodePackedNumber(1);
    john.MessageLinks[1] = EncodePackedNumber(2);
    database::PersonRecord mary = database::BlankPersonRecord(2);
    SetText(mary.Name, "Mary Jones");
    mary.Sex = 'F';
    // A date with just a year keeps its columns: 00 stands in for the day and three underscores
    // for the month.
    SetText(mary.EventDate(3), "00 ___ 2001");
    mary.MarriageLinks[0] = EncodePackedNumber(1);
    database::PersonRecord first = database::BlankPersonRecord(3);
    // Six blanks stand before the surname, where the other names have a given name. They must be
    // kept, and the index key still starts with the surname.
    SetText(first.Name, "      Smith");
    first.ParentsLink = EncodePackedNumber(1);
    database::PersonRecord anne = database::BlankPersonRecord(4);
    SetText(anne.Name, "Anne Smith");
    anne.Sex = 'F';
    anne.ParentsLink = EncodePackedNumber(1);
    database::PersonRecord carl = database::BlankPersonRecord(5);
    SetText(carl.Name, "Carl Smith");
    SetText(carl.EventDate(2), "01 JAN 1960");
    carl.ParentsLink = EncodePackedNumber(1);
    database::MarriageRecord marriage = database::BlankMarriageRecord(1);
    marriage.Husband = EncodePackedNumber(1);
    marriage.Wife = EncodePackedNumber(2);
    // The child named, then its chain, each in front: Carl, Anne, the first.
    marriage.Children[0] = EncodePackedNumber(5);
    // The list is built from the front: the first child goes in, then Anne before her or him, then
    // Carl before both, which gives 5, 4, 3.
    marriage.Children[1] = EncodePackedNumber(4);
    marriage.Children[2] = EncodePackedNumber(3);
    SetText(marriage.EventDate(1), "12 JUN 1975");
    marriage.EventPlace(1) = EncodePackedNumber(2);

    // The records must lie in the file in order of their numbers, with nothing between or after
    // them, because the files are compared as one string.
    EXPECT_EQ(db.person_bytes, database::ToBytes(john) + database::ToBytes(mary) +
                                   database::ToBytes(first) + database::ToBytes(anne) +
                                   database::ToBytes(carl));
    EXPECT_EQ(db.marriage_bytes, database::ToBytes(marriage));
    EXPECT_EQ(db.message_bytes,
              database::ToBytes(database::NewMessageLine(1, 1, "first note")) +
                  database::ToBytes(database::NewMessageLine(2, 1, "second note")));
    // Leading blanks and a leading comma stay in the 2.0 dialect.
    EXPECT_EQ(db.location_bytes,
              database::ToBytes(database::NewLocationRecord(1, 1, 1, " Boston, Suffolk")) +
                  database::ToBytes(database::NewLocationRecord(2, 1, 6, ", Rome, Italy")));
    // Each key takes ten bytes, up to five of the surname followed by the given name, and blanks
    // fill the rest. The keys stand in the order of the person numbers, not of the alphabet: JONES
    // comes after the first SMITH.
    EXPECT_EQ(db.index_bytes, "SMITHJOHN JONESMARY SMITH     SMITHANNE SMITHCARL ");

    const std::string transcript =
        std::string(
            "\n"
            "\n"
            "\n"
            "\n"
            "WRITING TO NAME FILE\n"
            "\n"
            " 5     new num is  5\n"
            "\n"
            "WRITING NEW MARRIAGE FILE\n"
            "\n"
            " 1       new number is  1\n"
            "\n"
            "Copying is complete\n"
            "\n"
            "Constructing alpha file - please wait\n") +
        IndexLine("John Smith", "SMITHJOHN ") + "\n" + IndexLine("Mary Jones", "JONESMARY ") +
        "\n" + IndexLine("      Smith", "SMITH     ") + "\n" +
        IndexLine("Anne Smith", "SMITHANNE ") + "\n" + IndexLine("Carl Smith", "SMITHCARL ") +
        "\n" +
        "\n"
        "Writing new alpha index to file\n"
        "All done!\n"
        "\n"
        "It would be a good idea to run KINUTIL menu item Q to be sure the file\n"
        "structure is ok.\n"
        "\n"
        "Report of the import: FAMILY.LOG\n"
        "  The import lost nothing.\n";
    // The whole screen is compared, not searched for a few lines, so an extra message or a missing
    // blank line fails here.
    EXPECT_EQ(rig.Transcript(), transcript);
    // The pauses of a run without warnings, in order. Other tests expect this same list with one
    // more entry for a warning, so a change here must be made there as well.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{2, 1, 1, 4, 1, 5}));
    EXPECT_EQ(rig.beeps(), 0);
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

TEST(Import20, DatesInEachForm) {
    // The same file in forms 0 and 5: only the dates differ.
    TempDir dir;
    dir.Write("FAMILY.GED", Fixture("family.ged"));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig, Answers20(0, "FAMILY.GED")), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // Form 0 is month, day and year in digits without separators: 4 May 1954 becomes 05041954. The
    // field is compared in its full width of 15, so the blanks at the end count.
    EXPECT_EQ(std::string(database::View(db.person(1).EventDate(1))), "ABT 05041954   ");
    // With month and day unknown, both become 00 and the year stays in its place: 00, 00, 2001.
    EXPECT_EQ(std::string(database::View(db.person(2).EventDate(3))), "00002001       ");
    EXPECT_EQ(std::string(database::View(db.marriage(1).EventDate(1))), "06121975       ");

    // A second directory and rig are used, because an import into the first one would append to
    // the records already there.
    TempDir dir5;
    dir5.Write("FAMILY.GED", Fixture("family.ged"));
    ConverterRig rig5(dir5.path());
    ASSERT_EQ(RunImport(rig5, Answers20(5, "FAMILY.GED")), Ending::Ended);
    const DatabaseContents db5 = ReadDatabase(dir5);
    // Form 5 with a qualifier fills the field exactly: 4 characters for "ABT " and 11 for the date
    // make 15, with no room for a blank.
    EXPECT_EQ(std::string(database::View(db5.person(1).EventDate(1))), "ABT MAY-04-1954");
    EXPECT_EQ(std::string(database::View(db5.person(5).EventDate(2))), "JAN-01-1960    ");
    EXPECT_EQ(std::string(database::View(db5.marriage(1).EventDate(1))), "JUN-12-1975    ");
}

TEST(Import20, OtherMarriagesOfASpouse) {
    TempDir dir;
    dir.Write("IN.GED", Fixture("other_marriages.ged"));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // Henry had no family of his own; the "2 OTHE" after him adds F11.
    EXPECT_EQ(Link(db.person(1).MarriageLinks[0]), 2);
    EXPECT_EQ(db.person(1).MarriageLinks[1], database::kNoLink);
    // Catherine's "2 OTHE" names F12, which gets number 3 in pass 2.
    EXPECT_EQ(Link(db.person(2).MarriageLinks[0]), 1);
    EXPECT_EQ(Link(db.person(2).MarriageLinks[1]), 3);
    EXPECT_EQ(Link(db.person(3).MarriageLinks[0]), 2);
    ASSERT_EQ(db.marriages.size(), 3u);
    // The links from marriage to spouse are checked apart from those of spouse to marriage above.
    // Henry is the husband in both marriages, though his own list holds just number 2.
    EXPECT_EQ(Link(db.marriage(1).Husband), 1);
    EXPECT_EQ(Link(db.marriage(1).Wife), 2);
    EXPECT_EQ(Link(db.marriage(2).Husband), 1);
    EXPECT_EQ(Link(db.marriage(2).Wife), 3);
    // F12 is not in the file: its number has a blank marriage, and there
    // is no third pass to give it spouses.
    EXPECT_EQ(database::ToBytes(db.marriage(3)),
              database::ToBytes(database::BlankMarriageRecord(3)));
    // The blank marriage adds no person: three came in and three are stored.
    EXPECT_EQ(db.persons.size(), 3u);
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

TEST(Import20, OtherMarriagesBeyondEightLinks) {
    // Both sides of the marriage are tried, since each has its own wording of the message.
    for (const bool husband : {true, false}) {
        std::vector<std::string> lines = {"0 HEAD", "0 @1@INDI", "1 NAME Many /Spouses/"};
        // Families 20 to 27 get the marriage numbers 1 to 8 and fill all eight links of the
        // person, so the family 30 named by "2 OTHE" would need a ninth.
        for (int f = 20; f < 28; ++f) {
            lines.push_back("1 FAMI");
            lines.push_back("2 @" + std::to_string(f) + "@");
        }
        lines.push_back("0 @20@FAMI");
        lines.push_back(husband ? "1 HUSB" : "1 WIFE");
        lines.push_back("2 @1@");
        lines.push_back("2 OTHE @30@");
        lines.push_back("0 EOF");
        TempDir dir;
        dir.Write("IN.GED", Gedcom(lines));
        ConverterRig rig(dir.path());
        ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
        // The message names the other side: a husband has too many wives, and a wife too many
        // husbands.
        const std::string message = husband
                                        ? "\nPERSON NUMBER 1 HAS OVER THE LIMIT OF 8 WIVES\n"
                                        : "\nPERSON NUMBER 1 HAS OVER THE LIMIT OF 8 HUSBANDS\n";
        EXPECT_TRUE(HasText(rig.Transcript(), message));
        // The list of a run without warnings with one 4 added after the first 2: the import tells
        // of the full list, waits and goes on to the end.
        EXPECT_EQ(rig.pauses(), (std::vector<int>{2, 4, 1, 1, 4, 1, 5}));
        const DatabaseContents db = ReadDatabase(dir);
        // The last link still leads to marriage 8, so the family that did not fit has not pushed
        // out an earlier one.
        EXPECT_EQ(Link(db.person(1).MarriageLinks[7]), 8);
        // F30 got no number: marriages 1 to 8 only.
        EXPECT_EQ(db.marriages.size(), 8u);
    }
}

TEST(Import20, SiblingChainsThatLoopOrRunPast24Children) {
    TempDir dir;
    dir.Write("IN.GED", Fixture("sibling_loop.ged"));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    ASSERT_EQ(db.marriages.size(), 1u);
    // The list begins with the end of the chain, as each sibling is put in front. That each number
    // appears once shows that the walk stops when the chain comes back to a child it has passed.
    EXPECT_EQ(ChildLinks(db.marriage(1)), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Link(db.marriage(1).Husband), 4);

    std::vector<std::string> lines = {"0 HEAD"};
    for (int i = 1; i <= 26; ++i) {
        lines.push_back("0 @" + std::to_string(i) + "@INDI");
        lines.push_back("1 NAME Child" + std::to_string(i) + " /Chain/");
        // Child 26 names no sibling and so ends the chain; each of the others names the one after
        // it. With 26 children the chain is two longer than the 24 entries of a marriage.
        if (i < 26) {
            lines.push_back("1 SIBL");
            lines.push_back("2 @" + std::to_string(i + 1) + "@");
        }
        lines.push_back("1 PARE");
        lines.push_back("2 @9@");
    }
    // The second "1 CHIL" names child 25, who is already in the chain, so its walk takes in just
    // 25 and 26.
    for (const char* line : {"0 @9@FAMI", "1 CHIL", "2 @1@", "1 CHIL", "2 @25@", "0 EOF"}) {
        lines.push_back(line);
    }
    TempDir long_dir;
    long_dir.Write("IN.GED", Gedcom(lines));
    ConverterRig long_rig(long_dir.path());
    ASSERT_EQ(RunImport(long_rig, Answers20(0)), Ending::Ended);
    const DatabaseContents long_db = ReadDatabase(long_dir);
    // The first "1 CHIL" fills the list with the last 24 of the chain
    // (26 down to 3); the second starts again at entry 1, which it
    // overwrites before shifting: 26, 25, then 25 down to 4.
    std::vector<int> expected = {26, 25};
    // The list before the second "1 CHIL" is 26, 25, 24 and so on down to 3. Child 25 overwrites
    // the first entry, giving 25, 25, 24 down to 3; then 26 goes in front, everything moves by one
    // and 3 drops off the end. That is why 25 appears twice and the list still has 24 entries.
    for (int c = 25; c >= 4; --c) {
        expected.push_back(c);
    }
    EXPECT_EQ(ChildLinks(long_db.marriage(1)), expected);
}

TEST(Import20, SevenNoteLinesAtMostWithOneWarningPerRun) {
    std::vector<std::string> lines = {"0 HEAD", "0 @1@INDI", "1 NAME Ann /Notes/"};
    for (int i = 1; i <= 9; ++i) {
        // The first person has one NOTE line with eight CONT lines, the second eight NOTE lines,
        // so the limit is tried with both tags.
        lines.push_back((i == 1 ? "1 NOTE a" : "1 CONT a") + std::to_string(i));
    }
    lines.push_back("0 @2@INDI");
    lines.push_back("1 NAME Ben /Notes/");
    for (int i = 1; i <= 8; ++i) {
        lines.push_back("1 NOTE b" + std::to_string(i));
    }
    lines.push_back("0 EOF");
    TempDir dir;
    dir.Write("IN.GED", Gedcom(lines));
    ConverterRig rig(dir.path());
    ImportAnswers answers = Answers20(0);
    answers.message_dir = "B:";
    ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // Seven lines for each of the two persons: the count starts again with the second one.
    ASSERT_EQ(db.messages.size(), 14u);
    for (int k = 0; k < 7; ++k) {
        // The text is reached through the person's link, not by its place in the file, so this
        // checks the order of the links as well as the stored lines.
        EXPECT_EQ(
            Text(db.message(Link(db.person(1).MessageLinks[static_cast<std::size_t>(k)])).Text),
            "a" + std::to_string(k + 1));
        EXPECT_EQ(
            Text(db.message(Link(db.person(2).MessageLinks[static_cast<std::size_t>(k)])).Text),
            "b" + std::to_string(k + 1));
    }
    const std::string transcript = rig.Transcript();
    // The long warning comes with the first line dropped, a8. The short message follows it twice,
    // for a8 and a9.
    EXPECT_TRUE(HasText(transcript,
                        "\nThis version only copies 7 note lines per person.\n"
                        "If you need to copy more, contact Quillmore.\n"
                        "EXTRA NOTE LINES NOT COPIED\n"
                        "EXTRA NOTE LINES NOT COPIED\n"));
    // Counts the short message in the whole transcript. Moving one character past each hit keeps
    // the search from finding the same one again.
    std::size_t extra = 0;
    for (std::size_t at = 0; (at = transcript.find("EXTRA NOTE LINES", at)) != std::string::npos;
         ++at) {
        ++extra;
    }
    // Two lines of the first person and one of the second are left out: 9 - 7 = 2 and 8 - 7 = 1.
    EXPECT_EQ(extra, 3u);
    // Compared with a run without warnings there is a single 8 in front, though three lines were
    // dropped.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{8, 2, 1, 1, 4, 1, 5}));
}

TEST(Import20, ReferencesAreTheTextBetweenTheAtSigns) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",
                            "0 @5@INDI",
                            "1 NAME Five /Plain/",
                            "1 FAMI",
                            "2 @F1@",
                            "0 @I5@INDI",
                            "1 NAME Five /Lettered/",
                            "1 TITL Dr.",
                            "1 PARE",
                            "2 @F1@",
                            "0 @F1@FAMI",
                            "1 HUSB",
                            "2 @5@",
                            "1 CHIL",
                            "2 @I5@",
                            "0 @F2@FAMI",
                            "1 HUSB",
                            "2 @5@",
                            "0 EOF",
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    // "5" and "I5" are two references. If just the digits counted, both records would share one
    // number, and the husband and the child of F1 would be the same person.
    ASSERT_EQ(db.persons.size(), 2u);
    // The TITL line comes after the NAME line in the file, yet its text goes in front of the name.
    EXPECT_EQ(Text(db.person(2).Name), "Dr. Five Lettered");
    EXPECT_EQ(Link(db.marriage(1).Husband), 1);
    EXPECT_EQ(Link(db.marriage(1).Children[0]), 2);
    // F2 does name a husband, but no individual has a "1 FAMI" line for it, so it has no number
    // and gets no record.
    EXPECT_EQ(db.marriages.size(), 1u);
    // The family nobody named is skipped, as in the 2.1 dialect.
    EXPECT_TRUE(HasText(rig.Transcript(),
                        " F2      new number is  0\n\nThe marriage number is in the "
                        "GEDCOM file, but the husband and wife are not!\n"));
}

TEST(Import20, ReferenceLinesWithoutAtSignsStopTheProgram) {
    // The three tags whose reference stands on the next line, each tried with "2 1", which has no
    // "@" at all.
    for (const char* tag : {"FAMI", "PARE", "SIBL"}) {
        TempDir dir;
        dir.Write("IN.GED",
                  Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Ann /First/", "0 @2@INDI",
                          "1 NAME Bob /Second/", std::string("1 ") + tag, "2 1", "0 EOF"}));
        ConverterRig rig(dir.path());
        // The rig reports the same ending for a stop as for a full run, so the message and the
        // undone files must tell them apart.
        ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
        EXPECT_TRUE(HasText(rig.Transcript(), std::string("\nERROR ") + tag + "\n"));
        // Ann was written before the stop; the import is undone.
        EXPECT_EQ(ReadDatabase(dir).persons.size(), 0u) << tag;
        // The index is built after the passes, so a run that stops in the first one must leave no
        // index file behind.
        EXPECT_FALSE(dir.Exists("ALPHFILE.DT4"));
    }
    // Without the closing "@" the line is reported and not used.
    TempDir dir;
    // The SEX line after the bad reference shows whether reading goes on. In the family, the
    // wife's line lacks its closing "@" while the husband's is complete.
    dir.Write("IN.GED",
              Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Ann /First/", "1 FAMI", "2 @7", "1 SEX F",
                      "0 @7@FAMI", "1 WIFE", "2 @1", "1 HUSB", "2 @1@", "0 EOF"}));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_EQ(db.person(1).MarriageLinks[0], database::kNoLink);
    EXPECT_EQ(db.person(1).Sex, 'F');
    // The unusable "2 @7" gave family 7 no number, so the family is passed over, even though its
    // husband line is well formed.
    EXPECT_EQ(db.marriages.size(), 0u);
    // The line itself is shown below the message, so that the user can find it in the file.
    EXPECT_TRUE(HasText(rig.Transcript(), "\nERROR FAMI\n2 @7\n\n"));
}

TEST(Import20, AFileOfThe21DialectStopsAtItsTrailer) {
    TempDir dir;
    // The first individual is in the 2.0 form and the second in the 2.1 form. The import is not
    // stopped by the second one but by "0 TRLR", where a 2.0 file has "0 EOF"; by then Ann has
    // been written and there is something to undo.
    dir.Write("IN.GED", Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Ann /First/", "0 @I2@ INDI",
                                "1 NAME Bob /Second/", "0 TRLR"}));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig, Answers20(0)), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(),
                        "\nERROR - Please restart this program and specify that the\n"
                        "GEDCOM file is a 2.1 format file.\n"));
    EXPECT_EQ(rig.beeps(), 2);
    // The 12 seconds of the message, then 3 for the word that the import
    // was undone: Ann is taken back out.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{12, 3}));
    EXPECT_EQ(ReadDatabase(dir).persons.size(), 0u);
}

}  // namespace
}  // namespace gedcom
