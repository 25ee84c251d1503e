/*
 * Builds changed copies of a text byte by byte; the input itself stays untouched.
 */
#include "platform/text.h"

namespace platform {

std::string WithoutBlanks(std::string_view text) {
    std::string result;
    // The result is never longer than the text, so this room is enough.
    result.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            result.push_back(c);
        }
    }
    return result;
}

std::string ToCapitals(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

}  // namespace platform
