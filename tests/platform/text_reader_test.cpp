// Text files read line by line: every kind of line end, wherever the reads
// of the file happen to cut it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host_error.h"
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

// A file LINES.TXT in a scratch directory of its own, read through the DOS
// files on a host whose reads give at most `chunk` bytes (by default the
// whole of these small files in one read).
class LinesFile {
public:
    explicit LinesFile(const std::string& bytes, std::size_t chunk = 64 * 1024)
        : io_(chunk), files_(HostSettings::Defaults(dir_.path()), io_) {
        Rewrite(bytes);
    }
    void Rewrite(const std::string& bytes) const { dir_.Write("LINES.TXT", bytes); }
    Result<TextReader> Open() { return files_.OpenText("LINES.TXT"); }

private:
    ShortReadsHostIo io_;
    TempDir dir_;
    DosFileSystem files_;
};

// Every line of the file read as views, each looked at before the next
// read; nothing when the file does not open or a read fails.
std::optional<std::vector<std::string>> LinesAsViews(LinesFile& file) {
    auto reader = file.Open();
    if (!reader.ok())
        return std::nullopt;
    std::vector<std::string> lines;
    std::string_view view;
    while (reader->ReadLine(view))
        lines.emplace_back(view);
    if (!reader->status().ok())
        return std::nullopt;
    return lines;
}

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
        LinesFile file("", chunk);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.what) + ", reads of " + std::to_string(chunk));
            file.Rewrite(test.bytes);
            auto reader = file.Open();
            ASSERT_TRUE(reader.ok());
            std::vector<std::string> lines;
            std::string line;
            while (reader->ReadLine(line)) {
                lines.push_back(line);
                EXPECT_FALSE(reader->line_was_cut());
            }
            EXPECT_TRUE(reader->status().ok());
            EXPECT_EQ(lines, test.lines);
            // The same lines shown as views: where the line lies whole in
            // the buffer and where it is put together across reads.
            EXPECT_EQ(LinesAsViews(file), test.lines);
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
        LinesFile file(bytes, 1000);
        auto reader = file.Open();
        ASSERT_TRUE(reader.ok());
        std::vector<std::string> lines;
        std::string line;
        while (reader->ReadLine(line))
            lines.push_back(line);
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(LinesAsViews(file), expected);
    }
}

TEST(TextReader, ALineIsKnownAsciiOnlyWhenEveryByteBeforeItsEndIsBelow0x80) {
    // A line of 40 bytes with one byte 0xE9 at each place in turn (and one
    // without), then a line that starts with 0xC3 right after the line end,
    // then a plain line. The block of sixteen bytes that holds a line end
    // also holds bytes of the next line: those do not count.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        for (int high = -1; high < 40; ++high) {
            SCOPED_TRACE("0xE9 at " + std::to_string(high) + (end[0] == '\n' ? ", LF" : ", CR"));
            std::string first(40, 'a');
            if (high >= 0)
                first[static_cast<std::size_t>(high)] = '\xE9';
            const std::string bytes =
                first + end + "\xC3\xA9t\xC3\xA9" + end + "plain" + end + "last";
            LinesFile file(bytes);
            auto reader = file.Open();
            ASSERT_TRUE(reader.ok());
            std::string line;
            ASSERT_TRUE(reader->ReadLine(line));
            EXPECT_EQ(line, first);
            EXPECT_EQ(reader->line_known_ascii(), high < 0);
            ASSERT_TRUE(reader->ReadLine(line));
            EXPECT_EQ(line, "\xC3\xA9t\xC3\xA9");
            EXPECT_FALSE(reader->line_known_ascii());
            ASSERT_TRUE(reader->ReadLine(line));
            EXPECT_EQ(line, "plain");
            EXPECT_TRUE(reader->line_known_ascii());
        }
    }
    // However the reads cut the file, a line with a byte of 0x80 or above
    // is never said to be ASCII.
    for (const std::size_t chunk : {1u, 3u, 17u}) {
        LinesFile file("plain ascii line\r\nnot \x80 ascii at all, no\r\nok\r\n\xFFz\r\n", chunk);
        auto reader = file.Open();
        ASSERT_TRUE(reader.ok());
        std::string line;
        while (reader->ReadLine(line)) {
            const bool ascii = line.find_first_of("\x80\xFF") == std::string::npos;
            EXPECT_TRUE(ascii || !reader->line_known_ascii()) << line << ", reads of " << chunk;
        }
    }
}

