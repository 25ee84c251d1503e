// The set-up of a conversion: the whole export dialogue, every refusal that
// reaches the stop routine, the overwrite rule of the export's target, and
// the questions of the import.
#include "gedcom/run_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "gedcom/converter.h"
#include "gedcom/converter_program.h"
#include "gedcom_test_rig.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::FixtureDatabase;

// Each test feeds scripted answers to the converter in a fresh temporary directory, then checks
// the transcript, the beeps, the pauses, the unread keys and the files left behind. Most go
// through the whole program; one calls the set-up alone so that it can look at the run it fills
// in. The scripts must follow the order of the questions: direction, explanation screen, data
// path, GEDCOM file name, then those of the chosen direction. The text below closes a transcript
// that ends in the stop routine, which waits for one more Enter.
constexpr const char* kStopped = "\nProgram stopped - no merging done\n\npush enter\n";

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction in the next line is unsigned and would
    // wrap around for a text shorter than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The transcript from the line after the explanation screen's answer.
std::string AfterExplanation(const std::string& transcript) {
    // The typed C is part of the text searched for, so only a run that went on past the screen is
    // cut. Without this line the whole transcript comes back, and a failing comparison then shows
    // all of it.
    const std::string answer_line = "Type C to CONTINUE now or anything else to stop. C\n";
    const std::size_t at = transcript.find(answer_line);
    return at == std::string::npos ? transcript : transcript.substr(at + answer_line.size());
}

// The answers are C for export, C to continue, an empty data path, the file name and Y. The empty
// path makes the database names appear without a directory in front of them.
TEST(ExportSetup, TheWholeDialogueOnAnEmptyDatabase) {
    TempDir dir;
    ConverterRig rig(dir.path());
    EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Ended);
    const std::string expected =
        "\n"
        "\n"
        "\n"
        "Read Stemwick files on drive:  A: B: C: C:\\PATH\\\n"
        "\n"
        "Name of the GEDCOM file:   example  B:SMITH.GED   OUT.GED\n"
        "\n"
        "OPENING OUT.GED\n"
        "\n"
        "OPENING FAMLFILE.DT4\n"
        "OPENING MARRFILE.DT4\n"
        "OPENING MESSFILE.DT4\n"
        "OPENING LOCATEFL.DT4\n"
        "\n"
        "Stemwick files currently contain:\n"
        " 0 people\n"
        " 0 marriages\n"
        " 0 message lines\n"
        " 0 locations\n"
        "\n"
        "This version will copy all names from Stemwick files.  If you wish to\n"
        "copy only some of the names, use the program TRIMSET first.\n"
        "\n"
        "This version creates GEDCOM files in PAF 2.1 format.\n"
        "\n"
        "2.1 Format\n"
        "\n"
        "Ready to create GEDCOM file? (Y or N) Y\n"
        "\n"
        "\n"
        "Transfering names\n"
        "\n"
        "\n"
        "\n"
        "Marriages\n"
        "\n"
        "\n"
        "\n"
        "FINISHED\n";
    EXPECT_EQ(AfterExplanation(rig.Transcript()), expected);
    // The pauses are compared as a list, so their order counts as well as their lengths. All three
    // come after the database files are opened: the refusals below that stop at an opening record
    // none.
    EXPECT_EQ(rig.pauses(), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(rig.beeps(), 0);
    // No key may be left over: a question that was dropped would leave its answer unread.
    EXPECT_EQ(rig.keys_left(), 0u);
    // The missing database files were created empty.
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"}) {
        EXPECT_EQ(dir.Read(name), "") << name;
    }
}

