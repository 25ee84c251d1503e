/*
 * Tests text of any length for blanks, through the fields' own AllBlanks.
 */
#include "database/fixed_text.h"

namespace database {

bool IsBlank(std::string_view text) {
    return AllBlanks(text.data(), text.size());
}

}  // namespace database
