#include "database/name_key.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace database {

namespace {

// The surname scan starts here and looks at nothing to its right.
constexpr int kScanStart = 30;
// A word that starts before this column is the surname without further
// tests.
constexpr int kFirstWordColumns = 5;
// The key holds this many columns of the surname, then as many of the name.
constexpr std::size_t kPartLength = kNameKeyLength / 2;
// The width of the stored field; no column past it is ever looked at (the
// scan and its suffix test stop at column 33, the surname part at 35).
constexpr std::size_t kFieldColumns = 40;

constexpr std::array<std::string_view, 7> kSuffixes = {"Jr ", "JR ", "Sr ", "SR ",
                                                       "II ", "III", "IV "};

// The name's columns, padded with spaces to the field's width, so that
// every column the key looks at can be read without a bounds test: the key
// of every person is built at each rebuild of the index.
class NameColumns {
public:
    explicit NameColumns(std::string_view name) {
        // A whole field, the usual case, is one copy of a known size.
        if (name.size() >= kFieldColumns) {
            std::memcpy(columns_.data(), name.data(), kFieldColumns);
        } else {
            columns_.fill(' ');
            std::memcpy(columns_.data(), name.data(), name.size());
        }
    }

    // Column c, 1 to 40.
    char At(int c) const { return columns_[static_cast<std::size_t>(c - 1)]; }
    // True when the eight columns from column `first` (at most 33) are all
    // spaces: the scan passes over the blank end of a name eight at a time.
    bool EightSpaces(int first) const {
        std::uint64_t eight;
        std::memcpy(&eight, &columns_[static_cast<std::size_t>(first - 1)], sizeof eight);
        return eight == kEightSpaces;
    }
    // The three columns from column `first` (at most 38).
    const char* Three(int first) const { return &columns_[static_cast<std::size_t>(first - 1)]; }

private:
    static constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    std::array<char, kFieldColumns> columns_;
};

bool IsSuffix(const char* three) {
    for (std::string_view suffix : kSuffixes) {
        if (std::memcmp(three, suffix.data(), 3) == 0) {
            return true;
        }
    }
    return false;
}

// Capitals as the index has them: every code above 96 is lowered by 32.
char Capital(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 96 ? static_cast<char>(code - 32) : c;
}

}  // namespace

NameIndexEntry BuildNameKey(std::string_view name) {
    const NameColumns column(name);
    // The scan moves left from column 30, one word at a time.
    int p = kScanStart;
    for (;;) {
        // Back past spaces to the last character of a word.
        while (p > 9 && column.EightSpaces(p - 7)) {
            p -= 8;
        }
        while (p > 2 && column.At(p) == ' ') {
            --p;
        }
        const int last = p;
        // Back to the space in front of the word.
        while (p > 1 && column.At(p) != ' ') {
            --p;
        }
        // A word that starts within the first columns is the surname.
        if (p < kFirstWordColumns) {
            break;
        }
        // A word ending in a period is not.
        if (column.At(last) == '.') {
            continue;
        }
        // Nor is a suffix.
        if (IsSuffix(column.Three(p + 1))) {
            continue;
        }
        break;
    }
    // The surname part: five columns from the start of the word found, or
    // of the name when the scan ran to its first column; then the given
    // part, the first five columns of the name as stored.
    const int surname = p > 1 ? p + 1 : 1;
    NameIndexEntry key;
    for (std::size_t i = 0; i < kPartLength; ++i) {
        key[i] = Capital(column.At(surname + static_cast<int>(i)));
        key[kPartLength + i] = Capital(column.At(1 + static_cast<int>(i)));
    }
    return key;
}

}  // namespace database