// The counts are printed before the ready question, so answering N is enough to see them and no
// export has to run.
TEST(ExportSetup, CountsShowTheRecordsOfEachFile) {
    TempDir dir;
    FixtureDatabase db;
    const int a = db.AddPerson("Ann Smith", 'F');
    const int b = db.AddPerson("Bob Smith", 'M');
    db.AddPerson("Cid Smith", 'M');
    db.AddMarriage(b, a);
    db.AddMessage(a, "one");
    db.AddMessage(a, "two");
    db.AddPlace(a, 1, "Rome");
    // The directory is written in small letters but typed as C:\DATA, so the test also needs the
    // path to be found whatever its capitals.
    db.Write(dir, "data");
    ConverterRig rig(dir.path());
    // A path typed without a backslash at its end gets one before the file names, as the OPENING
    // lines below show.
    EXPECT_EQ(rig.Run("C\nC\nC:\\DATA\nOUT.GED\nN\n", RunConverter), Ending::Ended);
    const std::string transcript = rig.Transcript();
    EXPECT_TRUE(HasText(transcript,
                        "\nOPENING C:\\DATA\\FAMLFILE.DT4\n"
                        "OPENING C:\\DATA\\MARRFILE.DT4\n"
                        "OPENING C:\\DATA\\MESSFILE.DT4\n"
                        "OPENING C:\\DATA\\LOCATEFL.DT4\n"
                        "\n"
                        "Stemwick files currently contain:\n"
                        " 3 people\n"
                        " 1 marriages\n"
                        " 2 message lines\n"
                        " 1 locations\n"));
}

// One way the set-up can stop, shared by the export and import tests. Only the end of the
// transcript is compared, so the screens before the refusal need not be repeated in each row.
struct Refusal {
    const char* what;
    // The last Enter answers "push enter" of the stop routine. In "C\nC\n\n\n\n" the third line is
    // the empty data path, the fourth the empty file name and the fifth that Enter.
    const char* keys;
    std::string tail;  // the end of the transcript
    int beeps;
    std::vector<int> pauses;
};

// The rows follow the order in which the set-up can fail: the file name, the target, then the
// database files. A person file that fails is named in the message, while a later one brings the
// FILES=12 advice.
TEST(ExportSetup, EveryRefusalReachesTheStopRoutine) {
    const Refusal refusals[] = {
        {"no file name",
         "C\nC\n\n\n\n",
         "Name of the GEDCOM file:   example  B:SMITH.GED\nFILE NAME REQUIRED\n" +
             std::string(kStopped),
         1,
         {3}},
        {"file cannot be opened",
         "C\nC\n\nA:OUT.GED\n\n",
         "\nOPENING A:OUT.GED\n\nError trying to open file: A:OUT.GED\n" + std::string(kStopped),
         0,
         {}},
        {"quit at the overwrite question",
         "C\nC\n\nBIG.GED\nq\n\n",
         "\nOPENING BIG.GED\n\nBIG.GED already exists.\n\n"
         "Do you want to Write over it or Quit? (W or Q) q\n" +
             std::string(kStopped),
         0,
         {}},
        {"person file cannot be opened",
         "C\nC\nA\nOUT.GED\n\n",
         "\nOPENING A:\\FAMLFILE.DT4\n\nError trying to open file: A:\\FAMLFILE.DT4\n" +
             std::string(kStopped),
         0,
         {}},
        {"marriage file cannot be opened",
         "C\nC\nC:\\M\\\nOUT.GED\n\n",
         "\nOPENING C:\\M\\FAMLFILE.DT4\nOPENING C:\\M\\MARRFILE.DT4\n\n"
         "Error - you need the line\n\nFILES=12\n\n"
         "in your CONFIG.SYS file. Then reboot and start again.\n" +
             std::string(kStopped),
         0,
         {}},
        {"location file cannot be opened",
         "C\nC\nL\\\nOUT.GED\n\n",
         "\nOPENING L\\FAMLFILE.DT4\nOPENING L\\MARRFILE.DT4\nOPENING L\\MESSFILE.DT4\n"
         "OPENING L\\LOCATEFL.DT4\n\n"
         "Error - you need the line\n\nFILES=12\n\n"
         "in your CONFIG.SYS file. Then reboot and start again.\n" +
             std::string(kStopped),
         0,
         {}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        TempDir dir;
        // Eleven bytes is the shortest length that brings up the overwrite question, which the row
        // that quits there depends on.
        dir.Write("BIG.GED", std::string(11, 'x'));
        // A directory of that name cannot be opened as a file. In M the person file is created and
        // the second opening fails; in L the first three files open and the fourth fails.
        dir.MakeDir("m/MARRFILE.DT4");  // a directory where the file should be
        dir.MakeDir("l/LOCATEFL.DT4");
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run(refusal.keys, RunConverter), Ending::Ended);
        const std::string transcript = rig.Transcript();
        EXPECT_TRUE(EndsWith(transcript, refusal.tail)) << transcript;
        EXPECT_EQ(rig.beeps(), refusal.beeps);
        EXPECT_EQ(rig.pauses(), refusal.pauses);
        // This also shows that the stop routine took its Enter, since that is the last key of each
        // row.
        EXPECT_EQ(rig.keys_left(), 0u);
        // Quitting at the question must leave the old target as it was, and so must the refusals
        // that never name it.
        EXPECT_EQ(dir.Read("BIG.GED"), std::string(11, 'x'));
    }
}

