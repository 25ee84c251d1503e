#include "database/name_key.h"

#include <array>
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

constexpr std::array<std::string_view, 7> kSuffixes = {"Jr ", "JR ", "Sr ", "SR ",
                                                       "II ", "III", "IV "};

class NameColumns {
public:
    explicit NameColumns(std::string_view name) : name_(name) {}

    // Column c (1-based); a column beyond the field reads as a space.
    char At(int c) const {
        return c >= 1 && static_cast<std::size_t>(c) <= name_.size()
                   ? name_[static_cast<std::size_t>(c - 1)]
                   : ' ';
    }
    // Three columns from column `first`, in place: the key of every person
    // is built at each rebuild of the index.
    std::array<char, 3> Three(int first) const {
        return {At(first), At(first + 1), At(first + 2)};
    }

private:
    std::string_view name_;
};

bool IsSuffix(const std::array<char, 3>& letters) {
    const std::string_view three(letters.data(), letters.size());
    for (std::string_view suffix : kSuffixes) {
        if (three == suffix) {
            return true;
        }
    }
    return false;
}

}  // namespace

NameIndexEntry BuildNameKey(std::string_view name) {
    const NameColumns column(name);
    // The scan moves left from column 30, one word at a time.
    int p = kScanStart;
    for (;;) {
        // Back past spaces to the last character of a word.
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
    // part, the first five columns of the name as stored. Capitals: every
    // code above 96 is lowered by 32.
    const int surname = p > 1 ? p + 1 : 1;
    const auto capital = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code > 96 ? static_cast<char>(code - 32) : c;
    };
    NameIndexEntry key;
    for (std::size_t i = 0; i < kPartLength; ++i) {
        key[i] = capital(column.At(surname + static_cast<int>(i)));
        key[kPartLength + i] = capital(column.At(1 + static_cast<int>(i)));
    }
    return key;
}

}  // namespace database
