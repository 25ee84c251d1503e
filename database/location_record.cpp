/*
 * Builds a complete 60-byte location record in memory, leaving the write to the caller.
 */
#include "database/location_record.h"

namespace database {

LocationRecord NewLocationRecord(int number, int owner, int slot, std::string_view place) {
    LocationRecord location;
    location.Number = FormatNumberText(number);
    location.Owner = FormatNumberText(owner);
    SetText(location.Place, place);
    SetText(location.ReservedText, "");
    // Slot 6 becomes "6 "; above 9 the sum is no longer a digit.
    location.DateSlot = {static_cast<char>('0' + slot), ' '};
    location.EndMark = kEndMark;
    location.LineEnd = {kLineEnd[0], kLineEnd[1]};
    return location;
}

}  // namespace database
