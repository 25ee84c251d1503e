// Loading the database: the counts by rounding, the index in memory, the
// loading lines and the mismatch warning, the macro file, open failures.
#include "boxchart/load_database.h"

#include <gtest/gtest.h>

#include "boxchart/fixtures.h"
#include "options/scripted_host_pc.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"
#include "support/temp_dir.h"

namespace boxchart {
namespace {

using boxchart_test::Keys;
using boxchart_test::Records;

// What a test reads after a load, held by value because the ScriptedHostPc and SwBox it comes from
// end with Load.
struct Loaded {
    DatabaseCounts counts;
    // In the order they were asked for: a load with keys and the mismatch warning gives {1, 1, 6}.
    std::vector<int> pauses;
    std::vector<std::string> screens;  // at each pause
    std::string final_screen;
    NameIndex index;
};

// Loads from `dir` into a cleared screen in colour 7 on 0, so that rows the loading does not touch
// read as blank. The status is checked with EXPECT because ASSERT cannot be used in a function
// that returns a value; the error detail is read only when the check fails.
Loaded Load(const TempDir& dir, const std::string& data_path = "") {
    ScriptedHostPc box(dir.path(), platform::RealHostIo());
    SwBox swbox(box.pc, box.con);
    swbox.editor.data_path = data_path;
    box.con.Colour(7, 0);
    box.con.Clear();
    const platform::Status status = LoadDatabase(swbox);
    EXPECT_TRUE(status.ok()) << status.error().detail;
    return Loaded{swbox.counts, box.clock.pauses(), box.clock.Screens(), box.screen.Text(),
                  swbox.name_index};
}

// Counts rows from 1. The screen must hold at least row - 1 line ends, as a failed find plus 1
// wraps to 0 and the search begins again at the top. A last row without a line end is still
// returned whole, since substr stops at the end of the text.
std::string Row(const std::string& screen, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r)
        start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

const std::string kWarning = "You should run the KINHALL program and reconstruct the alpha index";

// A remainder counts as a record from half a record on: 230100 / 230 = 1000.43 gives 1000 and
// 230120 / 230 = 1000.52 gives 1001. The warning depends on the two counts being different,
// whichever is larger.
TEST(LoadDatabase, CountsEveryFileByRounding) {
    const struct {
        const char* name;
        std::string persons;
        int index;
        int person_count;
        bool warned;
    } cases[] = {
        {"1000 whole records", Records(1000, 230), 1000, 1000, false},
        {"1000 x 230 + 100 bytes counts 1000", Records(1000, 230, 100), 1000, 1000, false},
        {"1000 x 230 + 120 bytes counts 1001", Records(1000, 230, 120), 1001, 1001, false},
        {"an index of 999 for 1000 persons", Records(1000, 230), 999, 1000, true},
        {"an index longer than the person file", Records(3, 230), 4, 3, true},
        {"an empty database", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The four numbers are persons, marriages, messages and locations. The person file is
        // written afterwards, so that the case's own bytes, with any part record, stand in place
        // of the zero persons given here.
        boxchart_test::WriteDatabase(dir, "", {0, 7, 12, 3}, Keys(c.index));
        dir.Write("FAMLFILE.DT4", c.persons);
        const Loaded loaded = Load(dir);
        EXPECT_EQ(loaded.counts.index, c.index);
        EXPECT_EQ(loaded.counts.persons, c.person_count);
        EXPECT_EQ(loaded.counts.marriages, 7);
        EXPECT_EQ(loaded.counts.messages, 12);
        EXPECT_EQ(loaded.counts.locations, 3);
        EXPECT_EQ(loaded.index.count(), c.index) << "the whole index is held";
        const bool warned = loaded.final_screen.find(kWarning) != std::string::npos;
        EXPECT_EQ(warned, c.warned);
        // A pause of 1 follows both the count and "Reading alpha index", and one of 6 follows the
        // warning. An index of 999 for 1000 persons thus gives {1, 1, 6}, an empty database none.
        std::vector<int> pauses;
        if (c.index > 0)
            pauses = {1, 1};
        if (c.warned)
            pauses.push_back(6);
        EXPECT_EQ(loaded.pauses, pauses);
    }
}

// Sets up its own PC instead of calling Load, because old text must be on row 24 after the
// clearing and before the loading. Its 19 characters reach past " 1234  NAMES", so a row that was
// not blanked first would show.
TEST(LoadDatabase, ShowsTheIndexCountThenReadingAlphaIndexBlinking) {
    TempDir dir;
    boxchart_test::WriteDatabase(dir, "", {1234, 0, 0, 0}, Keys(1234));
    ScriptedHostPc box(dir.path(), platform::RealHostIo());
    SwBox swbox(box.pc, box.con);
    box.con.Colour(7, 0);
    box.con.Clear();
    box.con.Locate(24, 59);
    box.con.Print("old text on the row");
    ASSERT_TRUE(LoadDatabase(swbox).ok());
    // Index and persons agree at 1234, so no third pause for a warning comes; the two photos must
    // exist before they are indexed.
    ASSERT_EQ(box.clock.photos.size(), 2u);
    // 20 blanks, then the count in signed-number form and " NAMES       ".
    EXPECT_EQ(Row(box.clock.photos[0].text, 24), std::string(58, ' ') + " 1234  NAMES");
    EXPECT_EQ(Row(box.clock.photos[1].text, 24), std::string(58, ' ') + "Reading alpha index");
    const platform::Page& second = box.clock.photos[1].page;
    // Row 24, column 59 counted from 0 is 23 * 80 + 58; adding 16 to the foreground colour makes
    // it blink.
    EXPECT_EQ(second[23 * 80 + 58].attr, platform::MakeAttribute(7 + 16, 0));
    // "Reading alt key file" in the colours last set: still blinking.
    EXPECT_EQ(box.Row(24), std::string(58, ' ') + "Reading alt key file");
    EXPECT_EQ(box.screen.At(24, 59).attr, platform::MakeAttribute(7 + 16, 0));
}

TEST(LoadDatabase, AnEmptyIndexGoesStraightToTheAltKeyFile) {
    TempDir dir;
    boxchart_test::WriteDatabase(dir, "", {0, 0, 0, 0}, {});
    const Loaded loaded = Load(dir);
    EXPECT_TRUE(loaded.pauses.empty());
    EXPECT_EQ(loaded.final_screen.find("NAMES"), std::string::npos);
    EXPECT_EQ(loaded.final_screen.find("Reading alpha index"), std::string::npos);
    EXPECT_EQ(Row(loaded.final_screen, 24), std::string(58, ' ') + "Reading alt key file");
}

// The loading line stands on row 24, so moving two lines down scrolls it to row 22 and leaves row
// 23 empty above the warning.
TEST(LoadDatabase, TheWarningComesTwoLinesBelowTheLoadingLine) {
    TempDir dir;
    boxchart_test::WriteDatabase(dir, "", {1000, 0, 0, 0}, Keys(999));
    const Loaded loaded = Load(dir);
    // Two pauses belong to the loading lines; the third, at index 2, is the warning's.
    ASSERT_EQ(loaded.screens.size(), 3u);
    const std::string& at_warning = loaded.screens[2];
    EXPECT_EQ(Row(at_warning, 22), std::string(58, ' ') + "Reading alt key file");
    EXPECT_EQ(Row(at_warning, 23), "");
    EXPECT_EQ(Row(at_warning, 24), kWarning);
}

TEST(LoadDatabase, HoldsTheKeysByPersonNumber) {
    TempDir dir;
    boxchart_test::WriteDatabase(dir, "", {3, 0, 0, 0}, {});
    // Written after WriteDatabase, whose index is empty. Keys are 10 bytes: bytes 1 to 10, 11 to
    // 20, and the last five, which are padded with five blanks.
    dir.Write("ALPHFILE.DT4", "SMITHJOHN LEE  MARY xxxxx");  // the last key cut short
    const Loaded loaded = Load(dir);
    ASSERT_EQ(loaded.index.count(), 3);  // 25 bytes: 3.5 next free rounds to 4
    EXPECT_EQ(loaded.index.Entry(1), "SMITHJOHN ");
    EXPECT_EQ(loaded.index.Entry(2), "LEE  MARY ");
    EXPECT_EQ(loaded.index.Entry(3), "xxxxx     ");
}

// One key more than 3 * 6000; reading entry 18001 itself shows that the last key is held, not just
// counted.
TEST(LoadDatabase, HoldsAnIndexLargerThanThreeTimes6000) {
    TempDir dir;
    boxchart_test::WriteDatabase(dir, "", {0, 0, 0, 0}, Keys(18001));
    const Loaded loaded = Load(dir);
    EXPECT_EQ(loaded.index.count(), 18001);
    EXPECT_EQ(loaded.index.Entry(18001), "KEY18001  ");
}

TEST(LoadDatabase, CreatesMissingFilesAndTheMacroFileUnderTheDataPath) {
    TempDir dir;
    dir.MakeDir("Data");
    dir.Write("Data/famlfile.dt4", Records(2, 230));
    const Loaded loaded = Load(dir, "C:\\DATA\\");
    EXPECT_EQ(loaded.counts.persons, 2);
    EXPECT_EQ(loaded.counts.marriages, 0);
    for (const char* name : {"MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"}) {
        EXPECT_EQ(dir.Read(std::string("Data/") + name), "") << name;
    }
    EXPECT_EQ(dir.Read("Data/ALTKEYS.DT4").size(), 1505u);
    EXPECT_TRUE(HasText(loaded.final_screen, kWarning)) << "2 persons, no index";
}

// Load is not used here because it expects success. The fault is read only after ASSERT_FALSE has
// made sure that there is one.
TEST(LoadDatabase, ReportsADatabaseThatCannotBeOpened) {
    TempDir dir;
    ScriptedHostPc box(dir.path(), platform::RealHostIo());
    SwBox swbox(box.pc, box.con);
    swbox.editor.data_path = "C:\\NODIR\\";
    const platform::Status status = LoadDatabase(swbox);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.fault(), platform::Fault::PathNotFound);
    EXPECT_FALSE(swbox.database.has_value());
}

TEST(LoadDatabase, AMacroFileThatCannotBeMadeIsReportedAndLoadingGoesOn) {
    TempDir dir;
    boxchart_test::WriteDatabase(dir, "", {2, 0, 0, 0}, Keys(2));
    FaultyHostIo io;
    io.FailOpen("ALTKEYS", EACCES);
    ScriptedHostPc box(dir.path(), io);
    SwBox swbox(box.pc, box.con);
    // A macro set beforehand shows that the failure empties the macros: text 31 must come back as
    // 40 blanks, not as "OLD<".
    swbox.editor.macros.Set(31, "OLD<");
    ASSERT_TRUE(LoadDatabase(swbox).ok());
    EXPECT_EQ(swbox.counts.persons, 2);
    EXPECT_TRUE(HasText(box.screen.Text(),
                        "ALTKEYS.DT4 cannot be used: the disk or directory is write protected"));
    EXPECT_EQ(swbox.editor.macros.Text(31), std::string(40, ' ')) << "no macros this run";
}

}  // namespace
}  // namespace boxchart
