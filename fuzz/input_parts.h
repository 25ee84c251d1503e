// One fuzz input holding several files: the files' bytes one after the
// other, separated by a marker. A part that the input does not reach is
// absent (the file is not there at all); the last part takes everything
// after the last marker it needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline constexpr std::string_view kPartMarker = "<<SWFILE>>";

std::vector<std::optional<std::string_view>> SplitInput(std::string_view input,
                                                        std::size_t parts);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input that SplitInput takes apart into `parts` (for making seeds).
std::string JoinParts(const std::vector<std::string>& parts);

}  // namespace fuzz