TEST(TextReader, SkippedLinesAreThoseNotBeginningWithTheKeptByteAndTheRestReadOn) {
    // Lines with each kind of end; those beginning with "0", an empty one
    // (which begins with nothing, so it is passed), and one beginning with
    // a byte of 0x80 or above stop the skipping.
    const std::string bytes =
        "1 a\r\n2 b\n3 c\r0 first\r\n\r\n1 d\n\xC3\xA9 e\r\n1 f\r\n0 second\n1 g\r\n0 third";
    // Skip, then read: the lines read and how many were passed before each.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {3, "0 first"}, {2, "\xC3\xA9 e"}, {1, "0 second"}, {1, "0 third"}};
    for (const std::size_t chunk : {1u, 2u, 5u, 64u * 1024u}) {
        SCOPED_TRACE("reads of " + std::to_string(chunk));
        LinesFile file(bytes, chunk);
        auto reader = file.Open();
        ASSERT_TRUE(reader.ok());
        // A line the skipping cannot see whole (it ends where a read ends)
        // is read instead; so with short reads, count both together.
        std::vector<std::string> lines;
        std::vector<std::size_t> passed;
        std::string line;
        std::size_t count = 0;
        for (;;) {
            count += reader->SkipLinesNotBeginning('0');
            if (!reader->ReadLine(line))
                break;
            if (line.empty() || (line[0] != '0' && static_cast<unsigned char>(line[0]) < 0x80)) {
                ++count;  // read because it lay across two reads
                continue;
            }
            lines.push_back(line);
            passed.push_back(count);
            count = 0;
        }
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(passed[i], expected[i].first) << expected[i].second;
            EXPECT_EQ(lines[i], expected[i].second);
        }
    }
    // With the whole file in one read, each line before the last is passed
    // over by the skipping itself.
    LinesFile file(bytes);
    auto reader = file.Open();
    ASSERT_TRUE(reader.ok());
    std::string line;
    EXPECT_EQ(reader->SkipLinesNotBeginning('0'), 3u);
    EXPECT_EQ(reader->SkipLinesNotBeginning('0'), 0u);
    ASSERT_TRUE(reader->ReadLine(line));
    EXPECT_EQ(line, "0 first");
    EXPECT_EQ(reader->SkipLinesNotBeginning('0'), 2u);
    ASSERT_TRUE(reader->ReadLine(line));
    EXPECT_EQ(line, "\xC3\xA9 e");
}

TEST(TextReader, SkippingAsciiLinesOnlyStopsAtALineWithAHighByteAnywhere) {
    // A high byte in the same sixteen bytes as an ASCII line but after its
    // end, one in a short line, and one past the first sixteen bytes of a
    // longer line.
    const std::string bytes =
        "1 a\n1 b\xC3\xA9\r\n1 c\n1 " + std::string(20, 'x') + "\xC3\xA9\n0 end\n";
    LinesFile file(bytes);
    {
        auto reader = file.Open();
        ASSERT_TRUE(reader.ok());
        std::string line;
        EXPECT_EQ(reader->SkipLinesNotBeginning('0', true), 1u);
        ASSERT_TRUE(reader->ReadLine(line));
        EXPECT_EQ(line, "1 b\xC3\xA9");
        EXPECT_EQ(reader->SkipLinesNotBeginning('0', true), 1u);
        ASSERT_TRUE(reader->ReadLine(line));
        EXPECT_EQ(line, "1 " + std::string(20, 'x') + "\xC3\xA9");
        EXPECT_EQ(reader->SkipLinesNotBeginning('0', true), 0u);
        ASSERT_TRUE(reader->ReadLine(line));
        EXPECT_EQ(line, "0 end");
    }
    // Without the ASCII rule the same lines are all passed over.
    auto reader = file.Open();
    ASSERT_TRUE(reader.ok());
    std::string line;
    EXPECT_EQ(reader->SkipLinesNotBeginning('0'), 4u);
    ASSERT_TRUE(reader->ReadLine(line));
    EXPECT_EQ(line, "0 end");
}

