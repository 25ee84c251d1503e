// The name index table.
#include "boxchart/name_index.h"

#include <stdexcept>
#include <string>

namespace boxchart {

// The view points into keys_, so it must not be kept across Add, AddAll or Clear. Entry 3 is the
// 10 characters from offset 20.
std::string_view NameIndex::Entry(int n) const {
    if (n < 1 || n > count())
        throw std::out_of_range("name index entry " + std::to_string(n));
    return std::string_view(keys_).substr(static_cast<std::size_t>(n - 1) * kNameKeyLength,
                                          kNameKeyLength);
}

void NameIndex::Add(std::string_view key) {
    key = key.substr(0, kNameKeyLength);
    keys_.append(key);
    keys_.append(kNameKeyLength - key.size(), ' ');
}

// Padding keeps the length a multiple of 10, on which count() and Entry rely: 25 characters gain 5
// blanks and make 3 entries.
void NameIndex::AddAll(std::string keys) {
    if (const std::size_t cut = keys.size() % kNameKeyLength; cut != 0)
        keys.append(kNameKeyLength - cut, ' ');
    if (keys_.empty())
        keys_.swap(keys);
    else
        keys_.append(keys);
}

}  // namespace boxchart
