// A line written in parts is the line the parts make.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos_files.h"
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

}  // namespace
}  // namespace platform
