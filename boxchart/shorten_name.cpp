// The surname search of ShortenName and the shortened texts.
#include "boxchart/shorten_name.h"

#include <algorithm>
#include <array>

#include "database/fixed_text.h"

namespace boxchart {
namespace {

constexpr int kFieldWidth = 40;

constexpr std::array<std::string_view, 7> kSuffixes = {"Jr ", "JR ", "SR ", "Sr ",
                                                       "II ", "III", "IV "};
constexpr std::array<std::string_view, 8> kPrefixes = {"VAN", "VANDER", "VON", "ST",
                                                       "ST.", "DE",     "MC",  "MAC"};

// Column c of the field, 1-based; a column beyond the name reads as a blank.
char Column(std::string_view name, int c) {
    return c >= 1 && c <= static_cast<int>(name.size()) ? name[static_cast<std::size_t>(c - 1)]
                                                        : ' ';
}

// Columns `from` to `to` of the field.
std::string Columns(std::string_view name, int from, int to) {
    std::string out;
    for (int c = from; c <= to; ++c)
        out += Column(name, c);
    return out;
}

// The first `count` characters of `text` (all of it when shorter).
std::string First(std::string_view text, int count) {
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

template <std::size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

std::string ShortenName(std::string_view name, int n) {
    // A name that fits is kept as it is.
    if (static_cast<int>(database::TrimRight(name).size()) <= n)
        return First(name, n);

    // The surname: the last word that is not an initial or a suffix,
    // with the prefix word before it.
    int p = kFieldWidth;
    int e = p;
    for (;;) {
        while (p > 2 && Column(name, p) == ' ')
            --p;
        e = p;
        while (p > 1 && Column(name, p) != ' ')
            --p;
        if (p < 3)
            break;
        if (Column(name, e) == '.')
            continue;
        if (OneOf(Columns(name, p + 1, p + 3), kSuffixes))
            continue;
        int q = p;
        while (q > 2 && Column(name, q) == ' ')
            --q;
        if (q < 3)
            break;
        int r = q;
        while (r > 1 && Column(name, r) != ' ')
            --r;
        if (r < 2)
            break;
        if (OneOf(database::ToCapitals(Columns(name, r + 1, q)), kPrefixes))
            p = r;
        break;
    }

    // A comma that sets off a suffix.
    if (Column(name, e) == ',' && e > 1)
        --e;
    // One word only.
    if (p <= 1)
        return First(name, n);

    // The surname and the room left for the given names.
    const std::string surname = Columns(name, p + 1, e);
    const int length = static_cast<int>(surname.size());
    int s = std::min(p, n - length);
    p = s;
    // No room for a given name: the surname alone, cut to n when it is
    // longer.
    if (s < 1)
        return First(surname, n);
    if (s < 3)
        return surname;
    // Back to the end of a given name.
    while (s > 1 && Column(name, s) != ' ')
        --s;
    if (s < 2)
        return Columns(name, 1, 1) + ". " + surname;
    // The given names that fit, and an initial of the next when there
    // is room for it.
    if (s < p - 3 && Column(name, s + 1) != '(')
        return Columns(name, 1, s + 1) + ". " + surname;
    return Columns(name, 1, s) + surname;
}

}  // namespace boxchart
