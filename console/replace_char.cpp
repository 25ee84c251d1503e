// Character replacement.
#include "console/replace_char.h"

#include <algorithm>

namespace console {

// Replaces in place, so the length stays; the emptiness check must come first because front()
// needs a character.
void ReplaceChar(std::string& text, std::string_view from, std::string_view to) {
    if (text.empty() || from.empty() || to.empty())
        return;
    std::replace(text.begin(), text.end(), from.front(), to.front());
}

}  // namespace console
