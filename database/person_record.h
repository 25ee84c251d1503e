// A person: one record of FAMLFILE.DT4, 230 bytes.
//
// The five event slots are date/place pairs in a fixed order: birth,
// christening (the date after birth), death, burial (the date after death)
// and the fifth date. A slot's place is a link to its own `LocationRecord`.
//
//   offset width field
//        0     5 Number          this record's number, NumberText
//        5    40 Name            given names, surname, suffixes
//       45    85 EventDate k (15) and EventPlace k (2), k = 1..5
//      130    15 RefNumber
//      145    25 Occupation
//      170     1 Sex             "M", "F", "?" or a space
//      171     2 ParentsLink     the marriage in which this person is a child
//      173    16 MarriageLinks   8 links, the person's own marriages in order
//      189    14 MessageLinks    7 links to the person's message lines
//      203    12 ReservedText    spaces; not used here
//      215    12 ReservedLinks   6 two-byte fields; not used here
//      227     1 EndMark         "*"
//      228     2 LineEnd         CR LF
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "database/fixed_text.h"
#include "database/number_text.h"
#include "database/packed_number.h"
#include "database/record_bytes.h"

namespace database {

struct PersonEvent {
    FixedText<15> EventDate;
    PackedNumber EventPlace;
};

struct PersonRecord {
    static constexpr std::size_t kLength = 230;
    static constexpr std::string_view kFileName = "FAMLFILE.DT4";
    static constexpr int kEventSlots = 5;

    NumberText Number;
    FixedText<40> Name;
    std::array<PersonEvent, kEventSlots> Events;
    FixedText<15> RefNumber;
    FixedText<25> Occupation;
    char Sex;
    PackedNumber ParentsLink;
    std::array<PackedNumber, 8> MarriageLinks;
    std::array<PackedNumber, 7> MessageLinks;
    FixedText<12> ReservedText;
    std::array<PackedNumber, 6> ReservedLinks;
    char EndMark;
    std::array<char, 2> LineEnd;

    // Event slot k, 1 to 5.
    FixedText<15>& EventDate(int k) { return Events[k - 1].EventDate; }
    const FixedText<15>& EventDate(int k) const { return Events[k - 1].EventDate; }
    PackedNumber& EventPlace(int k) { return Events[k - 1].EventPlace; }
    const PackedNumber& EventPlace(int k) const { return Events[k - 1].EventPlace; }
};

static_assert(RecordLayout<PersonRecord>);
static_assert(offsetof(PersonRecord, Name) == 5);
static_assert(offsetof(PersonRecord, Events) == 45);
static_assert(offsetof(PersonRecord, RefNumber) == 130);
static_assert(offsetof(PersonRecord, Occupation) == 145);
static_assert(offsetof(PersonRecord, Sex) == 170);
static_assert(offsetof(PersonRecord, ParentsLink) == 171);
static_assert(offsetof(PersonRecord, MarriageLinks) == 173);
static_assert(offsetof(PersonRecord, MessageLinks) == 189);
static_assert(offsetof(PersonRecord, ReservedText) == 203);
static_assert(offsetof(PersonRecord, ReservedLinks) == 215);
static_assert(offsetof(PersonRecord, EndMark) == 227);
static_assert(offsetof(PersonRecord, LineEnd) == 228);

// The template of a new person: every text field spaces, every link two
// spaces, `Sex` a space, the six `ReservedLinks` zero bytes, "*" and CR LF.
// `Number` is set from `number`.
PersonRecord BlankPersonRecord(int number);

}  // namespace database