TEST(TextReader, ASecondReaderGoesOnToTheOffsetOfAnyLineAndReadsTheRestFromThere) {
    // Each kind of line end, a CR LF that short reads cut in two, an empty
    // line, and a last line without an end. The offset of each line is
    // where its first byte lies, counted by hand.
    const std::string bytes = "ab\r\ncd\nef\r\r\ngh\r\nlast";
    const std::vector<std::pair<std::uint64_t, std::string>> lines = {
        {0, "ab"}, {4, "cd"}, {7, "ef"}, {10, ""}, {12, "gh"}, {16, "last"}};
    for (const std::size_t chunk : {1u, 2u, 3u, 64u * 1024u}) {
        SCOPED_TRACE("reads of " + std::to_string(chunk));
        LinesFile file(bytes, chunk);
        auto first = file.Open();
        ASSERT_TRUE(first.ok());
        std::string line;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(first->offset(), lines[k].first) << lines[k].second;
            ASSERT_TRUE(first->ReadLine(line));
            // A second reader that starts at this line gives it and every
            // line after it, and then the end.
            auto second = file.Open();
            ASSERT_TRUE(second.ok());
            ASSERT_TRUE(second->PassTo(lines[k].first));
            for (std::size_t j = k; j < lines.size(); ++j) {
                ASSERT_TRUE(second->ReadLine(line));
                EXPECT_EQ(line, lines[j].second) << "from line " << k;
            }
            EXPECT_FALSE(second->ReadLine(line));
            EXPECT_TRUE(second->status().ok());
            // Nothing behind the place it has reached.
            EXPECT_FALSE(second->PassTo(lines[k].first));
        }
        EXPECT_EQ(first->offset(), bytes.size());
        EXPECT_FALSE(first->ReadLine(line));
        // A place past the file's end is not reached.
        auto third = file.Open();
        ASSERT_TRUE(third.ok());
        EXPECT_FALSE(third->PassTo(bytes.size() + 1));
        EXPECT_TRUE(third->status().ok());
    }
}

// The real host, counting the bytes reads give and the moves asked for; a
// move can be made to fail with an error of its own choosing.
class WatchedReadsHostIo : public FillingDiskHostIo {
public:
    long Read(int fd, void* buffer, std::size_t count) override {
        const long n = FillingDiskHostIo::Read(fd, buffer, count);
        if (n > 0)
            bytes_read += static_cast<std::uint64_t>(n);
        return n;
    }
    off_t Seek(int fd, off_t offset) override {
        ++seeks;
        return seek_error != 0 ? -seek_error : FillingDiskHostIo::Seek(fd, offset);
    }
    std::uint64_t bytes_read = 0;
    int seeks = 0;
    int seek_error = 0;
};

// 4200 lines of 64 bytes each, LF included, so that line k (from 0) begins
// at 64 * k and line 1024 at 65536, where the reader's second read of 64
// KiB begins.
constexpr std::size_t kLineCount = 4200;
std::string NumberedLine(std::size_t k) {
    std::string line = "line " + std::to_string(k);
    line.resize(63, '.');
    return line;
}

// Reads the reader's lines to the end: they must be the numbered lines
// from `first` on to the last, read without a failure.
void ExpectTheLinesFrom(TextReader& reader, std::size_t first) {
    std::string line;
    std::size_t next = first;
    while (reader.ReadLine(line)) {
        ASSERT_LT(next, kLineCount);
        EXPECT_EQ(line, NumberedLine(next));
        ++next;
    }
    EXPECT_EQ(next, kLineCount);
    EXPECT_TRUE(reader.status().ok());
}

