// The GEDCOM reader's usual line: past the header, whole in the text file's
// buffer, needing no decoding, after a line that was neither cut nor folded.
// Read that way or the other, every line is the same, with the same number,
// cut, folds and place; only the usual line is given the short way.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import_line_reader.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "support/temp_dir.h"

namespace gedcom {
namespace {

// What a reader tells of a line.
struct Seen {
    std::string line;
    long number;
    bool cut;
    std::size_t folds;
    std::optional<std::uint64_t> offset;  // of its place
    bool operator==(const Seen&) const = default;
};

Seen SeenOf(const GedcomLineReader& reader, std::string_view line) {
    const std::optional<GedcomLinePlace> place = reader.place_of_line();
    return {std::string(line), reader.line_number(), reader.line_was_cut(), reader.folds().size(),
            place ? std::optional<std::uint64_t>(place->offset) : std::nullopt};
}

TEST(GedcomUsualLine, OnlyAPlainLinePastTheHeaderAfterAPlainLineIsUsualAndAllReadTheSame) {
    constexpr std::size_t kLongest = platform::TextReader::kLongestLine;
    const std::string note = "1 NOTE " + std::string(kLongest, 'n');
    struct Line {
        std::string text;  // as the reader gives it
        bool cut;
        std::size_t folds;
        bool usual;
        std::optional<std::uint64_t> offset;  // its place: none in the header
    };
    const std::optional<std::uint64_t> none;
    struct Case {
        std::string file;
        std::vector<Line> lines;
        const char* what;
    };
    const Case cases[] = {
        {"0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 SEX M\r\n1 NAME L\xE4mmer\r\n1 SEX F\r\n"
         "1 NOTE \x80\r\n1 SEX M\r\n1 SEX F\r\n" +
             note + "\r\n1 SEX M\r\n1 SEX F\r\n0 TRLR\r\n",
         {{"0 HEAD", false, 0, false, none},
          {"1 CHAR ANSI", false, 0, false, none},
          {"0 @I1@ INDI", false, 0, false, none},  // ends the header
          {"1 SEX M", false, 0, true, 34},
          {"1 NAME L\x84mmer", false, 0, false, 43},  // decoded
          {"1 SEX F", false, 0, true, 58},
          {"1 NOTE ?", false, 1, false, 67},  // folded
          {"1 SEX M", false, 0, false, 77},   // its folds are cleared first
          {"1 SEX F", false, 0, true, 86},
          {note.substr(0, kLongest), true, 0, false, 95},
          {"1 SEX M", false, 0, false, 95 + kLongest + 9},  // not cut, which is told first
          {"1 SEX F", false, 0, true, 95 + kLongest + 18},
          {"0 TRLR", false, 0, true, 95 + kLongest + 27}},  // its LF is in the buffer
         "a character set that decodes"},
        {"0 HEAD\n1 CHAR IBMPC\n0 @I1@ INDI\n1 NAME L\x84mmer\n1 SEX M\n0 TRLR",
         {{"0 HEAD", false, 0, false, none},
          {"1 CHAR IBMPC", false, 0, false, none},
          {"0 @I1@ INDI", false, 0, false, none},
          {"1 NAME L\x84mmer", false, 0, true, 32},  // bytes as they are
          {"1 SEX M", false, 0, true, 46},
          {"0 TRLR", false, 0, false, 54}},  // no line end: not whole
         "bytes as they are"},
        {std::string("\xFF\xFE"
                     "0\0 \0H\0\n\0"
                     "0\0 \0I\0\n\0"
                     "1\0 \0S\0\n\0"
                     "1\0 \0T\0\n\0",
                     32),
         {{"0 H", false, 0, false, none},
          {"0 I", false, 0, false, none},
          {"1 S", false, 0, false, none},
          {"1 T", false, 0, false, none}},
         "UTF-16"},
    };
    TempDir dir;
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("IN.GED", c.file);
        auto plain = GedcomLineReader::Open(files, "IN.GED");
        auto usual = GedcomLineReader::Open(files, "IN.GED");
        ASSERT_TRUE(plain.ok() && usual.ok());
        std::vector<Seen> read;
        std::string text;
        while (plain->ReadLine(text)) {
            read.push_back(SeenOf(*plain, text));
        }
        std::vector<Seen> both;
        std::vector<bool> given_usual;
        std::string_view view;
        for (;;) {
            const bool is_usual = usual->ReadUsualLine(view);
            if (!is_usual && !usual->ReadLine(view)) {
                break;
            }
            given_usual.push_back(is_usual);
            both.push_back(SeenOf(*usual, view));
        }
        EXPECT_FALSE(usual->ReadUsualLine(view)) << "after the end";
        EXPECT_TRUE(plain->status().ok() && usual->status().ok());
        ASSERT_EQ(read.size(), c.lines.size());
        ASSERT_EQ(both.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            EXPECT_TRUE(both[i] == read[i]);
            EXPECT_EQ(read[i].line, c.lines[i].text);
            EXPECT_EQ(read[i].number, static_cast<long>(i) + 1);
            EXPECT_EQ(read[i].cut, c.lines[i].cut);
            EXPECT_EQ(read[i].folds, c.lines[i].folds);
            EXPECT_EQ(given_usual[i], c.lines[i].usual);
            EXPECT_EQ(read[i].offset, c.lines[i].offset);
        }
    }
}

}  // namespace
}  // namespace gedcom
