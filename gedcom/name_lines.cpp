#include "gedcom/name_lines.h"

#include <algorithm>

#include "database/fixed_text.h"
#include "gedcom/split_name.h"

namespace gedcom {

namespace {

// Spaces in `text`; counting stops at 5.
int CountSpaces(const std::string& text) {
    int count = 0;
    for (char c : text) {
        if (c == ' ' && ++count == 5) {
            break;
        }
    }
    return count;
}

}  // namespace

std::string FillGivenNames(std::string_view given) {
    std::string g(database::Trim(given));
    for (;;) {
        const int spaces = CountSpaces(g);
        if (spaces == 0) {
            g += "  ";
        } else if (spaces == 1) {
            g += " ";
        } else if (spaces > 2) {
            g[g.find(' ')] = '_';
            continue;
        }
        return g;
    }
}

NameLines MakeNameLines(std::string_view name) {
    const NameParts parts = SplitName(name);
    NameLines lines;
    lines.name = FillGivenNames(parts.given);
    lines.name.append("/").append(database::Trim(parts.surname)).append("/");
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
