#include "database/number_text.h"

#include <string>

namespace database {

NumberText FormatNumberText(int n) {
    return MakeText<5>(std::to_string(n));
}

}  // namespace database
