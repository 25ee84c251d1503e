/*
 * Builds a blank person record: spaces throughout, then the fields that differ.
 */
#include "database/person_record.h"

#include <cstring>

namespace database {

PersonRecord BlankPersonRecord(int number) {
    PersonRecord person;
    // Must come first; two spaces in a link field are kNoLink.
    std::memset(&person, ' ', sizeof person);
    person.Number = FormatNumberText(number);
    for (PackedNumber& reserved : person.ReservedLinks) {
        reserved = PackedNumber{'\0', '\0'};
    }
    person.EndMark = kEndMark;
    person.LineEnd = {kLineEnd[0], kLineEnd[1]};
    return person;
}

}  // namespace database
