// The table of cross-references and their new record numbers.
#include "gedcom/reference_map.h"

#include <gtest/gtest.h>

#include <string>

namespace gedcom {
namespace {

TEST(ReferenceMapTest, AnUnknownKeyHasNumberZero) {
    ReferenceMap map;
    EXPECT_EQ(map.Find("I1"), 0);
    map.Set("I1", 7);
    EXPECT_EQ(map.Find("I1"), 7);
    // Keys that differ only in length or in one byte are other keys.
    for (const char* other : {"", "I", "I10", "i1", "I2", "1I", "I1 ", "I01", "X1"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(map.Find(other), 0);
    }
}

TEST(ReferenceMapTest, SettingAKeyAgainReplacesItsNumber) {
    ReferenceMap map;
    for (const char* key : {"F3", "@", "", "F03", "F99999", "3F"}) {
        SCOPED_TRACE(key);
        map.Set(key, 2);
        map.Set(key, 9);
        EXPECT_EQ(map.Find(key), 9);
    }
}

// A letter and a number are the usual form; the keys below look like it but
// are not the same key, and each keeps its own number.
TEST(ReferenceMapTest, KeysNearTheUsualFormAreKeptApart) {
    ReferenceMap map;
    const std::string nul_key("\0" "12", 3);
    const struct {
        std::string key;
        int number;
    } keys[] = {{"I12", 1},    {"X12", 2},    {"I012", 3},   {"i12", 4},
                {"12", 5},     {"I65535", 6}, {"I65536", 7}, {"I123456", 8},
                {"I1a", 9},    {"II12", 10},  {nul_key, 11}, {"I0", 12},
                {"I99999", 13}, {"I1", 14}};
    for (const auto& k : keys) {
        map.Set(k.key, k.number);
    }
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(map.Find(k.key), k.number);
    }
    EXPECT_EQ(map.Find("I13"), 0);
    EXPECT_EQ(map.Find("X13"), 0);
    EXPECT_EQ(map.Find(std::string("\0" "13", 3)), 0);
}

// Many keys, some the beginnings of others and some long, set in an order
// that makes the tables grow several times: each keeps its own number.
TEST(ReferenceMapTest, EveryKeyKeepsItsNumberAsTheTableGrows) {
    ReferenceMap map;
    const std::string long_tail(300, 'x');
    constexpr int kKeys = 20000;
    for (int i = 1; i <= kKeys; ++i) {
        map.Set("I" + std::to_string(i), i);
        map.Set("F" + std::to_string(i) + long_tail, kKeys + i);
        map.Set("F" + std::to_string(i), 3 * kKeys + i);
    }
    for (int i = 1; i <= kKeys; ++i) {
        ASSERT_EQ(map.Find("I" + std::to_string(i)), i) << i;
        ASSERT_EQ(map.Find("F" + std::to_string(i) + long_tail), kKeys + i) << i;
        ASSERT_EQ(map.Find("F" + std::to_string(i)), 3 * kKeys + i) << i;
        ASSERT_EQ(map.Find("I" + std::to_string(i) + long_tail), 0) << i;
    }
    EXPECT_EQ(map.Find("I0"), 0);
    EXPECT_EQ(map.Find("I" + std::to_string(kKeys + 1)), 0);
}

}  // namespace
}  // namespace gedcom
