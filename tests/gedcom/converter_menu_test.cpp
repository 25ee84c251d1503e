// The converter's menu and the explanation screens of both directions.
#include "gedcom/converter_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "gedcom/converter_program.h"
#include "gedcom/explanation_screen.h"
#include "gedcom_test_rig.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;

// Checks what the converter shows on screen and how it reacts to typed answers. Each test scripts
// its keys into a ConverterRig over a temporary directory, then looks at how the run ended, the
// screen, the cursor, the beeps and the keys left. RunMenu drives ConverterMenu alone, while the
// explanation screens are reached through RunConverter or called directly. ExpectMenuAt and
// ExpectScreen hold the expected texts against the screen. The menu one takes the number of rows
// the screen has scrolled up, so it also serves after the program has ended.
void ExpectMenuAt(const ConverterRig& rig, int shift) {
    struct Place {
        int row;
        int col;
        std::string text;
    };
    const Place places[] = {
        {1, 21, "    SWGEDCOM Version 1.9 "},
        {3, 3, "A GEDCOM file is a file in a special format which can be read by other "},
        {4, 1, "  genealogy programs.  You can exchange data with other people which use  "},
        {5, 1, "  different computers or different programs."},
        {8, 21, "C - Create a GEDCOM file   (export data)"},
        {9, 21, "A - Add GEDCOM file to Stemwick  (import data)"},
        {10, 21, "S - Stop"},
        {13, 25, "Choose a letter "},
    };
    for (const Place& place : places) {
        // With shift 1 the prompt of row 13 is looked for in row 12, and the title of row 1 lands
        // on row 0, which is off the screen and skipped.
        const int row = place.row - shift;
        if (row < 1) {
            continue;  // scrolled away
        }
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(rig.At(row, place.col, place.text.size()), place.text);
        // The columns left of the text must be blank too, so leftovers beside an indented text are
        // caught. A text at column 1 compares two empty strings.
        EXPECT_EQ(rig.At(row, 1, static_cast<std::size_t>(place.col - 1)),
                  std::string(static_cast<std::size_t>(place.col - 1), ' '));
    }
    // These are the rows from 1 to 13 that hold no text in the table above. A row added to or
    // moved in the table needs the matching change here.
    for (int row : {2, 6, 7, 11, 12}) {
        if (row - shift >= 1) {
            EXPECT_EQ(rig.screen.RowText(row - shift), "") << "row " << row - shift;
        }
    }
}

// `chosen` may be null, and it is written only after ConverterMenu has returned. When the run ends
// inside the menu, the caller's value stays as it was.
Ending RunMenu(ConverterRig& rig, std::string_view keys, ConversionDirection* chosen = nullptr) {
    return rig.Run(keys, [chosen](platform::Pc& pc) {
        console::Console console(pc);
        const ConversionDirection direction = ConverterMenu(console);
        if (chosen) {
            *chosen = direction;
        }
    });
}

TEST(ConverterMenu, ShowsItsTextsAtTheirPlacesAndWaitsAfterThePrompt) {
    TempDir dir;
    ConverterRig rig(dir.path());
    // No keys at all, so the run ends where the menu first waits for input and the screen is seen
    // just as drawn.
    EXPECT_EQ(RunMenu(rig, ""), Ending::InputRanOut);
    ExpectMenuAt(rig, 0);
    EXPECT_EQ(rig.screen.row(), 13);
    // The prompt starts at column 25 and is 16 characters long with its trailing blank, so the
    // cursor waits at 25 + 16 = 41.
    EXPECT_EQ(rig.screen.col(), 41);
    EXPECT_EQ(rig.beeps(), 0);
}

TEST(ConverterMenu, LettersChooseTheDirectionInEitherCase) {
    struct Case {
        const char* keys;
        ConversionDirection direction;
    };
    const Case cases[] = {
        {"C\n", ConversionDirection::Export},   {"c\n", ConversionDirection::Export},
        {" c \n", ConversionDirection::Export}, {"A\n", ConversionDirection::Import},
        {"a\n", ConversionDirection::Import},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDir dir;
        ConverterRig rig(dir.path());
        // Starts as the opposite of the expected direction, so a menu that returned the wrong one,
        // or a value never written, cannot pass by chance.
        ConversionDirection chosen = c.direction == ConversionDirection::Export
                                         ? ConversionDirection::Import
                                         : ConversionDirection::Export;
        EXPECT_EQ(RunMenu(rig, c.keys, &chosen), Ending::Returned);
        EXPECT_EQ(chosen, c.direction);
        EXPECT_EQ(rig.beeps(), 0);
    }
}

