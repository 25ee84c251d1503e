/*
 * Builds an in-memory marriage holding only its number and end marks.
 */
#include "database/marriage_record.h"

#include <cstring>

namespace database {

MarriageRecord BlankMarriageRecord(int number) {
    MarriageRecord marriage;
    // Must come first, as it overwrites the whole record.
    std::memset(&marriage, ' ', sizeof marriage);
    marriage.Number = FormatNumberText(number);
    marriage.EndMark = kEndMark;
    marriage.LineEnd = {kLineEnd[0], kLineEnd[1]};
    return marriage;
}

}  // namespace database