TEST(TextReader, GoingOnToAPlaceReadsTheFileFromThereOnly) {
    std::string bytes;
    for (std::size_t k = 0; k < kLineCount; ++k)
        bytes += NumberedLine(k) + "\n";
    ASSERT_EQ(bytes.size(), 268800u);
    struct Case {
        std::size_t lines_first;  // read before the move
        std::size_t to_line;      // the line moved to (kLineCount: the end)
        std::uint64_t bytes_read;
        int seeks;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 268800, 1, "the first line, before any read"},
        {0, 10, 268800 - 640, 1, "a line in the first buffer, before any read"},
        {0, 1024, 268800 - 65536, 1, "the line at the second buffer's start"},
        {0, 1023, 268800 - 65472, 1, "the line just before it"},
        {0, kLineCount - 1, 64, 1, "the last line"},
        {0, kLineCount, 0, 1, "the end: no line there"},
        {1, 10, 268800, 0, "a line in the buffer already read: no move"},
        {1, 3000, 65536 + 268800 - 192000, 1, "a line past the buffer already read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchedReadsHostIo io;
        TempDir dir;
        DosFileSystem files(HostSettings::Defaults(dir.path()), io);
        dir.Write("LINES.TXT", bytes);
        auto reader = files.OpenText("LINES.TXT");
        ASSERT_TRUE(reader.ok());
        std::string line;
        for (std::size_t k = 0; k < c.lines_first; ++k)
            ASSERT_TRUE(reader->ReadLine(line));
        const bool moved = reader->PassTo(64 * c.to_line);
        EXPECT_EQ(moved, c.to_line < kLineCount);
        ExpectTheLinesFrom(*reader, c.to_line);
        EXPECT_EQ(io.bytes_read, c.bytes_read);
        EXPECT_EQ(io.seeks, c.seeks);
    }
}

TEST(TextReader, AFailedMoveIsAFailedReadAndAPipeIsReadOnToThePlace) {
    std::string bytes;
    for (std::size_t k = 0; k < kLineCount; ++k)
        bytes += NumberedLine(k) + "\n";
    TempDir dir;
    dir.Write("LINES.TXT", bytes);
    {
        // A move the host refuses: nothing more is read, and the status
        // is the one a read that fails with the same error leaves.
        WatchedReadsHostIo io;
        io.seek_error = EIO;
        DosFileSystem files(HostSettings::Defaults(dir.path()), io);
        auto reader = files.OpenText("LINES.TXT");
        ASSERT_TRUE(reader.ok());
        EXPECT_FALSE(reader->PassTo(64 * 2000));
        std::string line;
        EXPECT_FALSE(reader->ReadLine(line));
        EXPECT_EQ(io.bytes_read, 0u);
        ASSERT_FALSE(reader->status().ok());
        const Error failed_read = HostError(-EIO, "read");
        EXPECT_EQ(reader->status().error().fault, failed_read.fault);
        EXPECT_EQ(reader->status().error().detail, failed_read.detail);
    }
    {
        // A file that has no place to go to is read on as before: every
        // read up to the buffer that holds the place, then the rest.
        WatchedReadsHostIo io;
        io.seek_error = ESPIPE;
        DosFileSystem files(HostSettings::Defaults(dir.path()), io);
        auto reader = files.OpenText("LINES.TXT");
        ASSERT_TRUE(reader.ok());
        ASSERT_TRUE(reader->PassTo(64 * 2000));
        ExpectTheLinesFrom(*reader, 2000);
        EXPECT_EQ(io.bytes_read, bytes.size());
    }
}

