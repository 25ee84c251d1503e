// The name index in memory: the 10-character key of person n at entry n, as
// read from ALPHFILE.DT4 (5 surname and 5 given-name characters, in
// capitals). It is not sorted; the position is the person number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace boxchart {

inline constexpr std::size_t kNameKeyLength = 10;
inline constexpr std::string_view kNameIndexFileName = "ALPHFILE.DT4";

// The keys lie one after the other in one string, as in the file.
class NameIndex {
public:
    // Entries 1 to count(); std::out_of_range for any other n.
    int count() const { return static_cast<int>(keys_.size() / kNameKeyLength); }
    std::string_view Entry(int n) const;

    void Clear() { keys_.clear(); }
    void Reserve(int count) { keys_.reserve(static_cast<std::size_t>(count) * kNameKeyLength); }
    // Appends the next entry, cut or padded with blanks to 10 characters.
    void Add(std::string_view key);
    // Appends the entries of `keys`, 10 characters each, as the index file
    // holds them; a last one cut short is padded with blanks. An empty
    // index takes the string itself, so the index read whole at the start
    // is not copied again.
    void AddAll(std::string keys);

private:
    std::string keys_;
};

}  // namespace boxchart
