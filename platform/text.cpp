#include "platform/text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

std::string_view TrimRight(std::string_view text) {
    // Eight bytes at a time from the end: the fields are padded with blanks.
    // In the first eight that are not all blanks, the blanks at their end
    // are the zero bytes at the top of their difference from eight blanks
    // (the last byte is the highest on a little-endian machine).
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    std::size_t end = text.size();
    while (end >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + end - 8, 8);
        const std::uint64_t differs = eight ^ kBlanks;
        if (differs != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                const auto blanks = static_cast<std::size_t>(std::countl_zero(differs)) / 8;
                return text.substr(0, end - blanks);
            }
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
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    return first == text.size() ? std::string_view() : text.substr(first);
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
