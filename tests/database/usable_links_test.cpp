// The usable links of a list, visited in order: the same links UsableLink
// follows one by one, for lists of every length the records have and with
// links in every place of the groups of four that are looked at together.
#include "database/usable_links.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace database {
namespace {

PackedNumber Pair(int c1, int c2) {
    return PackedNumber{static_cast<char>(c1), static_cast<char>(c2)};
}

// A list of N blank links with `set` put at their places.
template <std::size_t N>
std::array<PackedNumber, N> List(const std::vector<std::pair<std::size_t, PackedNumber>>& set) {
    std::array<PackedNumber, N> links;
    links.fill(kNoLink);
    for (const auto& [at, link] : set) {
        links[at] = link;
    }
    return links;
}

template <std::size_t N>
std::vector<int> Visited(const std::array<PackedNumber, N>& links) {
    std::vector<int> numbers;
    ForEachUsableLink(links, [&](int n) { numbers.push_back(n); });
    return numbers;
}

struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, PackedNumber>> set;
    std::vector<int> expected;
};

// Values worked by hand: (c1 - 32) x 222 + (c2 - 32), in 16 bits.
const PackedNumber kOne = Pair(32, 33);          // 1
const PackedNumber k222 = Pair(33, 32);          // 222: the second byte blank
const PackedNumber k223 = Pair(33, 33);          // 223
const PackedNumber kLargest = Pair(179, 165);    // 147 x 222 + 133 = 32767
const PackedNumber kHighSecond = Pair(32, 200);  // 168: a byte above 127
const PackedNumber kMinusOne = Pair(32, 31);     // -1: not followed
const PackedNumber kWraps = Pair(254, 254);      // 49506 wraps to -16030
const PackedNumber kNulls = Pair(0, 0);          // -7136

TEST(UsableLinks, SevenLinksAsAPersonsMessageLinks) {
    const Case cases[] = {
        {"all blank", {}, {}},
        {"the first only", {{0, kOne}}, {1}},
        {"the last, alone in the short group", {{6, k223}}, {223}},
        {"the fourth and the fifth, across the groups", {{3, k222}, {4, kOne}}, {222, 1}},
        {"every one, in the list's order",
         {{0, kLargest}, {1, k222}, {2, kOne}, {3, k223}, {4, kHighSecond}, {5, kOne}, {6, k222}},
         {32767, 222, 1, 223, 168, 1, 222}},
        {"only the first byte not blank", {{2, k222}}, {222}},
        {"only the second byte not blank", {{5, kOne}}, {1}},
        {"values below 1 passed over",
         {{0, kMinusOne}, {1, kWraps}, {2, kNulls}, {3, kOne}, {6, kMinusOne}},
         {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Visited(List<7>(c.set)), c.expected) << c.what;
    }
}

TEST(UsableLinks, WholeGroupsAsMarriageLinksAndChildren) {
    const Case eight[] = {
        {"all blank", {}, {}},
        {"the last of the second group", {{7, kHighSecond}}, {168}},
        {"first and last", {{0, k223}, {7, kOne}}, {223, 1}},
    };
    for (const Case& c : eight) {
        EXPECT_EQ(Visited(List<8>(c.set)), c.expected) << c.what;
    }
    const Case twenty_four[] = {
        {"all blank", {}, {}},
        {"one in each of three groups", {{1, kOne}, {10, k222}, {23, kLargest}}, {1, 222, 32767}},
        {"a run in the middle, one not followed",
         {{11, k223}, {12, kWraps}, {13, kHighSecond}},
         {223, 168}},
    };
    for (const Case& c : twenty_four) {
        EXPECT_EQ(Visited(List<24>(c.set)), c.expected) << c.what;
    }
}

TEST(UsableLinks, SameAsFollowingEachLink) {
    // Every pair of bytes in every place of a list of five (a whole group
    // and a short one), against UsableLink link by link.
    const int codes[] = {0, 31, 32, 33, 127, 128, 160, 200, 254, 255};
    for (std::size_t at = 0; at < 5; ++at) {
        for (int c1 : codes) {
            for (int c2 : codes) {
                std::array<PackedNumber, 5> links = List<5>({{at, Pair(c1, c2)}});
                links[(at + 2) % 5] = kOne;
                std::vector<int> expected;
                for (const PackedNumber& link : links) {
                    if (const auto n = UsableLink(link)) {
                        expected.push_back(*n);
                    }
                }
                EXPECT_EQ(Visited(links), expected) << "at " << at << ": " << c1 << "," << c2;
            }
        }
    }
}

}  // namespace
}  // namespace database