TEST(ConverterMenu, AnyOtherAnswerBeepsAndShowsTheMenuAgain) {
    // "CC" and "Stop" show that the whole answer counts and not its first letter. "\n" is the
    // empty answer, which is refused like the others.
    for (const char* keys : {"X\n", "\n", "CC\n", "Stop\n", "1\n"}) {
        SCOPED_TRACE(keys);
        TempDir dir;
        ConverterRig rig(dir.path());
        // The refused answer uses up the keys, so the run ends at the prompt of the second menu,
        // after exactly one beep.
        EXPECT_EQ(RunMenu(rig, keys), Ending::InputRanOut);
        EXPECT_EQ(rig.beeps(), 1);
        // Cleared and drawn anew: the answer is gone from the prompt row.
        ExpectMenuAt(rig, 0);
        // ExpectMenuAt looks no further than the prompt's own text, so the whole row is compared
        // here: an "X" left behind it would show.
        EXPECT_EQ(rig.screen.RowText(13), std::string(24, ' ') + "Choose a letter");
        EXPECT_EQ(rig.screen.RowText(14), "");
    }
}

TEST(ConverterMenu, StopEndsTheProgramFromRow24) {
    for (const char* keys : {"S\n", "s\n"}) {
        SCOPED_TRACE(keys);
        TempDir dir;
        ConverterRig rig(dir.path());
        EXPECT_EQ(RunMenu(rig, keys), Ending::Ended);
        // The empty line printed at row 24 scrolls the screen up by one.
        ExpectMenuAt(rig, 1);
        // 17 columns are the 16 of the prompt and the one letter typed, which stands on the screen
        // in the case it was typed in.
        EXPECT_EQ(rig.At(12, 25, 17), std::string("Choose a letter ") + keys[0]);
        EXPECT_EQ(rig.screen.row(), 24);
        EXPECT_EQ(rig.screen.col(), 1);
        EXPECT_EQ(rig.beeps(), 0);
        // Stopping asks for nothing more: the letter and its Enter are all the keys taken.
        EXPECT_EQ(rig.keys_left(), 0u);
    }
}

// Compared byte for byte with the screen, so the spelling and the blanks inside the lines are part
// of the expectation. Element 0 is row 1, and the 24 lines put the question in row 24.
const char* const kExportScreen[] = {
    "                       CREATE A GEDCOM FILE",
    "This program can create a Gedcom file which can be read by PAF or any other",
    "program which is compatable with PAF 2.1 Gedcom files.  Some programs which",
    "read Gedcom files, expect the date to be in Type 1 or Type 2 format.  Read ",
    "DOC file about date types, and Appendix about KINUTIL which converts dates.",
    "",
    "         The default parameters are as follows:",
    "   - in Stemwick -      - in Gedcom file -",
    "",
    "   Birth information        >   Birth information",
    "   Date after birth         >   Christened information",
    "   Death information        >   Death information",
    "   Date after death         >   Buried information",
    "   Fifth date               >   not copied",
    "   Ref (below fifth date)   >   Ref Num",
    "   Occupation (last field)  >   Occupation",
    "",
    "   Marriage information     >   Marriage information",
    "   Date after marriage      >   not copied",
    "",
    "   Message lines (7)        >   Notes",
    "   Text files ($$)          >   Notes",
    "",
    "Type C to CONTINUE now or anything else to stop. ",
};

