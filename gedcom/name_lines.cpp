#include "gedcom/name_lines.h"

#include <algorithm>
#include <cstring>

#include "database/fixed_text.h"
#include "gedcom/split_name.h"

namespace gedcom {

namespace {

// Writes `names` (without blanks at either end, `spaces` blanks between
// them) at `out` with exactly two spaces: the first of more become "_",
// and too few are made up by spaces at the end. Returns the end; `out` has
// room for two bytes more than `names`.
char* PutGivenNames(std::string_view names, std::size_t spaces, char* out) {
    char* const end = Put(out, names);
    for (char* c = out; spaces > 2; ++c) {
        if (*c == ' ') {
            *c = '_';
            --spaces;
        }
    }
    // Two spaces are put after the names in any case (there is room for
    // them); the ones that make up the two count.
    end[0] = ' ';
    end[1] = ' ';
    return end + (spaces < 2 ? 2 - spaces : 0);
}

}  // namespace

std::string FillGivenNames(std::string_view given) {
    const std::string_view names = database::Trim(given);
    const auto spaces = static_cast<std::size_t>(std::count(names.begin(), names.end(), ' '));
    std::string g(names.size() + 2, ' ');
    g.resize(static_cast<std::size_t>(PutGivenNames(names, spaces, g.data()) - g.data()));
    return g;
}

char* PutNameValue(const std::array<char, 40>& field, char* out, std::string_view& title) {
    const NameValueParts parts = SplitNameValue(field);
    out = PutGivenNames(parts.given, static_cast<std::size_t>(parts.given_blanks), out);
    *out++ = '/';
    out = Put(out, parts.surname);
    *out++ = '/';
    title = parts.title;
    return out;
}

NameLines MakeNameLines(std::string_view name) {
    const NameField field(name);
    char value[kLongestNameValue];
    std::string_view title;
    const char* end = PutNameValue(field.chars, value, title);
    return NameLines{std::string(value, static_cast<std::size_t>(end - value)), std::string(title)};
}

}  // namespace gedcom
