// A file written line by line that replaces an old one: the old file keeps
// its bytes until the commit, whatever fails or stops before it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"
#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Shares no whole line with the new text, so comparing against it tells an untouched file from one
// that was cut short, overwritten or added to.
const std::string kOld = "0 HEAD\r\n1 SOUR the old file\r\n0 TRLR\r\n";

// The lines of a new file: more than one write buffer, so that some are on
// the disk before the commit.
constexpr int kNewLines = 5000;
std::string NewLine(int i) {
    return "1 NOTE line number " + std::to_string(i) + " of the new file";
}
// The exact bytes a committed WriteNew must leave: WriteLine is given no line end and the writer
// adds CR LF, so they are added here. Both loops must keep the same NewLine and the same count.
std::string NewBytes() {
    std::string bytes;
    for (int i = 0; i < kNewLines; ++i)
        bytes += NewLine(i) + "\r\n";
    return bytes;
}

// Goes on writing after a failed line and reports only the writer's status at the end, so a
// failing disk also meets writes that come after the failure.
Status WriteNew(TextWriter& writer) {
    for (int i = 0; i < kNewLines; ++i)
        (void)writer.WriteLine(NewLine(i));
    return writer.status();
}

TEST(Replacement, TheOldFileStaysUntilTheCommitPutsTheNewOneInItsPlace) {
    TempDir c;
    c.Write("OUT.GED", kOld);
    // A mode unlike the usual 0644 of a new file, so that finding it again after the commit shows
    // it was carried over from the old file.
    ASSERT_EQ(::chmod((c / "OUT.GED").c_str(), 0640), 0);
    DosFileSystem files(HostSettings::Defaults(c.path()), RealHostIo());
    auto writer = files.CreateReplacement("out.ged");
    ASSERT_TRUE(writer.ok()) << writer.error().detail;
    ASSERT_TRUE(WriteNew(writer.value()).ok());
    // Checked after every line has been handed over but before the commit: the bytes written so
    // far must be in the scratch file, which is the target's name with .$$$ added.
    EXPECT_EQ(c.Read("OUT.GED"), kOld);
    EXPECT_TRUE(c.Exists("OUT.GED.$$$"));
    ASSERT_TRUE(writer->Commit().ok());
    EXPECT_EQ(c.Read("OUT.GED"), NewBytes());
    EXPECT_FALSE(c.Exists("OUT.GED.$$$"));
    struct stat info {};
    ASSERT_EQ(::stat((c / "OUT.GED").c_str(), &info), 0);
    // The mask drops the file type bits that stat returns in the same field and leaves the
    // permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A missing file is made, in capitals, only by the commit.
    auto fresh = files.CreateReplacement("new.ged");
    ASSERT_TRUE(fresh.ok());
    ASSERT_TRUE(fresh->WriteLine("0 HEAD").ok());
    EXPECT_FALSE(c.Exists("NEW.GED"));
    ASSERT_TRUE(fresh->Commit().ok());
    EXPECT_EQ(c.Read("NEW.GED"), "0 HEAD\r\n");
}

TEST(Replacement, AReplacementNotCommittedLeavesNothingBehind) {
    const struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*stop)(TextWriter&);
    } cases[] = {
        {"abandoned", [](TextWriter& w) { w.Abandon(); }},
        {"closed", [](TextWriter& w) { (void)w.Close(); }},
        {"dropped", [](TextWriter& w) { TextWriter gone = std::move(w); }},
        {"moved over", [](TextWriter& w) { w = TextWriter(); }},
    };
    for (const Case& c : cases) {
        for (const bool old_file : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (old_file ? ", over an old file" : ", no old file"));
            TempDir dir;
            if (old_file)
                dir.Write("OUT.GED", kOld);
            DosFileSystem files(HostSettings::Defaults(dir.path()), RealHostIo());
            auto writer = files.CreateReplacement("OUT.GED");
            ASSERT_TRUE(writer.ok());
            ASSERT_TRUE(WriteNew(writer.value()).ok());
            // "dropped" moves the writer into a local that is destroyed as the lambda returns, and
            // "moved over" assigns an empty writer to it, so the destructor and the move
            // assignment are tried as well as the two calls. The variable itself is still alive
            // during the checks below, so the stop must do the cleaning up, not the end of the
            // scope.
            c.stop(writer.value());
            EXPECT_EQ(dir.Exists("OUT.GED"), old_file);
            if (old_file) {
                EXPECT_EQ(dir.Read("OUT.GED"), kOld);
            }
            EXPECT_FALSE(dir.Exists("OUT.GED.$$$"));
        }
    }
}

