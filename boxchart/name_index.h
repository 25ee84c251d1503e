// The name index in memory: the 10-character key of person n at entry n, as
// read from ALPHFILE.DT4 (5 surname and 5 given-name characters, in
// capitals). It is not sorted; the position is the person number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace boxchart {

inline constexpr std::size_t kNameKeyLength = 10;
inline constexpr std::string_view kNameIndexFileName = "ALPHFILE.DT4";

class NameIndex {
public:
    // Entries 1 to count().
    int count() const { return static_cast<int>(keys_.size()); }
    const std::string& Entry(int n) const { return keys_.at(static_cast<std::size_t>(n - 1)); }

    void Clear() { keys_.clear(); }
    void Reserve(int count) { keys_.reserve(static_cast<std::size_t>(count)); }
    // Appends the next entry, cut or padded with blanks to 10 characters.
    void Add(std::string_view key);

private:
    std::vector<std::string> keys_;
};

}  // namespace boxchart
