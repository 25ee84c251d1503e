// The name index in memory: entries by person number, keys added one at a
// time or as the index file holds them, a cut-short last key padded.
#include "boxchart/name_index.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace boxchart {
namespace {

TEST(NameIndex, KeysAddedWholeFollowTheEntriesBeforeThem) {
    struct Case {
        const char* name;
        std::vector<std::string> added_first;  // one Add each
        std::string whole;                     // then one AddAll
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"an empty index takes the file's keys", {}, "SMITHJOHN LEE  MARY ",
         {"SMITHJOHN ", "LEE  MARY "}},
        {"a cut-short last key is padded", {}, "SMITHJOHN LEE", {"SMITHJOHN ", "LEE       "}},
        {"keys already there stay first", {"ONE", "TWO45678901"}, "SMITHJOHN ",
         {"ONE       ", "TWO4567890", "SMITHJOHN "}},
        {"nothing added", {"ONE"}, "", {"ONE       "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NameIndex index;
        for (const std::string& key : c.added_first)
            index.Add(key);
        index.AddAll(c.whole);
        ASSERT_EQ(index.count(), static_cast<int>(c.entries.size()));
        for (int n = 1; n <= index.count(); ++n)
            EXPECT_EQ(index.Entry(n), c.entries[static_cast<std::size_t>(n - 1)]) << "entry " << n;
        EXPECT_THROW(index.Entry(index.count() + 1), std::out_of_range);
    }
}

TEST(NameIndex, AClearedIndexTakesNewKeysAlone) {
    NameIndex index;
    index.AddAll("OLD  INDEXOLDER KEYS");
    index.Clear();
    index.AddAll("NEW  INDEX");
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index.Entry(1), "NEW  INDEX");
}

}  // namespace
}  // namespace boxchart
