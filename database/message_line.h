// One line of a person's notes: one record of MESSFILE.DT4, 91 bytes. A
// person owns at most seven, listed in its `MessageLinks`. A line whose text
// starts with "$$" names a person text file of further note lines
// (person_text_file.h).
//
//   offset width field
//        0     5 Number   this record's number, NumberText
//        5     5 Owner    the owning person's number, NumberText
//       10    78 Text     the line
//       88     1 EndMark  "*"
//       89     2 LineEnd  CR LF
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "database/fixed_text.h"
#include "database/number_text.h"
#include "database/record_bytes.h"

namespace database {

struct MessageLine {
    static constexpr std::size_t kLength = 91;
    static constexpr std::string_view kFileName = "MESSFILE.DT4";

    NumberText Number;
    NumberText Owner;
    FixedText<78> Text;
    char EndMark;
    std::array<char, 2> LineEnd;
};

static_assert(RecordLayout<MessageLine>);
static_assert(offsetof(MessageLine, Owner) == 5);
static_assert(offsetof(MessageLine, Text) == 10);
static_assert(offsetof(MessageLine, EndMark) == 88);
static_assert(offsetof(MessageLine, LineEnd) == 89);

// A new message line `number` of person `owner` holding `text` (cut to 78).
MessageLine NewMessageLine(int number, int owner, std::string_view text);

}  // namespace database
