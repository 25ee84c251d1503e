#include "database/name_key.h"

#include <array>
#include <string>

namespace database {

namespace {

// The surname scan starts here and looks at nothing to its right.
constexpr int kScanStart = 30;
// A word that starts before this column is the surname without further
// tests.
constexpr int kFirstWordColumns = 5;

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
    // `count` columns from column `first`.
    std::string Span(int first, int count) const {
        std::string text;
        for (int c = first; c < first + count; ++c) {
            text.push_back(At(c));
        }
        return text;
    }

private:
    std::string_view name_;
};

bool IsSuffix(std::string_view three) {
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
    // The given part: the first five columns of the name as stored.
    const std::string given = column.Span(1, 5);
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
        if (IsSuffix(column.Span(p + 1, 3))) {
            continue;
        }
        break;
    }
    // The surname part: five columns from the start of the word found, or
    // of the name when the scan ran to its first column.
    const std::string surname = p > 1 ? column.Span(p + 1, 5) : column.Span(1, 5);
    // Capitals: every code above 96 is lowered by 32.
    NameIndexEntry key = MakeText<kNameKeyLength>(surname + given);
    for (char& c : key) {
        const auto code = static_cast<unsigned char>(c);
        if (code > 96) {
            c = static_cast<char>(code - 32);
        }
    }
    return key;
}

}  // namespace database