// The script has no spare Enter, because this ending does not wait for one. The target's OPENING
// step has already passed by then, so the checks below also show that this step leaves no file
// behind.
TEST(ExportSetup, NotReadyEndsAtOnceWithoutTheStopRoutine) {
    for (const char* answer : {"N", "n"}) {
        TempDir dir;
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\n" + std::string(answer) + "\n", RunConverter),
                  Ending::Ended);
        EXPECT_TRUE(EndsWith(rig.Transcript(),
                             "\n2.1 Format\n\nReady to create GEDCOM file? (Y or N) " +
                                 std::string(answer) + "\n\n PROGRAM STOPS - YOU ARE NOT READY\n"))
            << rig.Transcript();
        EXPECT_EQ(rig.keys_left(), 0u);
        // No file is made, not even an empty one.
        EXPECT_FALSE(dir.Exists("OUT.GED"));
        EXPECT_FALSE(dir.Exists("OUT.GED.$$$"));
    }
}

// Four answers give four questions: "x", an empty line and the full word "yes" are all refused,
// and only the single letter y goes on.
TEST(ExportSetup, TheReadyQuestionIsAskedUntilAnswered) {
    TempDir dir;
    ConverterRig rig(dir.path());
    EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nx\n\nyes\ny\n", RunConverter), Ending::Ended);
    const std::string transcript = rig.Transcript();
    EXPECT_TRUE(HasText(transcript,
                        "\nReady to create GEDCOM file? (Y or N) x\n"
                        "\nReady to create GEDCOM file? (Y or N)\n"
                        "\nReady to create GEDCOM file? (Y or N) yes\n"
                        "\nReady to create GEDCOM file? (Y or N) y\n"
                        "\n\nTransfering names\n"));
    EXPECT_TRUE(EndsWith(transcript, "\nFINISHED\n"));
}

// The limit is tried from both sides: 10 bytes bring no question, 11 bring one. With 500 bytes the
// answers "x" and an empty line are refused, so W comes at the third question.
TEST(ExportSetup, TargetsOfTenBytesOrLessAreOverwrittenWithoutAQuestion) {
    struct Case {
        std::size_t length;  // of the existing OUT.GED; 0 with `exists` false: none
        bool exists;
        const char* answers;  // to the W or Q question
        int questions;
    };
    const Case cases[] = {
        {0, false, "", 0},    {0, true, "", 0},     {10, true, "", 0},
        {11, true, "W\n", 1}, {11, true, "w\n", 1}, {500, true, "x\n\nW\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, answers " + c.answers);
        TempDir dir;
        if (c.exists) {
            dir.Write("OUT.GED", std::string(c.length, 'z'));
        }
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run(std::string("C\nC\n\nOUT.GED\n") + c.answers + "Y\n", RunConverter),
                  Ending::Ended);
        const std::string transcript = rig.Transcript();
        std::size_t questions = 0;
        // The text searched for includes the "already exists" line, so that line must be printed
        // again with each repeat of the question. Going on from one place past the last find keeps
        // the loop from counting the same one twice.
        for (std::size_t at = transcript.find(
                 "\nOUT.GED already exists.\n\nDo you want to Write over it or Quit? (W or Q)");
             at != std::string::npos;
             at = transcript.find(
                 "\nOUT.GED already exists.\n\nDo you want to Write over it or Quit? (W or Q)",
                 at + 1)) {
            ++questions;
        }
        EXPECT_EQ(questions, static_cast<std::size_t>(c.questions)) << transcript;
        // The head shows that the old bytes were replaced, and the trailer at the very end shows
        // that none of them remain after the new text.
        EXPECT_EQ(dir.Read("OUT.GED").substr(0, 8), "0 HEAD\r\n");
        EXPECT_TRUE(EndsWith(dir.Read("OUT.GED"), "0 TRLR\r\n"));
    }
}

