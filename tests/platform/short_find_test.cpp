// The short finds answer as the standard search does, for every length of
// text up to a few blocks, every starting place and every place of the byte
// looked for, and never look outside the text: the texts lie in buffers of
// their own exact size (the address sanitizer catches a read past them),
// and the bytes around a text hold the byte looked for.
#include "platform/short_find.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
namespace {

// A text of `size` bytes of `filler` in a buffer of exactly that size.
struct OwnBuffer {
    OwnBuffer(std::size_t size, char filler) : bytes(std::make_unique<char[]>(size)), size(size) {
        std::memset(bytes.get(), filler, size);
    }
    std::string_view view() const { return {bytes.get(), size}; }
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

TEST(ShortFind, FindByteAnswersAsTheStandardSearchForEveryLengthStartAndPlace) {
    // Among the fillers, the byte one above the one looked for: a search a
    // word at a time may mark it after a byte that is the one looked for.
    for (const auto& [wanted, filler] : {std::pair{'@', 'a'}, std::pair{'\xE9', 'a'},
                                         std::pair{'@', 'A'}, std::pair{'\0', '\x01'}}) {
        for (std::size_t size = 0; size <= 50; ++size) {
            for (std::size_t place = 0; place <= size; ++place) {  // size: not there at all
                OwnBuffer text(size, filler);
                if (place < size) {
                    text.bytes[place] = wanted;
                }
                // A second one further on: the first is the answer.
                if (place + 5 < size) {
                    text.bytes[place + 5] = wanted;
                }
                for (std::size_t from = 0; from <= size + 2; ++from) {
                    SCOPED_TRACE("size " + std::to_string(size) + ", byte at " +
                                 std::to_string(place) + ", from " + std::to_string(from));
                    EXPECT_EQ(FindByte(text.view(), wanted, from), text.view().find(wanted, from));
                }
            }
        }
    }
}

TEST(ShortFind, FindByteSeesNothingOutsideTheText) {
    // Every byte around the text is the one looked for.
    const std::string around(80, '@');
    for (std::size_t offset : {1u, 7u, 16u}) {
        for (std::size_t size = 0; size <= 40; ++size) {
            std::string buffer = around;
            buffer.replace(offset, size, std::string(size, 'x'));
            const std::string_view text(buffer.data() + offset, size);
            EXPECT_EQ(FindByte(text, '@'), std::string_view::npos) << size;
            EXPECT_EQ(FindPair(text, '@', '@'), std::string_view::npos) << size;
            EXPECT_EQ(FindPair(text, 'x', '@'), std::string_view::npos) << size;
        }
    }
}

TEST(ShortFind, FindPairAnswersAsTheStandardSearch) {
    // Texts with the pair, with its first byte alone, at either end and in
    // runs, each from every start.
    const char* const texts[] = {
        "",
        "/",
        "//",
        "a//b",
        "Given /Surname/",
        "Given //",
        "John  Smith",
        "a/b/c/d//",
        "///",
        "x/",
        "/x",
        "Someone with a rather long name /Of Many Parts/ //",
        "Town,,County,Country",
        "ends in a single blank ",
        "ends in two blanks  ",
    };
    for (const std::string_view text : texts) {
        for (const auto& [first, second] :
             {std::pair{'/', '/'}, std::pair{' ', ' '}, std::pair{',', ','}, std::pair{'/', 'S'}}) {
            const char pair[] = {first, second, '\0'};
            for (std::size_t from = 0; from <= text.size() + 1; ++from) {
                EXPECT_EQ(FindPair(text, first, second, from), text.find(pair, from))
                    << "\"" << text << "\" \"" << pair << "\" from " << from;
            }
        }
    }
}

}  // namespace
}  // namespace platform