TEST(Replacement, AMovedWriterTakesItsScratchFileWithIt) {
    TempDir c;
    c.Write("OUT.GED", kOld);
    DosFileSystem files(HostSettings::Defaults(c.path()), RealHostIo());
    TextWriter kept;
    {
        auto writer = files.CreateReplacement("OUT.GED");
        ASSERT_TRUE(writer.ok());
        kept = std::move(writer.value());
    }  // the moved-from writer goes away here and must not remove the file
    // Writing and committing only after the first writer is destroyed shows that the scratch file
    // now belongs to this one alone.
    ASSERT_TRUE(kept.WriteLine("0 TRLR").ok());
    ASSERT_TRUE(kept.Commit().ok());
    EXPECT_EQ(c.Read("OUT.GED"), "0 TRLR\r\n");
}

TEST(Replacement, AFailingDiskLeavesTheOldFileByteForByte) {
    // The new text comes to 203,890 bytes: 5000 lines of 37 bytes plus 18,890 digits. Room for 0
    // fails the first write, 10 ends inside the first line, 65,536 ends part of the way through,
    // and one byte short lets all but the last byte through.
    const long whole = static_cast<long>(NewBytes().size());
    for (const long room : {0L, 10L, 64L * 1024, whole - 1}) {
        for (const int error : {ENOSPC, EIO}) {
            for (const bool old_file : {true, false}) {
                SCOPED_TRACE("room for " + std::to_string(room) + ", error " +
                             std::to_string(error) + (old_file ? ", old file" : ", no old file"));
                TempDir c;
                if (old_file)
                    c.Write("OUT.GED", kOld);
                FaultyHostIo io;
                io.FailWritesAfter(room, error);
                DosFileSystem files(HostSettings::Defaults(c.path()), io);
                auto writer = files.CreateReplacement("OUT.GED");
                ASSERT_TRUE(writer.ok());
                (void)WriteNew(writer.value());
                // The results of the lines were ignored above, so the commit is the last chance to
                // report the failure, even one that came many lines earlier.
                EXPECT_FALSE(writer->Commit().ok());
                io.Heal();
                EXPECT_EQ(c.Exists("OUT.GED"), old_file);
                if (old_file) {
                    EXPECT_EQ(c.Read("OUT.GED"), kOld);
                }
                // The writer has not been destroyed yet, so the failed commit itself must have
                // removed the scratch file.
                EXPECT_FALSE(c.Exists("OUT.GED.$$$"));
            }
        }
    }
}

TEST(Replacement, AScratchFileLeftByAKilledRunIsMadeAfresh) {
    TempDir c;
    c.Write("OUT.GED", kOld);
    // Longer than the 8 bytes written below, so a scratch file opened without being emptied would
    // leave its tail in the result.
    c.Write("OUT.GED.$$$", "half of an earlier export that was killed, and more bytes");
    c.Write("OTHER.TXT", "someone else's file");
    DosFileSystem files(HostSettings::Defaults(c.path()), RealHostIo());
    auto writer = files.CreateReplacement("OUT.GED");
    ASSERT_TRUE(writer.ok());
    ASSERT_TRUE(writer->WriteLine("0 HEAD").ok());
    ASSERT_TRUE(writer->Commit().ok());
    EXPECT_EQ(c.Read("OUT.GED"), "0 HEAD\r\n");
    EXPECT_FALSE(c.Exists("OUT.GED.$$$"));
    // A link left under the scratch name is removed, not written through.
    ASSERT_EQ(::symlink((c / "OTHER.TXT").c_str(), (c / "OUT.GED.$$$").c_str()), 0);
    auto again = files.CreateReplacement("OUT.GED");
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(again->WriteLine("0 TRLR").ok());
    ASSERT_TRUE(again->Commit().ok());
    EXPECT_EQ(c.Read("OUT.GED"), "0 TRLR\r\n");
    EXPECT_EQ(c.Read("OTHER.TXT"), "someone else's file");
}

TEST(Replacement, ATargetThatCannotBeReplacedIsRefusedBeforeAnythingIsWritten) {
    TempDir c;
    c.MakeDir("FOLDER.GED");
    // Opening a pipe for writing normally blocks until somebody reads it, and nobody does here: a
    // target opened that way to find out what it is would hang the test.
    ASSERT_EQ(::mkfifo((c / "PIPE.GED").c_str(), 0644), 0);
    FaultyHostIo io;
    DosFileSystem files(HostSettings::Defaults(c.path()), io);
    EXPECT_EQ(files.CreateReplacement("FOLDER.GED").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.CreateReplacement("PIPE.GED").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.CreateReplacement("Q:OUT.GED").fault(), Fault::DriveNotReady);
    // Set only after the three refusals above, so that they cannot be owed to it. The EROFS must
    // come out as the same fault as a folder or a pipe in the way.
    io.FailOpen(".$$$", EROFS);  // a read-only directory
    EXPECT_EQ(files.CreateReplacement("OUT.GED").fault(), Fault::AccessDenied);
    EXPECT_FALSE(c.Exists("OUT.GED"));
    EXPECT_FALSE(c.Exists("FOLDER.GED.$$$"));
    EXPECT_FALSE(c.Exists("PIPE.GED.$$$"));
}

}  // namespace
}  // namespace platform