// The import direction: its set-up runs to the ready question.
struct ImportAnswers {
    std::string keys;  // after "A", "C", the data path and the file name
    GedcomDialect dialect;
    // An index into the list of seven formats, 0 to 6. The question is asked only for the 2.0
    // dialect, so it stays 0 in the 2.1 rows.
    int date_format;
    // The number as typed, rounded to a whole one: 1.5 gives 2. Numbers beyond the three listed
    // choices, such as 9, are kept too; only an answer that is no number, such as "four", is asked
    // again.
    int title_placement;
    const char* message_dir;
    // One beep for each refused answer. In the row with 5, the date question refuses 7, -1, x and
    // an empty line before it takes 6, and the title question refuses "four" before it takes 4.
    int beeps;
};

// At the dialect question an empty line, 1 and 2.1 give 2.1, while 0 and x give 2.0. A fraction is
// rounded: 0.5 goes to 2.0 and 0.6 to 2.1. A single drive letter as text directory gains its
// colon, and a path gains its last backslash.
TEST(ImportSetup, QuestionsFillTheConversionRun) {
    const ImportAnswers cases[] = {
        {"b\n\n1\nY\n", GedcomDialect::Paf21, 0, 1, "b:", 0},
        {"C:\\TXT\n1\n2\nY\n", GedcomDialect::Paf21, 0, 2, "C:\\TXT\\", 0},
        {"B:\n2.1\n3\nY\n", GedcomDialect::Paf21, 0, 3, "B:", 0},
        {"\nx\n2\n9\nY\n", GedcomDialect::Paf20, 2, 9, "", 0},
        {"\n0\n7\n-1\nx\n\n6\nfour\n4\nY\n", GedcomDialect::Paf20, 6, 4, "", 5},
        {"\n0.5\n0\n0\nY\n", GedcomDialect::Paf20, 0, 0, "", 0},
        {"\n0.6\n1.5\nN\n", GedcomDialect::Paf21, 0, 2, "", 0},
        // The directory of the text files may take 18 characters once
        // normalised, so that "$$", it and "F1N12345.TXT" fit the message
        // line; a longer one beeps and the question is asked again.
        {"C:\\STEMWICK\\TEXTS1\nC:\\STEMWICK\\TEXTS\n1\n2\nY\n", GedcomDialect::Paf21, 0, 2,
         "C:\\STEMWICK\\TEXTS\\", 1},
        {"C:\\STEMWICK\\TEXTS1\\\n  C:\\STEMWICK\\TEXTS\\  \n1\n2\nY\n", GedcomDialect::Paf21, 0,
         2, "C:\\STEMWICK\\TEXTS\\", 1},
    };
    for (const ImportAnswers& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDir dir;
        // Twenty bytes is the shortest file the set-up takes as not empty. The contents do not
        // matter here, because the import itself is not run.
        dir.Write("IN.GED", std::string(20, 'g'));
        ConverterRig rig(dir.path());
        ConversionRun run;
        // The set-up is called directly, so the keys begin at the data path; the direction and
        // explanation questions are not asked.
        const Ending ending = rig.Run("\nIN.GED\n" + c.keys, [&](platform::Pc& pc) {
            console::Console console(pc);
            Converter converter(console);
            converter.run.Direction = ConversionDirection::Import;
            // Set beforehand so that the check for false below proves that the set-up clears it.
            converter.run.ExtraNotesWarned = true;
            // The run is copied before the ready question can end the program.
            struct Copy {
                Converter& converter;
                ConversionRun& into;
                // The destructor runs when the set-up returns and also when N ends the program by
                // unwinding the stack, so the row ending in N can be checked too. The object is
                // declared after the converter and is therefore destroyed first, while the run it
                // reads still exists.
                ~Copy() { into = converter.run; }
            } copy{converter, run};
            RunSetup(converter);
        });
        // Y lets the set-up return to its caller; N ends the program inside it.
        EXPECT_EQ(ending, EndsWith(c.keys, "N\n") ? Ending::Ended : Ending::Returned);
        EXPECT_EQ(run.Dialect, c.dialect);
        EXPECT_EQ(run.DateFormat, c.date_format);
        EXPECT_EQ(run.TitlePlacement, c.title_placement);
        EXPECT_EQ(run.MessageFileDir, c.message_dir);
        EXPECT_EQ(run.GedcomFileName, "IN.GED");
        EXPECT_EQ(run.DataPath, "");
        EXPECT_FALSE(run.ExtraNotesWarned);
        EXPECT_EQ(run.NextPerson, 1);
        EXPECT_EQ(rig.beeps(), c.beeps);
        EXPECT_EQ(rig.keys_left(), 0u);
    }
}

