// Loading and saving FOPTIONS.DT4: the length test, safe replacement, and
// what a disk that cannot be written leaves behind.
#include <gtest/gtest.h>

#include "options/load_options.h"
#include "options/save_options.h"
#include "options/scripted_host_pc.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"
#include "support/temp_dir.h"

namespace options {
namespace {

// Values that differ from the zeros and blanks of a new `OptionsFile`, so that a test can tell a
// loaded setting from an untouched one.
OptionsFile Sample() {
    OptionsFile o;
    o[Setting::FormF] = 3;
    o[Setting::FormB] = 1;
    o[Setting::DataF] = 7;
    o[Setting::Horz] = 196;
    o.SetPathF("C:\\SW\\");
    o.SetCaption(Caption::Othr1, "Baptized:");
    return o;
}

// A missing file or one of the wrong length is no fault: the call succeeds and its value is false.
// One byte too few and one too many mark both edges of the length test.
TEST(LoadOptions, ReadsOnlyAFileOfExactly1122Bytes) {
    const std::string good = EncodeOptionsFile(Sample());
    const struct {
        const char* name;
        std::optional<std::string> file;
        bool loaded;
    } cases[] = {
        {"missing", std::nullopt, false},
        {"empty", std::string(), false},
        {"1121 bytes", good.substr(0, 1121), false},
        {"1123 bytes", good + " ", false},
        {"1122 bytes", good, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // No value means that no file is written at all, whereas the "empty" case does write one,
        // of 0 bytes.
        if (c.file)
            dir.Write("foptions.dt4", *c.file);  // any letter case
        FaultyHostIo io;
        ScriptedHostPc box(dir.path(), io);
        OptionsFile options;
        // 99 is neither the stored 3 nor the initial 0, so it survives only if the call leaves the
        // options alone.
        options[Setting::FormF] = 99;
        auto loaded = LoadOptions(box.files, options);
        ASSERT_TRUE(loaded.ok());
        EXPECT_EQ(loaded.value(), c.loaded);
        EXPECT_EQ(options[Setting::FormF], c.loaded ? 3 : 99) << "nothing read from a wrong length";
        if (c.loaded) {
            EXPECT_EQ(options.PathF, Sample().PathF);
        }
    }
}

// Unlike a missing file, one that exists but cannot be opened comes back as a fault, so a caller
// can tell the two apart.
TEST(LoadOptions, ReportsAFileThatCannotBeRead) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", EncodeOptionsFile(Sample()));
    FaultyHostIo io;
    io.FailOpen("FOPTIONS.DT4", EACCES);
    ScriptedHostPc box(dir.path(), io);
    OptionsFile options;
    auto loaded = LoadOptions(box.files, options);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.fault(), platform::Fault::AccessDenied);
}

// The file counts as 102 lines of 11 bytes, 1122 in all. The Caps Lock state is checked for both
// values of Caplk, so a lock switched on regardless would fail the case for 0.
TEST(SaveOptions, WritesAll102LinesThenAppliesTheCapsLockRule) {
    for (const int caplk : {0, 1}) {
        TempDir dir;
        FaultyHostIo io;
        ScriptedHostPc box(dir.path(), io);
        OptionsFile o = Sample();
        o[Setting::Caplk] = caplk;
        ASSERT_TRUE(SaveOptions(box.files, box.bios, o).ok());
        EXPECT_EQ(dir.Read("FOPTIONS.DT4"), EncodeOptionsFile(o));
        EXPECT_EQ(box.bios.CapsLock(), caplk == 1);
    }
}

// The new text goes to FOPTIONS.$$$ first and takes the real name only once it is complete. The
// two cases stop it at the opening and after 500 of the 1122 bytes, and neither may touch the old
// file.
TEST(SaveOptions, ADiskThatCannotBeWrittenLeavesTheOldFileWhole) {
    const struct {
        const char* name;
        // A plain function pointer: the lambdas in the table capture nothing and get the disk to
        // spoil as their argument.
        void (*fail)(FaultyHostIo&);
        platform::Fault fault;
    } cases[] = {
        {"write protected", [](FaultyHostIo& io) { io.FailOpen("FOPTIONS.$$$", EACCES); },
         platform::Fault::AccessDenied},
        {"disk full half way", [](FaultyHostIo& io) { io.FailWritesAfter(500, ENOSPC); },
         platform::Fault::DiskFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string old_file = EncodeOptionsFile(Sample());
        dir.Write("FOPTIONS.DT4", old_file);
        FaultyHostIo io;
        ScriptedHostPc box(dir.path(), io);
        OptionsFile changed = Sample();
        changed[Setting::FormF] = 5;
        // With Caplk at 1 a successful save would switch Caps Lock on, so the check at the end can
        // tell whether the setting was applied too early.
        changed[Setting::Caplk] = 1;
        c.fail(io);
        const platform::Status saved = SaveOptions(box.files, box.bios, changed);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.fault(), c.fault);
        EXPECT_EQ(dir.Read("FOPTIONS.DT4"), old_file);
        EXPECT_FALSE(dir.Exists("FOPTIONS.$$$")) << "no scratch file left";
        EXPECT_FALSE(box.bios.CapsLock()) << "nothing applied from a file not written";
    }
}

TEST(SaveOptionsOrStop, SaysWhyAndTriesAgainOnR) {
    TempDir dir;
    FaultyHostIo io;
    ScriptedHostPc box(dir.path(), io, "r{Enter}");
    // Only the first open fails. After the r the second attempt finds a working disk, and the call
    // returns normally with the file written.
    io.FailNthOpen(1, ENOSPC);  // the first attempt finds the disk full
    SaveOptionsOrStop(box.con, Sample());
    EXPECT_EQ(dir.Read("FOPTIONS.DT4"), EncodeOptionsFile(Sample()));
    EXPECT_EQ(box.display.beeps(), 1);
    const std::string screen = box.screen.Text();
    EXPECT_TRUE(HasText(screen, "FOPTIONS.DT4 could not be written: the disk is full."));
    EXPECT_TRUE(
        HasText(screen, "Type R and push enter to try again, or just push enter to stop r"));
}

// Giving up leaves the function by the exception `ProgramEnded`, so code placed after a call to
// `SaveOptionsOrStop` runs only when the file was saved.
TEST(SaveOptionsOrStop, StopsTheProgramOnEnterWithTheOldFileKept) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", "old");
    FaultyHostIo io;
    ScriptedHostPc box(dir.path(), io, "{Enter}");
    io.FailOpen("FOPTIONS.$$$", EACCES);
    EXPECT_THROW(SaveOptionsOrStop(box.con, Sample()), platform::ProgramEnded);
    EXPECT_EQ(dir.Read("FOPTIONS.DT4"), "old");
    EXPECT_NE(box.screen.Text().find("the disk or directory is write protected."),
              std::string::npos);
}

}  // namespace
}  // namespace options
