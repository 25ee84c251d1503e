// UTF-16 read in pieces gives the lines the whole file gives, wherever the
// pieces split it, and never keeps more than the longest line.
#include "gedcom/utf16_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/charset.h"

namespace gedcom {
namespace {

std::vector<std::string> InPieces(const std::string& bytes, Utf16Order order, std::size_t size,
                                  std::vector<bool>* cuts = nullptr) {
    Utf16Lines decoder(order);
    std::vector<std::string> lines;
    std::string line;
    bool cut = false;
    const auto take = [&] {
        while (decoder.Next(line, cut)) {
            lines.push_back(line);
            if (cuts)
                cuts->push_back(cut);
        }
    };
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        decoder.Add(std::string_view(bytes).substr(at, size));
        take();
    }
    decoder.Finish();
    take();
    return lines;
}

TEST(Utf16Lines, EveryWayOfSplittingTheFileGivesItsLines) {
    // A mark, CR LF, a lone CR, LF, a surrogate pair, a lone high and a lone
    // low surrogate, a letter with a combining diaeresis, an empty line, a
    // high surrogate and an odd byte at the very end.
    const std::string little =
        std::string("\xFF\xFE" "0\0 \0H\0\r\0\n\0" "a\0\r\0" "b\0\n\0" "\x3D\xD8\x00\xDE" "c\0"
                    "\x3D\xD8" "d\0" "\x00\xDE" "a\0\x08\x03" "\n\0\n\0" "e\0\x3D\xD8" "x",
                    45);
    std::string big;
    for (std::size_t i = 0; i + 1 < little.size(); i += 2) {
        big += little[i + 1];
        big += little[i];
    }
    big += 'x';
    const struct Case {
        const char* name;
        const std::string& bytes;
        Utf16Order order;
    } cases[] = {
        {"little-endian", little, Utf16Order::LittleEndian},
        {"big-endian", big, Utf16Order::BigEndian},
        {"little-endian without the last byte", little.substr(0, little.size() - 1),
         Utf16Order::LittleEndian},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> whole = Utf16FileToCp437Lines(c.bytes, c.order);
        ASSERT_GE(whole.size(), 6u) << c.name;
        for (std::size_t size = 1; size <= c.bytes.size(); ++size) {
            EXPECT_EQ(InPieces(c.bytes, c.order, size), whole)
                << c.name << ", pieces of " << size;
        }
    }
}

TEST(Utf16Lines, ALineLongerThanTheLongestKeepsItsStart) {
    const std::size_t longest = Utf16Lines::kLongestLine;
    std::string bytes;
    for (std::size_t i = 0; i < longest + 5000; ++i)
        bytes += std::string("z\0", 2);
    bytes += std::string("\r\0\n\0", 4);
    for (std::size_t i = 0; i < longest; ++i)
        bytes += std::string("w\0", 2);
    bytes += std::string("\n\0" "e\0" "n\0" "d", 7);
    bytes.insert(0, "\xFF\xFE");
    std::vector<bool> cuts;
    const std::vector<std::string> lines = InPieces(bytes, Utf16Order::LittleEndian, 4096, &cuts);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0] == std::string(longest, 'z'));
    EXPECT_TRUE(lines[1] == std::string(longest, 'w'));
    EXPECT_EQ(lines[2], "en?");  // "end" with its last byte cut off
    EXPECT_EQ(cuts, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace gedcom
