// Text files read line by line: every kind of line end, wherever the reads
// of the file happen to cut it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "support/filling_disk_host_io.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// The real host, but a read gives at most `chunk` bytes, as a pipe or a
// slow device may.
class ShortReadsHostIo : public FillingDiskHostIo {
public:
    explicit ShortReadsHostIo(std::size_t chunk) : chunk_(chunk) {}
    long Read(int fd, void* buffer, std::size_t count) override {
        return FillingDiskHostIo::Read(fd, buffer, std::min(count, chunk_));
    }

private:
    std::size_t chunk_;
};

TEST(TextReader, EveryLineEndGivesItsLineHoweverTheReadsCutTheFile) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        const char* what;
    };
    const Case cases[] = {
        {"first\r\nsecond\r\nthird", {"first", "second", "third"}, "CR LF, the last without"},
        {"first\nsecond\n", {"first", "second"}, "LF"},
        {"first\rsecond\rthird\r", {"first", "second", "third"}, "lone CR"},
        {"a\rb\nc\r\nd\n\re", {"a", "b", "c", "d", "", "e"}, "all three mixed"},
        {"\r\n\r\n", {"", ""}, "empty lines with CR LF"},
        {"\n\r", {"", ""}, "LF then CR: two line ends"},
        {"\r\r\n", {"", ""}, "CR then CR LF"},
        {"", {}, "an empty file"},
        {"x", {"x"}, "one byte"},
        {"a line of forty characters, more or less\r\nshort\rshorter\n" + std::string(300, 'z'),
         {"a line of forty characters, more or less", "short", "shorter", std::string(300, 'z')},
         "long and short lines"},
    };
    // Reads of one byte cut every line end; two and three cut a CR LF in
    // some places and not in others; 64 KiB reads the whole file at once.
    for (const std::size_t chunk : {1u, 2u, 3u, 5u, 64u * 1024u}) {
        ShortReadsHostIo io(chunk);
        TempDir c;
        DosFileSystem files(HostSettings::Defaults(c.path()), io);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.what) + ", reads of " + std::to_string(chunk));
            c.Write("LINES.TXT", test.bytes);
            auto reader = files.OpenText("LINES.TXT");
            ASSERT_TRUE(reader.ok());
            std::vector<std::string> lines;
            std::string line;
            while (reader->ReadLine(line)) {
                lines.push_back(line);
                EXPECT_FALSE(reader->line_was_cut());
            }
            EXPECT_TRUE(reader->status().ok());
            EXPECT_EQ(lines, test.lines);
        }
    }
}

TEST(TextReader, LinesOfOnlyOneKindOfEndAcrossManyReads) {
    // Files of a few thousand lines, each kind of line end alone, read in
    // pieces of 1000 bytes: no line is lost or joined where a piece ends.
    for (const char* end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\n' ? "LF" : end[1] == '\n' ? "CR LF" : "CR");
        std::string bytes;
        std::vector<std::string> expected;
        for (int n = 1; n <= 3000; ++n) {
            expected.push_back("line " + std::to_string(n));
            bytes += expected.back() + end;
        }
        ShortReadsHostIo io(1000);
        TempDir c;
        DosFileSystem files(HostSettings::Defaults(c.path()), io);
        c.Write("LINES.TXT", bytes);
        auto reader = files.OpenText("LINES.TXT");
        ASSERT_TRUE(reader.ok());
        std::vector<std::string> lines;
        std::string line;
        while (reader->ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
}  // namespace platform