// The 2.0 format is chosen because it alone brings the date question. The answer 8 lies outside
// 0-6, so it costs the one beep and the question is repeated before 1 is taken.
TEST(ImportSetup, TheWholeDialogueOfA20FileIntoAnEmptyDatabase) {
    TempDir dir;
    dir.Write("IN.GED", std::string(20, 'g'));
    ConverterRig rig(dir.path());
    EXPECT_EQ(rig.Run("A\nC\n\nIN.GED\nB\n0\n8\n1\n2\ny\n", RunConverter), Ending::Ended);
    const std::string expected =
        "\n"
        "\n"
        "Note: This program only inputs information if there is a\n"
        "      corresponding field in Stemwick.\n"
        "\n"
        "Write to Stemwick files on drive  A: B: C: C:\\PATH\\\n"
        "\n"
        "Name of the GEDCOM file:   example  B:SMITH.GED   IN.GED\n"
        "\n"
        "OPENING IN.GED\n"
        "\n"
        "OPENING FAMLFILE.DT4\n"
        "OPENING MARRFILE.DT4\n"
        "OPENING MESSFILE.DT4\n"
        "OPENING LOCATEFL.DT4\n"
        "\n"
        "Stemwick files currently contain:\n"
        " 0 people\n"
        " 0 marriages\n"
        " 0 message lines\n"
        " 0 locations\n"
        "\n"
        "If a person has over 5 message or note lines, which drive or path do you want\n"
        "the message text file created on?  A: B: C: C:\\PATH\\   B\n"
        "\n"
        "Is the Gedcom file you are reading in 2.0 or 2.1 format?  (0 or 1) 0\n"
        "\n"
        "2.0 Format\n"
        "\n"
        "You may choose to have all dates converted into one of the following formats:\n"
        "That is the way the dates will display and print\n"
        "0 -   05041954\n"
        "1 -   04-MAY-1954\n"
        "2 -   04 MAY 1954\n"
        "3 -   05/04/1954\n"
        "4 -   05-04-1954\n"
        "5 -   MAY-04-1954\n"
        "6 -   MAY 04 1954\n"
        "Choose date format desired  0-6  8\n"
        "Choose date format desired  0-6  1\n"
        "\n"
        "Move the TITLE field to:    1 = before the name\n"
        "                            2 = after the name\n"
        "                            3 = occupation field   2\n"
        "\n"
        "Will read GEDCOM file in PAF version 2.0 format.\n"
        "\n"
        "Ready to write to Stemwick file?  Y or N y\n";
    const std::string transcript = rig.Transcript();
    const std::string after = AfterExplanation(transcript);
    ASSERT_GE(after.size(), expected.size()) << transcript;
    // Only the beginning is compared: after the y the import itself runs and adds its own text.
    EXPECT_EQ(after.substr(0, expected.size()), expected);
    EXPECT_EQ(rig.beeps(), 1);
    // Pause 1 after the note, 1 after the format; then the hand-over.
    ASSERT_GE(rig.pauses().size(), 2u);
    EXPECT_EQ(rig.pauses()[0], 1);
    EXPECT_EQ(rig.pauses()[1], 1);
    // Nothing was added to the database.
    EXPECT_EQ(dir.Read("FAMLFILE.DT4"), "");
    EXPECT_EQ(dir.Read("IN.GED"), std::string(20, 'g'));
}

