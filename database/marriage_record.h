// A marriage: one record of MARRFILE.DT4, 98 bytes; a couple and their
// children.
//
//   offset width field
//        0     5 Number          this record's number, NumberText
//        5     2 Husband         link to the husband's PersonRecord
//        7     2 Wife            link to the wife's PersonRecord
//        9    34 EventDate k (15) and EventPlace k (2), k = 1 (marriage), 2
//       43     4 ReservedLinks   2 two-byte fields; not used here
//       47    48 Children        24 links to the children, in order
//       95     1 EndMark         "*"
//       96     2 LineEnd         CR LF
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "database/fixed_text.h"
#include "database/number_text.h"
#include "database/packed_number.h"
#include "database/record_bytes.h"

namespace database {

struct MarriageEvent {
    FixedText<15> EventDate;
    PackedNumber EventPlace;
};

struct MarriageRecord {
    static constexpr std::size_t kLength = 98;
    static constexpr std::string_view kFileName = "MARRFILE.DT4";
    static constexpr int kEventSlots = 2;

    NumberText Number;
    PackedNumber Husband;
    PackedNumber Wife;
    std::array<MarriageEvent, kEventSlots> Events;
    std::array<PackedNumber, 2> ReservedLinks;
    std::array<PackedNumber, 24> Children;
    char EndMark;
    std::array<char, 2> LineEnd;

    // Event slot k: 1 the marriage, 2 the date after marriage.
    FixedText<15>& EventDate(int k) { return Events[k - 1].EventDate; }
    const FixedText<15>& EventDate(int k) const { return Events[k - 1].EventDate; }
    PackedNumber& EventPlace(int k) { return Events[k - 1].EventPlace; }
    const PackedNumber& EventPlace(int k) const { return Events[k - 1].EventPlace; }
};

static_assert(RecordLayout<MarriageRecord>);
static_assert(offsetof(MarriageRecord, Husband) == 5);
static_assert(offsetof(MarriageRecord, Wife) == 7);
static_assert(offsetof(MarriageRecord, Events) == 9);
static_assert(offsetof(MarriageRecord, ReservedLinks) == 43);
static_assert(offsetof(MarriageRecord, Children) == 47);
static_assert(offsetof(MarriageRecord, EndMark) == 95);
static_assert(offsetof(MarriageRecord, LineEnd) == 96);

// The template of a new marriage: every link and text field spaces (the
// `ReservedLinks` too), "*" and CR LF. `Number` is set from `number`.
MarriageRecord BlankMarriageRecord(int number);

}  // namespace database
