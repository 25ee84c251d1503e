// A second reader of a GEDCOM file that starts at the place of a line the
// first reader gave: it hands out that line and the rest with the numbers
// and the decoding the first reader gave them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import_line_reader.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "import_test_rig.h"
#include "support/filling_disk_host_io.h"
#include "support/has_text.h"
#include "support/temp_dir.h"

namespace gedcom {
namespace {

struct Case {
    std::string file;
    // Every line as the reader gives it, in code page 437.
    std::vector<std::string> lines;
    // The first line (from 0) with a place: the lines of the header have
    // none, nor those of a UTF-16 file.
    std::size_t first_with_place;
    const char* what;
};

constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

// An ASCII text as a UTF-16 file with its byte-order mark.
std::string Utf16LittleEndian(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME L\xE8"
         "ammer\r\n0 @F1@ FAM\r\n1 NOTE M\xE8"
         "uller\r\n0 TRLR\r\n",
         {"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI", "1 NAME L\x84mmer", "0 @F1@ FAM",
          "1 NOTE M\x81ller", "0 TRLR"},
         3,
         "ANSEL from the header goes on being decoded"},
        {"\xEF\xBB\xBF"
         "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\r1 NAME L\xC3\xA4mmer\n\n0 @F1@ FAM\r\n0 TRLR",
         {"0 HEAD", "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME L\x84mmer", "", "0 @F1@ FAM",
          "0 TRLR"},
         3,
         "UTF-8 by its mark, every kind of line end, no end at the end"},
        {"0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME L\x84mmer\n0 TRLR\n",
         {"0 HEAD", "1 CHAR IBMPC", "0 @I1@ INDI", "1 NAME L\x84mmer", "0 TRLR"},
         3,
         "bytes as they are"},
        {Utf16LittleEndian("0 HEAD\r\n0 TRLR\r\n1 NOTE\r\n"),
         {"0 HEAD", "0 TRLR", "1 NOTE"},
         kNoPlace,
         "UTF-16: no line has a place"},
    };
    // A file longer than one read of the reader: a CR LF cut by the end of
    // the first read, a line cut to the longest line, and lines after both.
    const std::string head = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n";
    const std::string long_note = "1 NOTE " + std::string(64 * 1024 - 1 - head.size() - 7, 'n');
    const std::string cut = "2 CONT " + std::string(70000, 'c');
    Case big{head + long_note + "\r\n" + cut + "\r\n1 NAME \xC3\xA4\n0 TRLR\n",
             {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", long_note,
              cut.substr(0, platform::TextReader::kLongestLine), "1 NAME \x84", "0 TRLR"},
             3,
             "across reads, after a cut line"};
    cases.push_back(big);
    return cases;
}

TEST(GedcomLinePlace, ASecondReaderStartsAtTheLineWithItsNumberAndDecoding) {
    TempDir dir;
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        dir.Write("IN.GED", c.file);
        auto first = GedcomLineReader::Open(files, "IN.GED");
        ASSERT_TRUE(first.ok());
        std::string line;
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            ASSERT_TRUE(first->ReadLine(line)) << "line " << k + 1;
            EXPECT_EQ(line, c.lines[k]) << "line " << k + 1;
            const std::optional<GedcomLinePlace> place = first->place_of_line();
            if (k < c.first_with_place) {
                EXPECT_FALSE(place.has_value()) << "line " << k + 1;
                continue;
            }
            ASSERT_TRUE(place.has_value()) << "line " << k + 1;
            auto second = GedcomLineReader::Open(files, "IN.GED");
            ASSERT_TRUE(second.ok());
            ASSERT_TRUE(second->MoveTo(*place));
            for (std::size_t j = k; j < c.lines.size(); ++j) {
                ASSERT_TRUE(second->ReadLine(line)) << "from line " << k + 1;
                EXPECT_EQ(line, c.lines[j]) << "from line " << k + 1;
                EXPECT_EQ(second->line_number(), static_cast<long>(j) + 1);
                EXPECT_EQ(second->line_was_cut(),
                          c.lines[j].size() == platform::TextReader::kLongestLine);
            }
            EXPECT_FALSE(second->ReadLine(line));
            EXPECT_TRUE(second->status().ok());
        }
        EXPECT_FALSE(first->ReadLine(line));
    }
}

