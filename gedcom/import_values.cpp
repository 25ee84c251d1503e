#include "gedcom/import_values.h"

#include "database/fixed_text.h"
#include "gedcom/import_line.h"
#include "platform/short_find.h"

namespace gedcom {

namespace {

using database::TrimRight;

constexpr std::string_view kMissingPart = "_____";
constexpr std::string_view kKeptMissingPart = "-----";

// Every `from` (left to right, not overlapping) replaced by `to`.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

void ReplaceChar(std::string& text, char from, char to) {
    for (char& c : text) {
        if (c == from) {
            c = to;
        }
    }
}

// Trailing blanks removed, then double blanks closed up.
void CloseUpBlanks(std::string& text) {
    text.resize(TrimRight(text).size());
    std::size_t at = 0;
    while ((at = platform::FindPair(text, ' ', ' ', at)) != std::string::npos) {
        text.erase(at, 1);
    }
}

bool BeginsWithAny(std::string_view text, std::initializer_list<std::string_view> starts) {
    for (std::string_view start : starts) {
        if (Begins(text, start)) {
            return true;
        }
    }
    return false;
}

// A place shaped for storing, from `p`: its columns without the blanks the
// dialect drops.
std::string ShapePlace(std::string_view place, bool drop_leading_comma) {
    // Runs of commas as one.
    std::string collapsed;
    if (platform::FindPair(place, ',', ',') != std::string_view::npos) {
        collapsed.reserve(place.size());
        for (const char c : place) {
            if (c != ',' || collapsed.empty() || collapsed.back() != ',') {
                collapsed.push_back(c);
            }
        }
        place = collapsed;
    }
    // No comma in front.
    if (drop_leading_comma && !place.empty() && place[0] == ',') {
        place.remove_prefix(1);
    }
    place = TrimRight(place);
    // A blank after each comma, from left to right, while the text is at
    // most 39 characters long: each blank makes it one longer, except one
    // after a comma at the very end, which would be a trailing blank.
    const std::size_t room = place.size() <= 39 ? 40 - place.size() : 0;
    std::size_t blanks = 0;
    for (std::size_t at = platform::FindByte(place, ',');
         at != std::string_view::npos && at + 1 < place.size() && blanks < room;
         at = platform::FindByte(place, ',', at + 1)) {
        ++blanks;
    }
    std::string shaped(place.size() + blanks, ' ');
    std::size_t from = 0;
    char* out = shaped.data();
    for (; blanks > 0; --blanks) {
        const std::size_t comma = platform::FindByte(place, ',', from);
        place.copy(out, comma + 1 - from, from);
        out += comma + 1 - from + 1;  // the blank is there already
        from = comma + 1;
    }
    place.copy(out, place.size() - from, from);
    return shaped;
}

}  // namespace

void SingleAtSigns(std::string& text, std::size_t from) {
    std::size_t at = platform::FindPair(text, '@', '@', from);
    if (at == std::string::npos) {
        return;
    }
    // Each pair leaves its first "@" where it stands; the rest moves up.
    std::size_t out = at;
    while (at < text.size()) {
        text[out++] = text[at];
        at += text[at] == '@' && at + 1 < text.size() && text[at + 1] == '@' ? 2 : 1;
    }
    text.resize(out);
}

char SexValue(std::string_view line) {
    return line.size() >= 7 ? line[6] : ' ';
}

std::string NameValue21(std::string_view line) {
    std::string value(TrimRight(Columns(line, 8, 47)));
    // A missing part of the name is kept, marked with hyphens for now, and
    // the hyphens become underscores again at the end (with any the name
    // had). A name without underscores or hyphens, the usual one, has
    // nothing to mark or turn back: there the parts it lacks get their
    // underscores at once.
    const bool marks = platform::FindByte(value, '_') != std::string::npos ||
                       platform::FindByte(value, '-') != std::string::npos;
    const std::string_view missing = marks ? kKeptMissingPart : kMissingPart;
    if (marks) {
        ReplaceAll(value, kMissingPart, kKeptMissingPart);
    }
    // No given names.
    if (BeginsWithAny(value, {"/", " /", "  /", "   /"})) {
        value.insert(0, std::string(missing) + " ");
    }
    // An empty surname.
    if (const std::size_t at = platform::FindPair(value, '/', '/'); at != std::string::npos) {
        value.insert(at + 1, missing);
    }
    // The slashes become blanks; double blanks are closed up.
    ReplaceChar(value, '/', ' ');
    CloseUpBlanks(value);
    // Every other "_" becomes a blank, and a missing part its underscores
    // again.
    if (marks) {
        ReplaceChar(value, '_', ' ');
        ReplaceAll(value, kKeptMissingPart, kMissingPart);
    }
    return value;
}

std::string NameValue20(std::string_view line) {
    std::string value(Columns(line, 8, 47));
    ReplaceChar(value, '/', ' ');
    CloseUpBlanks(value);
    ReplaceChar(value, '_', ' ');
    return value;
}

void PlaceTitle(database::PersonRecord& person, std::string_view line, int placement) {
    const std::string title(TrimRight(Columns(line, 8, 22)));
    switch (placement) {
        case kTitleBeforeName:
            database::SetText(person.Name, title + " " + std::string(database::View(person.Name)));
            break;
        case kTitleAfterName:
            database::SetText(person.Name,
                              std::string(TrimRight(database::View(person.Name))) + " " + title);
            break;
        case kTitleIntoOccupation:
            database::SetText(person.Occupation, title);
            break;
        default:
            break;
    }
}

void PlaceTitle(database::PersonRecord& person, std::string_view line, int placement,
                ImportReport& report, long number) {
    const std::string title(TrimRight(Columns(line, 8, 22)));
    CheckValueFits(report, number, "title", line, 8, 22, title, title.size());
    const std::string name(TrimRight(database::View(person.Name)));
    if (placement == kTitleBeforeName || placement == kTitleAfterName) {
        const std::string made =
            placement == kTitleBeforeName ? title + " " + name : name + " " + title;
        if (made.size() > person.Name.size()) {
            report.Cut(number, "name with its title", made, made.substr(0, person.Name.size()));
        }
    } else if (placement != kTitleIntoOccupation) {
        report.LineNotStored(LineTag(line), number);
    }
    PlaceTitle(person, line, placement);
}

std::string NoteText(std::string_view line) {
    std::string text(TrimRight(Columns(line, 8, 87)));
    std::size_t blank;
    while (text.size() > 78 && (blank = text.find(' ')) != std::string::npos) {
        text.erase(blank, 1);
        text.resize(TrimRight(text).size());
    }
    return text;
}

std::string PlaceText21(std::string_view line) {
    return ShapePlace(database::Trim(Columns(line, 8, 57)), true);
}

std::string PlaceText20(std::string_view line) {
    return ShapePlace(TrimRight(Columns(line, 8, 57)), false);
}

}  // namespace gedcom