// One person is enough to change "write to" into "add to". The answer n is part of the expected
// prompt line and ends the program before anything is imported.
TEST(ImportSetup, TheReadyQuestionSaysWhetherTheDatabaseHasPeople) {
    struct Case {
        int persons;
        const char* prompt;
    };
    const Case cases[] = {{0, "Ready to write to Stemwick file?  Y or N n\n"},
                          {1, "Ready to add to Stemwick file?  Y or N n\n"}};
    for (const Case& c : cases) {
        TempDir dir;
        FixtureDatabase db;
        for (int i = 0; i < c.persons; ++i) {
            db.AddPerson("Ann Smith");
        }
        db.Write(dir);
        dir.Write("IN.GED", std::string(25, 'g'));
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run("A\nC\n\nIN.GED\n\n1\n1\nn\n", RunConverter), Ending::Ended);
        EXPECT_TRUE(EndsWith(rig.Transcript(),
                             "\nWill read GEDCOM file in PAF version 2.1 format.\n\n" +
                                 std::string(c.prompt) + "\n PROGRAM STOPS - YOU ARE NOT READY\n"))
            << rig.Transcript();
        // The 2.1 import asks no date format.
        EXPECT_EQ(rig.Transcript().find("Choose date format"), std::string::npos);
    }
}

// The 19-byte file is one byte short of the smallest accepted and is reported as empty. The pause
// of 1 in each row belongs to the note shown before the questions; the missing name adds the pause
// of 3 and the beep, as in the export.
TEST(ImportSetup, RefusalsOfTheImportFile) {
    const Refusal refusals[] = {
        {"19 bytes",
         "A\nC\n\nSHORT.GED\n\n",
         "\nOPENING SHORT.GED\n\nSHORT.GED was empty\n" + std::string(kStopped),
         0,
         {1}},
        {"missing",
         "A\nC\n\nNONE.GED\n\n",
         "\nOPENING NONE.GED\n\nError trying to open file: NONE.GED\n" + std::string(kStopped),
         0,
         {1}},
        {"no name",
         "A\nC\n\n\n\n",
         "B:SMITH.GED\nFILE NAME REQUIRED\n" + std::string(kStopped),
         1,
         {1, 3}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        TempDir dir;
        dir.Write("SHORT.GED", std::string(19, 'g'));
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run(refusal.keys, RunConverter), Ending::Ended);
        EXPECT_TRUE(EndsWith(rig.Transcript(), refusal.tail)) << rig.Transcript();
        EXPECT_EQ(rig.beeps(), refusal.beeps);
        EXPECT_EQ(rig.pauses(), refusal.pauses);
        EXPECT_EQ(rig.keys_left(), 0u);
    }
}

// Through the whole program the Y ends in Ended, where the set-up called alone returns. The three
// lines of the file make 30 bytes, enough to pass the length check, and the two empty answers
// choose no text directory and the 2.1 format.
TEST(ImportSetup, TheReadyAnswerHandsOverToTheImportWhichEndsTheProgram) {
    TempDir dir;
    dir.Write("IN.GED", "0 HEAD\r\n1 CHAR ASCII\r\n0 TRLR\r\n");
    ConverterRig rig(dir.path());
    EXPECT_EQ(rig.Run("A\nC\n\nIN.GED\n\n\n1\nY\n", RunConverter), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "Ready to write to Stemwick file?  Y or N Y\n"));
    EXPECT_EQ(dir.Read("FAMLFILE.DT4"), "");  // the file holds no individuals
    EXPECT_EQ(rig.keys_left(), 0u);
}

}  // namespace
}  // namespace gedcom