TEST(TextReader, AWholeLineIsGivenAsReadLineGivesItAndAnyOtherIsLeftForReadLine) {
    // What a reader tells of each line: the line, where it begins, and
    // whether it is known ASCII and was cut.
    struct Seen {
        std::string line;
        std::uint64_t offset;
        bool ascii;
        bool cut;
        bool operator==(const Seen&) const = default;
    };
    struct Case {
        std::string bytes;
        std::vector<Seen> lines;
        // With the whole file in one read: which lines are given whole, and
        // which of them with ASCII alone asked for. (The first line of a
        // file is not: nothing is read before it.)
        std::vector<bool> whole;
        std::vector<bool> whole_ascii;
        const char* what;
    };
    const std::string cut(TextReader::kLongestLine + 3, 'x');
    const Case cases[] = {
        {"0 A\r\n1 \xE9\n\r2 B\r3 C\r\nlast",
         {{"0 A", 0, true, false},
          {"1 \xE9", 5, false, false},
          {"", 9, true, false},
          {"2 B", 10, true, false},
          {"3 C", 14, true, false},
          {"last", 19, false, false}},
         {false, true, true, true, true, false},
         {false, false, true, true, true, false},
         "each line end, a high byte, and a last line without an end"},
        {"1 a\n" + cut + "\n1 b\r\n1 c\n",
         {{"1 a", 0, true, false},
          {cut.substr(0, TextReader::kLongestLine), 4, false, true},
          {"1 b", 4 + cut.size() + 1, true, false},
          {"1 c", 4 + cut.size() + 6, false, false}},
         {false, false, true, false},
         {false, false, true, false},
         "a cut line, the line after it, and a last line ended"},
    };
    for (const Case& test : cases) {
        for (const std::size_t chunk : {1u, 3u, 17u, 64u * 1024u}) {
            for (const bool ascii_only : {false, true}) {
                SCOPED_TRACE(std::string(test.what) + ", reads of " + std::to_string(chunk) +
                             (ascii_only ? ", ASCII only" : ""));
                LinesFile file(test.bytes, chunk);
                auto plain = file.Open();
                auto mixed = file.Open();
                ASSERT_TRUE(plain.ok() && mixed.ok());
                std::vector<Seen> read;
                std::vector<Seen> both;
                std::vector<bool> whole;
                std::string line;
                while (plain->ReadLine(line)) {
                    read.push_back({line, plain->line_offset(), plain->line_known_ascii(),
                                    plain->line_was_cut()});
                }
                std::string_view view;
                for (;;) {
                    const bool given_whole = mixed->ReadWholeLine(view, ascii_only);
                    if (!given_whole && !mixed->ReadLine(view))
                        break;
                    whole.push_back(given_whole);
                    both.push_back({std::string(view), mixed->line_offset(),
                                    mixed->line_known_ascii(), mixed->line_was_cut()});
                    if (given_whole && ascii_only) {
                        EXPECT_EQ(view.find_first_of("\x80\xE9"), std::string_view::npos);
                    }
                }
                EXPECT_TRUE(mixed->status().ok());
                EXPECT_FALSE(mixed->ReadWholeLine(view, ascii_only));
                if (chunk == 64u * 1024u) {
                    EXPECT_TRUE(read == test.lines);
                    EXPECT_EQ(whole, ascii_only ? test.whole_ascii : test.whole);
                }
                // However the reads cut the file, the lines and what is
                // told of them are those ReadLine alone gives.
                ASSERT_EQ(both.size(), read.size());
                for (std::size_t i = 0; i < read.size(); ++i) {
                    EXPECT_TRUE(both[i] == read[i]) << "line " << i;
                    EXPECT_EQ(read[i].line, test.lines[i].line);
                    EXPECT_EQ(read[i].offset, test.lines[i].offset);
                    EXPECT_EQ(read[i].cut, test.lines[i].cut);
                }
            }
        }
    }
}

TEST(TextWriter, EveryPieceArrivesInOrderWhateverItsLengthAndAcrossAMove) {
    // Lines of one, three and no pieces, bytes without a line end, a line
    // longer than the buffer, and thousands of short lines that fill it
    // again and again; half way the writer is moved to another one. The
    // file holds each piece in turn, each line ended by CR LF.
    FillingDiskHostIo io;
    TempDir c;
    DosFileSystem files(HostSettings::Defaults(c.path()), io);
    auto created = files.CreateText("OUT.TXT");
    ASSERT_TRUE(created.ok());
    TextWriter writer = std::move(created).value();
    std::string expected;
    ASSERT_TRUE(writer.WriteLine("0 HEAD").ok());
    expected += "0 HEAD\r\n";
    ASSERT_TRUE(writer.WriteLine("1 ", "NAME", " Ann").ok());
    expected += "1 NAME Ann\r\n";
    ASSERT_TRUE(writer.WriteLine("").ok());
    expected += "\r\n";
    ASSERT_TRUE(writer.Write("no end, ").ok());
    ASSERT_TRUE(writer.WriteLine("", "then one", "").ok());
    expected += "no end, then one\r\n";
    const std::string long_line(70000, 'L');
    ASSERT_TRUE(writer.WriteLine(long_line).ok());
    expected += long_line + "\r\n";
    for (int n = 1; n <= 6000; ++n) {
        if (n == 3000) {
            TextWriter moved = std::move(writer);
            writer = std::move(moved);
        }
        ASSERT_TRUE(writer.WriteLine("2 CONT line ", std::to_string(n)).ok());
        expected += "2 CONT line " + std::to_string(n) + "\r\n";
    }
    ASSERT_TRUE(writer.Close().ok());
    auto all = files.ReadAll("OUT.TXT");
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->size(), expected.size());
    EXPECT_TRUE(*all == expected);
}

}  // namespace
}  // namespace platform
