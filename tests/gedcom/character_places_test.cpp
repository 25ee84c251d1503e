#include "gedcom/character_places.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import_line.h"

namespace gedcom {
namespace {

// The line of `size` characters: "-" everywhere, with "@ INDI" ending at
// `end` when it is not 0.
std::string LineOf(std::size_t size, std::size_t end = 0) {
    std::string line(size, '-');
    if (end != 0) {
        line.replace(end - 6, 6, "@ INDI");
    }
    return line;
}

TEST(CharacterPlaces, APartAtThePlacesOfItsFirstCharacterIsFoundAsContainsFindsIt) {
    struct Case {
        std::string line;
        const char* part;
        bool found;
    };
    const Case cases[] = {
        {"0 @I1@ INDI", "@ INDI", true},  // at the end, the last "@"
        {"0 @F1@ FAM", "@ INDI", false},  // neither "@" starts it
        {"0 @I1@ INDI", "@ FAM", false},
        {"0 @I1@ INDIA", "@ INDI", true},  // with more after it
        {"0 @I1@ IND", "@ INDI", false},   // cut short by the line's end
        {"0 @@@ FAM", "@ FAM", true},      // the third of three "@" in a row
        {"@ FAM @ FA", "@ FAM", true},     // the first place, the last one cut short
        {"@ FA", "@ FAM", false},          // the line shorter than the part
        {"@", "@", true},
        {"", "@", false},
        {"0 HEAD", "@ INDI", false},    // no "@" at all
        {"0 @I1@ INDI", "", true},      // the empty part
        {"0 @I1@ INDI", "INDI", true},  // a part of another first character
        {"0 @I1@ INDI", "FAM", false},
        // Each length the places are found for in another way: under
        // eight, eight to fifteen (the first eight and the last eight),
        // sixteen and more (by sixteen, and the last sixteen), and past
        // the sixty-four places kept; the part at the line's start, in its
        // middle and at its end.
        {LineOf(7, 6), "@ INDI", true},
        {LineOf(7, 7), "@ INDI", true},
        {LineOf(7), "@ INDI", false},
        {LineOf(8, 6), "@ INDI", true},
        {LineOf(8, 8), "@ INDI", true},
        {LineOf(8), "@ INDI", false},
        {LineOf(12, 6), "@ INDI", true},
        {LineOf(12, 9), "@ INDI", true},  // "@" in both looks of eight
        {LineOf(12, 12), "@ INDI", true},
        {LineOf(15, 15), "@ INDI", true},
        {LineOf(15), "@ INDI", false},
        {LineOf(16, 6), "@ INDI", true},
        {LineOf(16, 16), "@ INDI", true},
        {LineOf(17, 17), "@ INDI", true},
        {LineOf(22, 22), "@ INDI", true},  // "@" in the last look of sixteen only
        {LineOf(17, 16), "@ INDI", true},
        {LineOf(33, 23), "@ INDI", true},  // in the second sixteen
        {LineOf(33, 33), "@ INDI", true},
        {LineOf(40), "@ INDI", false},
        {LineOf(64, 64), "@ INDI", true},  // the last place kept
        {LineOf(64, 6), "@ INDI", true},
        {LineOf(65, 65), "@ INDI", true},  // past the places kept: searched
        {LineOf(65), "@ INDI", false},
        {LineOf(64, 62), "@ INDIA", false},
        {LineOf(12, 12) + "@", "@ INDI@", true},
        // Longer than the places kept: the line is searched.
        {"0 @I1@ " + std::string(60, 'X') + " INDI", "@ INDI", false},
        {"0 @I1@ " + std::string(60, 'X') + " INDI", "X INDI", true},
        {"0 @I1@ " + std::string(60, 'X') + " INDI@ FAM", "@ FAM", true},
        {LineOf(65, 65) + "@", "@ IND", true},
    };
    for (const Case& c : cases) {
        // The line alone in a block of its own size, so that a byte read
        // outside it is caught.
        const std::vector<char> bytes(c.line.begin(), c.line.end());
        const CharacterPlaces places(std::string_view(bytes.data(), bytes.size()), '@');
        EXPECT_EQ(places.Holds(c.part), c.found) << c.line << " / " << c.part;
        EXPECT_EQ(Contains(c.line, c.part), c.found) << c.line << " / " << c.part;
    }
}

}  // namespace
}  // namespace gedcom
