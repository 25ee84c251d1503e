// A record's own number as it is stored in the record: decimal text of 5
// characters, left-aligned and padded with spaces, without sign or leading
// zeros (12 is "12" and three spaces).
#pragma once

#include <string_view>

#include "database/fixed_text.h"

namespace database {

using NumberText = FixedText<5>;

// The `NumberText` of 0 <= n <= 99999.
NumberText FormatNumberText(int n);

}  // namespace database
