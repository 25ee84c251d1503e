// A line written in parts is the line the parts make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/text.h"
#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(TextWriterParts, TheyJoinIntoOneLineWithItsLineEnd) {
    TempDir dir;
    DosFileSystem files(HostSettings::Defaults(dir.path()), RealHostIo());
    {
        auto out = files.CreateText("OUT.GED");
        ASSERT_TRUE(out.ok());
        ASSERT_TRUE(out->WriteLine("0 @I", "12", "@ INDI").ok());
        ASSERT_TRUE(out->WriteLine("1 NAME ", "John /Smith/").ok());
        ASSERT_TRUE(out->WriteLine("", "").ok());  // an empty line still ends
        ASSERT_TRUE(out->WriteLine("0 TRLR").ok());
        // Enough parts to pass the buffer several times over stay in order.
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(out->WriteLine(std::string(30, 'a'), "-", std::string(30, 'b')).ok());
        }
        ASSERT_TRUE(out->Close().ok());
    }
    std::string expected = "0 @I12@ INDI\r\n1 NAME John /Smith/\r\n\r\n0 TRLR\r\n";
    for (int i = 0; i < 3000; ++i) {
        expected += std::string(30, 'a') + "-" + std::string(30, 'b') + "\r\n";
    }
    EXPECT_EQ(dir.Read("OUT.GED"), expected);
}

// A line put together in the buffer ends where its writer says, whatever
// room it asked for, also where the lines pass the buffer's size.
TEST(TextWriterParts, ALinePutInPlaceEndsWhereItsWriterSays) {
    TempDir dir;
    DosFileSystem files(HostSettings::Defaults(dir.path()), RealHostIo());
    std::string expected;
    {
        auto out = files.CreateText("OUT.GED");
        ASSERT_TRUE(out.ok());
        for (int i = 0; i < 3000; ++i) {
            // 40 bytes of room, of which the first i % 41 are used.
            char* at = out->StartLine(40);
            const std::size_t used = static_cast<std::size_t>(i % 41);
            for (std::size_t k = 0; k < 40; ++k) {
                at[k] = static_cast<char>('a' + (i + static_cast<int>(k)) % 26);
            }
            out->EndLine(at + used);
            for (std::size_t k = 0; k < used; ++k) {
                expected += static_cast<char>('a' + (i + static_cast<int>(k)) % 26);
            }
            expected += "\r\n";
            ASSERT_TRUE(out->WriteLine("-", std::to_string(i)).ok());
            expected += "-" + std::to_string(i) + "\r\n";
        }
        ASSERT_TRUE(out->Close().ok());
    }
    EXPECT_EQ(dir.Read("OUT.GED"), expected);
}

TEST(TextWriterParts, AFailureIsKeptAsForAWholeLine) {
    TempDir dir;
    FaultyHostIo io;
    DosFileSystem files(HostSettings::Defaults(dir.path()), io);
    auto out = files.CreateText("full.txt");
    ASSERT_TRUE(out.ok());
    io.FailWritesAfter(6);
    ASSERT_TRUE(out->WriteLine("0123", "4567", "89").ok());  // still in the buffer
    EXPECT_EQ(out->Close().fault(), Fault::DiskFull);
    EXPECT_EQ(out->WriteLine("more", "lines").fault(), Fault::DiskFull);
    io.Heal();
    EXPECT_EQ(dir.Read("FULL.TXT"), "012345");  // what fitted
}

// Lines put in place whose ends fall on the points where the writer grows
// its room or writes its bytes out: the first room's end, a flush's worth,
// one byte either side, with bytes written without a line end between.
// Each case is a list of line lengths (a negative one: that many bytes by
// Write), and the file is the lines one after the other.
TEST(TextWriterParts, LinesEndingAtTheRoomsEndAndTheFlushPointAreKeptWhole) {
    constexpr long kRoom = static_cast<long>(TextWriter::kFirstRoom);
    constexpr long kFlush = static_cast<long>(TextWriter::kFlushAt);
    struct Case {
        const char* what;
        std::vector<long> lengths;
    };
    // A line of n characters takes n + 2 bytes with its CR LF.
    const Case cases[] = {
        {"one line filling the first room exactly", {kRoom - 2, 10}},
        {"one byte short of the first room, then one past it", {kRoom - 3, 1, 10}},
        {"a flush's worth exactly, then more", {kFlush - 2, 5, 7}},
        {"a byte short of a flush, then a line past it", {kFlush - 3, 0, 3}},
        {"bytes without a line end up to the flush point, then a line",
         {100, -(kFlush - 102 - 1), 0, 4}},
        {"two flushes' worth of lines in pieces", {kFlush / 2 - 2, kFlush / 2 - 2, kFlush - 2, 1}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        DosFileSystem files(HostSettings::Defaults(dir.path()), RealHostIo());
        std::string expected;
        {
            auto out = files.CreateText("OUT.TXT");
            ASSERT_TRUE(out.ok());
            char letter = 'a';
            for (long length : c.lengths) {
                const std::string text(static_cast<std::size_t>(length < 0 ? -length : length),
                                       letter);
                letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
                if (length < 0) {
                    ASSERT_TRUE(out->Write(text).ok()) << c.what;
                    expected += text;
                    continue;
                }
                char* at = out->StartLine(text.size());
                out->EndLine(Put(at, text));
                ASSERT_TRUE(out->status().ok()) << c.what;
                expected += text + "\r\n";
            }
            ASSERT_TRUE(out->Close().ok()) << c.what;
        }
        EXPECT_EQ(dir.Read("OUT.TXT"), expected) << c.what;
    }
}

// Once a write has failed, every line put in place is dropped, in the same
// room, and nothing more reaches the file: it holds what fitted.
TEST(TextWriterParts, LinesPutInPlaceAfterAFailureAreDropped) {
    TempDir dir;
    FaultyHostIo io;
    DosFileSystem files(HostSettings::Defaults(dir.path()), io);
    auto out = files.CreateText("full.txt");
    ASSERT_TRUE(out.ok());
    io.FailWritesAfter(1000);
    // Lines of 98 characters and CR LF, 100 bytes each, until the first
    // flush, which fails after its first 1000 bytes.
    const std::string line(98, 'x');
    int lines = 0;
    while (out->status().ok()) {
        ASSERT_LT(lines, 3000);
        char* at = out->StartLine(line.size());
        out->EndLine(Put(at, line));
        ++lines;
    }
    EXPECT_EQ(lines, static_cast<int>(TextWriter::kFlushAt / 100 + 1));
    EXPECT_EQ(out->status().fault(), Fault::DiskFull);
    char* const room = out->StartLine(line.size());
    for (int i = 0; i < 5000; ++i) {
        char* at = out->StartLine(line.size());
        EXPECT_EQ(at, room) << "line " << i;
        out->EndLine(Put(at, line));
    }
    EXPECT_EQ(out->status().fault(), Fault::DiskFull);
    EXPECT_EQ(out->Close().fault(), Fault::DiskFull);
    io.Heal();
    std::string fitted;
    for (int i = 0; i < 10; ++i) {
        fitted += line + "\r\n";
    }
    EXPECT_EQ(dir.Read("FULL.TXT"), fitted);
}

}  // namespace
}  // namespace platform
