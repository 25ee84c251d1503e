// A piece of text put in place: every length up to past the longest that is
// copied in line, each of the bytes where it belongs, none before or after
// it written and none read past the piece's end.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text.h"

namespace platform {
namespace {

// n bytes that differ from their neighbours, so that a byte put one place
// off shows: "abc...z", then "ABC...Z", and again.
std::string Piece(std::size_t n) {
    static const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string piece;
    for (std::size_t i = 0; i < n; ++i) {
        piece += kLetters[i % kLetters.size()];
    }
    return piece;
}

TEST(Put, PutsEveryLengthOfPieceWhereItBelongsAndNothingElse) {
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 40; ++n) {
        lengths.push_back(n);
    }
    for (std::size_t n : {47, 63, 64, 65, 78, 100, 300}) {
        lengths.push_back(n);
    }
    for (std::size_t n : lengths) {
        SCOPED_TRACE("a piece of " + std::to_string(n) + " bytes");
        // On the heap and of its own length, so that a read past its end is
        // seen where the build looks for them.
        const std::string text = Piece(n);
        const std::vector<char> source(text.begin(), text.end());
        const std::string_view piece(source.data(), n);
        // Three bytes before the piece's place and five after it.
        std::string buffer(n + 8, '#');
        char* const end = Put(buffer.data() + 3, piece);
        EXPECT_EQ(end, buffer.data() + 3 + n);
        EXPECT_EQ(buffer, "###" + Piece(n) + "#####");
        // In a buffer that ends with the piece, nothing is written past it.
        std::vector<char> exact(n + 1, '#');
        EXPECT_EQ(Put(exact.data() + 1, piece), exact.data() + exact.size());
        EXPECT_EQ(std::string(exact.begin(), exact.end()), "#" + Piece(n));
    }
}

}  // namespace
}  // namespace platform
