#include "gedcom/name_lines.h"

#include <algorithm>
#include <cstring>

#include "database/fixed_text.h"
#include "gedcom/split_name.h"

namespace gedcom {

namespace {

// Writes the given names, blanks at both ends removed, at `out` with
// exactly two spaces: the first of more become "_", and too few are made
// up by spaces at the end. Returns the end; `out` has room for two bytes
// more than `given`.
char* PutGivenNames(std::string_view given, char* out) {
    const std::string_view names = database::Trim(given);
    char* const end = Put(out, names);
    std::size_t spaces = static_cast<std::size_t>(std::count(out, end, ' '));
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
    std::string g(given.size() + 2, ' ');
    g.resize(static_cast<std::size_t>(PutGivenNames(given, g.data()) - g.data()));
    return g;
}

char* PutNameValue(const std::array<char, 40>& field, char* out, std::string_view& title) {
    const NamePartViews parts = SplitNameField(field);
    const std::string_view surname = database::Trim(parts.surname);
    out = PutGivenNames(parts.given, out);
    *out++ = '/';
    out = Put(out, surname);
    *out++ = '/';
    // A comma that sets the suffix off is dropped with the blank after it
    // (the trim takes whatever blanks are left).
    std::string_view suffix = parts.suffix;
    if (suffix.substr(0, 2) == ", ") {
        suffix.remove_prefix(2);
    }
    title = database::Trim(suffix);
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