// One line shorter than the export text: the question is in row 23, and row 24 must stay empty.
const char* const kImportScreen[] = {
    "This program will move data from a GEDCOM file to STEMWICK data files.",
    "",
    "This version will read a GEDCOM file created in PAF version 2.0 or 2.1 format.",
    "",
    "There will be a set of STEMWICK files which will get added to,",
    "and a GEDCOM formated file, which is the file being read.",
    "As people are read from the GEDCOM file and added to the STEMWICK set,",
    "they will have new numbers assigned.  If the STEMWICK files are ",
    "currently empty, then the numbering will start with 1.",
    "  ",
    "IT IS POSSIBLE TO MESS UP YOUR EXISTING FILES IF ANYTHING GOES WRONG ",
    "WITH THIS PROGRAM.  (Hardware, software, or disks full, etc.)",
    "",
    "THEREFORE:",
    "",
    "BE SURE TO HAVE BACKUP COPIES OF ALL EXISTING STEMWICK DATA FILES",
    "BEFORE PROCEEDING",
    "",
    "Everyone from the GEDCOM file will be added, and linked together.",
    "If you are adding to existing data files, use the ADD routine in KINHALL to ",
    "link to the previously existing data (using F8 or the peoples' numbers).  ",
    "",
    "Type C to CONTINUE now or anything else to stop. ",
};

// N comes from the array itself, so each screen is checked for its own length. Listed rows are
// compared over all 80 columns, padded with blanks; the rows below them must be empty, which also
// shows that nothing of the menu is left there.
template <std::size_t N>
void ExpectScreen(const ConverterRig& rig, const char* const (&lines)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(rig.screen.RowBytes(row), gedcom_test::Padded(lines[i], 80)) << "row " << row;
    }
    for (int row = static_cast<int>(N) + 1; row <= platform::kRows; ++row) {
        EXPECT_EQ(rig.screen.RowText(row), "") << "row " << row;
    }
}

TEST(ExplanationScreen, ExportAndImportTextsFromRow1) {
    {
        TempDir dir;
        ConverterRig rig(dir.path());
        // The keys answer the menu only, so the run stops at the question of the explanation
        // screen with its text still in view.
        EXPECT_EQ(rig.Run("C\n", RunConverter), Ending::InputRanOut);
        ExpectScreen(rig, kExportScreen);
        EXPECT_EQ(rig.screen.row(), 24);
        // The question is 49 characters long with its trailing blank, which leaves the cursor at
        // column 50.
        EXPECT_EQ(rig.screen.col(), 50);
    }
    {
        TempDir dir;
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run("A\n", RunConverter), Ending::InputRanOut);
        ExpectScreen(rig, kImportScreen);
        EXPECT_EQ(rig.screen.row(), 23);
    }
}

TEST(ExplanationScreen, OnlyCContinues) {
    struct Case {
        const char* answer;
        bool continues;
    };
    // "CONTINUE" starts with the right letter and still stops the program, as does an empty
    // answer.
    const Case cases[] = {{"C", true}, {"c", true}, {"", false}, {"x", false}, {"CONTINUE", false}};
    for (ConversionDirection direction :
         {ConversionDirection::Export, ConversionDirection::Import}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
            TempDir dir;
            ConverterRig rig(dir.path());
            // The first Enter closes the answer. The second is there for the "push enter" that
            // follows a stop, and it tells the two outcomes apart by whether it is used.
            const Ending ending = rig.Run(std::string(c.answer) + "\n\n", [&](platform::Pc& pc) {
                console::Console console(pc);
                ExplanationScreen(console, direction);
            });
            if (c.continues) {
                EXPECT_EQ(ending, Ending::Returned);
                // Continuing takes the answer and its Enter only, so the second Enter is still
                // waiting.
                EXPECT_EQ(rig.keys_left(), 1u);
            } else {
                EXPECT_EQ(ending, Ending::Ended);
                const std::string transcript = rig.Transcript();
                // The transcript drops trailing blanks: "stop. " and no answer is "stop.".
                const std::string answered = *c.answer ? std::string("stop. ") + c.answer : "stop.";
                // The same closing words are expected in both directions, for the export too, and
                // they must follow the answer directly.
                EXPECT_TRUE(
                    HasText(transcript,
                            answered + "\n\nProgram stopped - no merging done\n\npush enter\n"));
                EXPECT_EQ(rig.keys_left(), 0u);
            }
        }
    }
}

}  // namespace
}  // namespace gedcom
