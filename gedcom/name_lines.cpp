#include "gedcom/name_lines.h"

#include <algorithm>

#include "database/fixed_text.h"
#include "gedcom/split_name.h"

namespace gedcom {

namespace {

// Spaces in `text`; counting stops at 5.
int CountSpaces(std::string_view text) {
    int count = 0;
    for (char c : text) {
        if (c == ' ' && ++count == 5) {
            break;
        }
    }
    return count;
}

// Appends the given names, filled as `FillGivenNames` fills them, to `out`.
void AppendGivenNames(std::string_view given, std::string& out) {
    const std::size_t from = out.size();
    out.append(database::Trim(given));
    for (;;) {
        const std::string_view g = std::string_view(out).substr(from);
        const int spaces = CountSpaces(g);
        if (spaces == 0) {
            out += "  ";
        } else if (spaces == 1) {
            out += " ";
        } else if (spaces > 2) {
            out[from + g.find(' ')] = '_';
            continue;
        }
        return;
    }
}

}  // namespace

std::string FillGivenNames(std::string_view given) {
    std::string g;
    AppendGivenNames(given, g);
    return g;
}

NameLines MakeNameLines(std::string_view name) {
    const NameField field(name);
    const NamePartViews parts = SplitNameField(field);
    const std::string_view surname = database::Trim(parts.surname);
    NameLines lines;
    // The filled given names are at most two characters longer than the
    // field's part.
    lines.name.reserve(parts.given.size() + surname.size() + 4);
    AppendGivenNames(parts.given, lines.name);
    lines.name.append("/").append(surname).append("/");
    // A comma that sets the suffix off is dropped with the blank after it
    // (the trim takes whatever blanks are left).
    std::string_view suffix = parts.suffix;
    if (suffix.substr(0, 2) == ", ") {
        suffix.remove_prefix(2);
    }
    lines.title = std::string(database::Trim(suffix));
    return lines;
}

}  // namespace gedcom
