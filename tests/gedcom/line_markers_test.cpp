// Short markers asked of a line: each answer as Contains gives it, whether
// the marker is compared as a word at the places of its first character or
// searched for (a long marker, one of another first character, a short or a
// long line).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import_line.h"
#include "gedcom/line_markers.h"

namespace gedcom {
namespace {

TEST(LineMarkers, EachMarkerIsHeldWhereTheLineContainsIt) {
    const std::vector<std::string> markers = {
        "@ INDI",       // 0
        "@ FAM",        // 1
        "@ NOTE",       // 2
        "@",            // 3
        "@@",           // 4
        "@ SUBMITTER",  // 5: longer than a word
        "X@",           // 6: another first character
        "@ FAMILY!",    // 7: one byte longer than a word
        "@1234567",     // 8: a word exactly
        "",             // 9: held by every line
    };
    struct Case {
        std::string line;
        std::set<std::size_t> held;
    };
    const std::string x60(60, 'x');
    const Case cases[] = {
        {"0 @I1@ INDI", {0, 3, 9}},
        {"0 @F1@ FAM", {1, 3, 9}},
        {"0 @N1@ NOTE", {2, 3, 9}},
        {"0 @ INDI", {0, 3, 9}},              // eight bytes, the marker at their end
        {"0 @ IND", {3, 9}},                  // seven: searched
        {"@ INDI x", {0, 3, 9}},              // at the line's start
        {"0 @X@ IN", {3, 6, 9}},              // "@ INDI" would run past the end
        {"0 @@ FAM", {1, 3, 4, 9}},           // two together
        {"0 @1234567@ INDI", {0, 3, 8, 9}},   // a marker of eight bytes, not at the end
        {"0 @1234567", {3, 8, 9}},            // the same at the end
        {"0 @S1@ SUBMITTER", {3, 5, 9}},
        {"0 X@ FAMILY!", {1, 3, 6, 7, 9}},    // "@ FAM" begins "@ FAMILY!"
        {"0 X@ FAMILY", {1, 3, 6, 9}},        // one byte short of "@ FAMILY!"
        {"0 @I1@ " + x60 + " @ NOTE", {2, 3, 9}},  // longer than 64: searched
        {"0 " + std::string(57, 'y') + "@ FAM", {1, 3, 9}},  // 64 exactly
        {"0 @I1@ INDI @", {0, 3, 9}},         // an "@" as the last byte
        {"@ INDI 0X", {0, 3, 9}},             // nine bytes: "X" ends it, "X@" is not there
        {"0 INDI FAM NOTE", {9}},             // no "@" at all
        {"", {9}},
    };
    LineMarkers set;
    for (std::size_t n = 0; n < markers.size(); ++n) {
        EXPECT_EQ(set.Add(markers[n]), n);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LineMarkers::Look look(set, c.line);
        for (std::size_t n = 0; n < markers.size(); ++n) {
            SCOPED_TRACE(markers[n]);
            EXPECT_EQ(look.Holds(n), c.held.count(n) == 1);
            EXPECT_EQ(look.Holds(n), Contains(c.line, markers[n]));
        }
    }
}

}  // namespace
}  // namespace gedcom