TEST(GedcomLinePlace, OnlyAReaderThatHasReadNothingMoves) {
    TempDir dir;
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    dir.Write("IN.GED", "0 HEAD\n0 @I1@ INDI\n1 SEX M\n0 TRLR\n");
    auto first = GedcomLineReader::Open(files, "IN.GED");
    ASSERT_TRUE(first.ok());
    std::string line;
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(first->ReadLine(line));
    }
    const std::optional<GedcomLinePlace> place = first->place_of_line();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->offset, 19u);  // "0 HEAD\n0 @I1@ INDI\n" before it
    EXPECT_EQ(place->number, 3);
    // The first reader is past its start: it does not move back.
    EXPECT_FALSE(first->MoveTo(*place));
    ASSERT_TRUE(first->ReadLine(line));
    EXPECT_EQ(line, "0 TRLR");
    // A place past the end: the next read finds the end.
    auto second = GedcomLineReader::Open(files, "IN.GED");
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second->MoveTo(GedcomLinePlace{1000, 3, GedcomCharset::Bytes}));
    EXPECT_FALSE(second->ReadLine(line));
    EXPECT_TRUE(second->status().ok());
}

// The real host, counting the bytes the reads of IN.GED give; the
// move in it, or the first read of its `failing_open`th open, can be made
// to fail with an I/O error.
class WatchedGedcomHostIo : public FillingDiskHostIo {
public:
    int Open(const std::string& path, int flags, mode_t mode) override {
        const int fd = FillingDiskHostIo::Open(path, flags, mode);
        if (fd >= 0 && path.size() >= 6 && path.compare(path.size() - 6, 6, "IN.GED") == 0) {
            gedcom_fd_ = fd;
            fail_next_read_ = ++gedcom_opens_ == failing_open;
        }
        return fd;
    }
    long Read(int fd, void* buffer, std::size_t count) override {
        if (fd == gedcom_fd_ && fail_next_read_) {
            fail_next_read_ = false;
            return -EIO;
        }
        const long n = FillingDiskHostIo::Read(fd, buffer, count);
        if (fd == gedcom_fd_ && n > 0) gedcom_bytes_read += static_cast<std::uint64_t>(n);
        return n;
    }
    off_t Seek(int fd, off_t offset) override {
        if (fd == gedcom_fd_ && fail_seek) return -EIO;
        return FillingDiskHostIo::Seek(fd, offset);
    }
    std::uint64_t gedcom_bytes_read = 0;
    bool fail_seek = false;
    int failing_open = 0;

private:
    int gedcom_fd_ = -1;
    int gedcom_opens_ = 0;
    bool fail_next_read_ = false;
};

// Two individuals, then the families from the line "0 @F1@ FAM" on, which
// begins at byte 181 (the 13 lines before it with their CR LF, counted by
// hand: 8 + 14 + 13 + 21 + 9 + 13 + 13 + 21 + 9 + 13 + 13 + 21 + 13).
const std::vector<std::string> kFamilyFile = {
    "0 HEAD",          "1 CHAR ASCII",    "0 @I1@ INDI", "1 NAME Adam /First/",
    "1 SEX M",         "1 FAMS @F1@",     "0 @I2@ INDI", "1 NAME Eve /Second/",
    "1 SEX F",         "1 FAMS @F1@",     "0 @I3@ INDI", "1 NAME Cain /Third/",
    "1 FAMC @F1@",     "0 @F1@ FAM",      "1 HUSB @I1@", "1 WIFE @I2@",
    "1 CHIL @I3@",     "0 TRLR",
};
constexpr std::uint64_t kFirstFamilyAt = 181;

TEST(GedcomLinePlace, TheFamiliesPassReadsTheFileFromTheFirstFamilyOnly) {
    TempDir dir;
    const std::string file = import_test::Gedcom(kFamilyFile);
    ASSERT_EQ(file.substr(kFirstFamilyAt, 12), "0 @F1@ FAM\r\n");
    dir.Write("IN.GED", file);
    WatchedGedcomHostIo io;
    gedcom_test::ConverterRig rig(dir.path(), "", io);
    ASSERT_EQ(import_test::RunImport(rig), gedcom_test::Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "\nAll done!\n"));
    // The first pass reads the whole file, the families pass what is left
    // from the first family on.
    EXPECT_EQ(io.gedcom_bytes_read, file.size() + (file.size() - kFirstFamilyAt));
}

TEST(GedcomLinePlace, AFailedMoveToTheFirstFamilyIsToldAsAFailedRead) {
    const std::string file = import_test::Gedcom(kFamilyFile);
    // The same import twice: once the move of the families pass fails,
    // once its first read. Both tell it the same way, and go on the same.
    std::string transcripts[2];
    for (int failing_read = 0; failing_read < 2; ++failing_read) {
        TempDir dir;
        dir.Write("IN.GED", file);
        WatchedGedcomHostIo io;
        io.fail_seek = failing_read == 0;
        io.failing_open = failing_read == 1 ? 2 : 0;
        gedcom_test::ConverterRig rig(dir.path(), "", io);
        import_test::RunImport(rig);
        transcripts[failing_read] = rig.Transcript();
        EXPECT_TRUE(HasText(transcripts[failing_read], "Error trying to read file: IN.GED"));
    }
    EXPECT_EQ(transcripts[0], transcripts[1]);
}

}  // namespace
}  // namespace gedcom
