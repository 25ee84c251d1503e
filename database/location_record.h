// The place text of exactly one event slot of a person or a marriage: one
// record of LOCATEFL.DT4, 60 bytes.
//
//   offset width field
//        0     5 Number        this record's number, NumberText
//        5     5 Owner         the owning person (slots 1-5) or marriage (6-7)
//       10    40 Place         the place text
//       50     5 ReservedText  spaces; not used here
//       55     2 DateSlot      the owner's slot: one digit and a space
//       57     1 EndMark       "*"
//       58     2 LineEnd       CR LF
//
// A person's slot k (1 to 5) is recorded as digit k; a marriage's slot 1 or 2
// as digit 6 or 7.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "database/fixed_text.h"
#include "database/number_text.h"
#include "database/record_bytes.h"

namespace database {

struct LocationRecord {
    static constexpr std::size_t kLength = 60;
    static constexpr std::string_view kFileName = "LOCATEFL.DT4";

    NumberText Number;
    NumberText Owner;
    FixedText<40> Place;
    FixedText<5> ReservedText;
    FixedText<2> DateSlot;
    char EndMark;
    std::array<char, 2> LineEnd;
};

static_assert(RecordLayout<LocationRecord>);
static_assert(offsetof(LocationRecord, Owner) == 5);
static_assert(offsetof(LocationRecord, Place) == 10);
static_assert(offsetof(LocationRecord, ReservedText) == 50);
static_assert(offsetof(LocationRecord, DateSlot) == 55);
static_assert(offsetof(LocationRecord, EndMark) == 57);
static_assert(offsetof(LocationRecord, LineEnd) == 58);

// The slot digits of `DateSlot`.
inline constexpr int kFirstMarriageSlot = 6;  // marriage slot 1 is 6, slot 2 is 7

// A new location `number` of owner `owner` for slot digit `slot` (1 to 7)
// holding `place` (cut to 40).
LocationRecord NewLocationRecord(int number, int owner, int slot, std::string_view place);

}  // namespace database
