/*
 * Converts between a list of byte strings and one marker-separated input. Splitting copies
 * nothing: the views point into `input`, whose bytes must outlive them.
 */
#include "fuzz/input_parts.h"

namespace fuzz {

std::vector<std::optional<std::string_view>> SplitInput(std::string_view input,
                                                        std::size_t parts) {
    std::vector<std::optional<std::string_view>> out(parts);
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts; ++i) {
        if (start > input.size()) {
            break;
        }
        const std::size_t end =
            i + 1 == parts ? std::string_view::npos : input.find(kPartMarker, start);
        // "a<<SWFILE>>b" split into 3 gives "a", "b" and an absent third part; "a<<SWFILE>>" gives
        // "a" and a present but empty second.
        if (end == std::string_view::npos) {
            out[i] = input.substr(start);
            break;
        }
        out[i] = input.substr(start, end - start);
        start = end + kPartMarker.size();
    }
    return out;
}

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string input;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            input += kPartMarker;
        }
        input += parts[i];
    }
    return input;
}

}  // namespace fuzz
