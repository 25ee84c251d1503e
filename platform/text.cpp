#include "platform/text.h"

#include <cstdint>
#include <cstring>

namespace platform {

std::string_view TrimRight(std::string_view text) {
    // Eight bytes at a time from the end: the fields are padded with blanks.
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    std::size_t end = text.size();
    while (end >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + end - 8, 8);
        if (eight != kBlanks) {
            break;
        }
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return end == 0 ? std::string_view() : text.substr(0, end);
}

std::string_view TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view Trim(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

std::string WithoutBlanks(std::string_view text) {
    std::string result;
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
