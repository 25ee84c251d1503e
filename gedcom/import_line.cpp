#include "gedcom/import_line.h"

#include <bit>

#include "console/console.h"
#include "console/number_value.h"
#include "gedcom/character_places.h"
#include "platform/short_find.h"

namespace gedcom {

bool Contains(std::string_view line, std::string_view part) {
    // Lines are short and the parts are markers of a few characters: a
    // plain look at each place beats a general search, which calls out for
    // the first character and again for the comparison. The places are
    // looked at from the last one back, since the markers looked for (a
    // record's "@ INDI", the "@" of a cross-reference) mostly end the line.
    if (part.empty()) {
        return true;
    }
    if (line.size() < part.size()) {
        return false;
    }
    const char first = part[0];
    for (std::size_t at = line.size() - part.size() + 1; at-- > 0;) {
        if (line[at] == first && Begins(line.substr(at), part)) {
            return true;
        }
    }
    return false;
}

namespace {

// Where the number starts after the "@".
std::size_t NumberOffset(ReferenceForm form) {
    return form == ReferenceForm::WithLetter ? 2 : 1;
}

std::string_view NumberText(std::string_view key, ReferenceForm form) {
    const std::size_t skip = NumberOffset(form) - 1;
    return skip < key.size() ? key.substr(skip) : std::string_view();
}

}  // namespace

Reference ReadReference(std::string_view line) {
    Reference reference;
    // The first two "@" of the line: in one look at a line of the usual
    // length, searched for in a longer one.
    std::size_t at = std::string_view::npos;
    std::size_t close = std::string_view::npos;
    if (line.size() <= CharacterPlaces::kMostKept) {
        const std::uint64_t places = CharacterPlaces(line, '@').places();
        const std::uint64_t after = places & (places - 1);
        at = places != 0 ? static_cast<std::size_t>(std::countr_zero(places)) : at;
        close = after != 0 ? static_cast<std::size_t>(std::countr_zero(after)) : close;
    } else {
        at = platform::FindByte(line, '@');
        close = at != std::string_view::npos ? platform::FindByte(line, '@', at + 1) : close;
    }
    if (at == std::string_view::npos) {
        return reference;
    }
    reference.has_at = true;
    reference.closed = close != std::string_view::npos;
    reference.key = line.substr(at + 1, reference.closed ? close - at - 1 : std::string_view::npos);
    return reference;
}

long ReferenceNumber(const Reference& reference, ReferenceForm form) {
    return console::RoundedNumberValue(NumberText(reference.key, form));
}

bool ShowsNumber(const Reference& reference, ReferenceForm form) {
    const std::string_view digits = NumberText(reference.key, form);
    bool plain_number = !digits.empty();
    for (char c : digits) {
        plain_number = plain_number && c >= '0' && c <= '9';
    }
    return plain_number;
}

}  // namespace gedcom
