// Building the SearchKey and matching it against index entries.
#include "boxchart/search_key.h"

#include <array>

namespace boxchart {
namespace {

constexpr int kScanStart = 40;

// The words that follow a surname and are not it.
constexpr std::array<std::string_view, 7> kSuffixes = {"Jr ", "JR ", "SR ", "Sr ",
                                                       "II ", "III", "IV "};

// Column c (1-based) of the text padded with blanks to 40 columns.
char Column(std::string_view text, int c) {
    return c >= 1 && c <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(c - 1)]
                                                        : ' ';
}

// `count` columns from column `from`, blanks beyond the text.
std::string Columns(std::string_view text, int from, int count) {
    std::string out;
    for (int c = from; c < from + count; ++c)
        out += Column(text, c);
    return out;
}

}  // namespace

std::string SearchKey(std::string_view typed) {
    std::string key(10, ' ');
    // A leading period drops; the 29 characters after it remain.
    std::string_view text = typed;
    if (!text.empty() && text.front() == '.')
        text = text.substr(1, 29);
    // The given part.
    key.replace(5, 5, Columns(text, 1, 5));
    // "? " first: any given name.
    if (text.substr(0, 2) == "? ")
        key.replace(5, 5, kWildcardHalf);
    // The surname: the last word that is neither an initial nor a suffix.
    int p = kScanStart;
    for (;;) {
        while (p > 2 && Column(text, p) == ' ')
            --p;
        const int last = p;
        while (p > 1 && Column(text, p) != ' ')
            --p;
        if (p < 5)
            break;
        if (Column(text, last) == '.')
            continue;
        const std::string three = Columns(text, p + 1, 3);
        bool suffix = false;
        for (std::string_view s : kSuffixes)
            suffix = suffix || three == s;
        if (!suffix)
            break;
    }
    // The surname part from the word found, or from the start when the text
    // is one word.
    key.replace(0, 5, p > 1 ? Columns(text, p + 1, 5) : Columns(text, 1, 5));
    // Capitals: "a" to "z" only.
    for (char& ch : key) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    }
    return key;
}

bool KeyMatches(std::string_view key, std::string_view entry) {
    const bool any_surname = key.substr(0, 5) == kWildcardHalf;
    const bool any_given = key.substr(5, 5) == kWildcardHalf;
    if (any_surname && any_given)
        return true;
    if (any_given)
        return entry.substr(0, 5) == key.substr(0, 5);
    if (any_surname)
        return entry.substr(5, 5) == key.substr(5, 5);
    return entry.substr(0, 10) == key.substr(0, 10);
}

}  // namespace boxchart
