#include "gedcom/import_values.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>

#include "database/fixed_text.h"
#include "gedcom/import_line.h"
#include "platform/short_find.h"
#include "platform/text.h"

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

// A value of at most 64 characters held in whole blocks of sixteen, with a
// block to spare, so that its characters are looked at and copied sixteen at
// a time where the processor has the instructions for it: the usual names
// and the places are made this way, in a few steps over the whole value
// instead of a search and a change for each rule.
class Blocks {
public:
    static constexpr std::size_t kMost = 64;

    // Nothing is held of a longer text (fits() tells).
    explicit Blocks(std::string_view text) : size_(text.size()) {
        if (fits() && size_ > 0) {
            std::memcpy(bytes_, text.data(), size_);
        }
    }
    bool fits() const { return size_ <= kMost; }
    std::size_t size() const { return size_; }
    // Bit i tells whether character i is `c`.
    std::uint64_t Where(char c) const {
        std::uint64_t found = 0;
#if defined(__SSE2__)
        for (std::size_t k = 0; k * 16 < size_; ++k) {
            const __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes_) + k);
            found |= std::uint64_t{static_cast<unsigned>(
                         _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))))}
                     << (16 * k);
        }
#else
        for (std::size_t i = 0; i < size_; ++i) {
            found |= std::uint64_t{bytes_[i] == c} << i;
        }
#endif
        return found & within();
    }
    // Every `from` becomes `to`.
    void Replace(char from, char to) {
#if defined(__SSE2__)
        for (std::size_t k = 0; k * 16 < size_; ++k) {
            auto* at = reinterpret_cast<__m128i*>(bytes_) + k;
            const __m128i block = _mm_load_si128(at);
            const __m128i found = _mm_cmpeq_epi8(block, _mm_set1_epi8(from));
            _mm_store_si128(at, _mm_or_si128(_mm_andnot_si128(found, block),
                                             _mm_and_si128(found, _mm_set1_epi8(to))));
        }
#else
        for (std::size_t i = 0; i < size_; ++i) {
            bytes_[i] = bytes_[i] == from ? to : bytes_[i];
        }
#endif
    }
    // Bit i set for each character i of the text.
    std::uint64_t within() const {
        return size_ >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size_) - 1;
    }
    // Characters [from, end) put at `out`, which has room for sixteen more
    // than that; returns the end of what was put.
    char* Put(std::size_t from, std::size_t end, char* out) const {
#if defined(__SSE2__)
        for (std::size_t k = from; k < end; k += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (k - from)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_ + k)));
        }
#else
        std::memcpy(out, bytes_ + from, end - from);
#endif
        return out + (end - from);
    }

private:
    alignas(16) char bytes_[kMost + 16] = {};
    std::size_t size_;
};

// The usual name of the 2.1 dialect: a name without underscores or hyphens,
// with given names before its surname and a surname between its slashes.
// Its slashes become blanks, a blank after a blank is dropped, and a blank
// left at the end goes. False, with `value` untouched, for any other name,
// which NameValue21 makes step by step.
bool UsualNameValue21(std::string_view columns, std::string& value) {
    Blocks name(columns);
    if (!name.fits()) {
        return false;
    }
    const std::uint64_t slashes = name.Where('/');
    const std::uint64_t blanks = name.Where(' ');
    // No given names: the first slash after no more than three blanks.
    const std::uint64_t non_blanks = ~blanks & name.within();
    const int first = non_blanks != 0 ? std::countr_zero(non_blanks) : 64;
    if (name.Where('_') != 0 || name.Where('-') != 0 || (slashes & (slashes >> 1)) != 0 ||
        (first <= 3 && (slashes >> first & 1) != 0)) {
        return false;  // a mark or a part to turn back, an empty surname, no given names
    }
    name.Replace('/', ' ');
    // The runs between the blanks that are dropped, put one after another.
    const std::uint64_t blank_now = blanks | slashes;
    char made[Blocks::kMost + 16];
    char* end = made;
    std::size_t from = 0;
    for (std::uint64_t dropped = blank_now & (blank_now << 1); dropped != 0;
         dropped &= dropped - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(dropped));
        end = name.Put(from, at, end);
        from = at + 1;
    }
    end = name.Put(from, name.size(), end);
    if (end > made && end[-1] == ' ') {
        --end;  // after the runs of blanks are closed up, one at most
    }
    platform::SetString(value, std::string_view(made, static_cast<std::size_t>(end - made)));
    return true;
}

// A place shaped for storing, from `place` (a line's columns, at most 64
// characters): its columns without the blanks the dialect drops.
void ShapePlace(std::string_view place, bool drop_leading_comma, std::string& shaped) {
    place = place.substr(0, Blocks::kMost);
    Blocks text(place);
    std::uint64_t commas = text.Where(',');
    // Runs of commas as one.
    char collapsed[Blocks::kMost];
    if ((commas & (commas >> 1)) != 0) {
        std::size_t size = 0;
        for (const char c : place) {
            if (c != ',' || size == 0 || collapsed[size - 1] != ',') {
                collapsed[size++] = c;
            }
        }
        place = std::string_view(collapsed, size);
        text = Blocks(place);
        commas = text.Where(',');
    }
    // No comma in front.
    std::size_t from = 0;
    if (drop_leading_comma && (commas & 1) != 0) {
        from = 1;
        commas &= commas - 1;
    }
    const std::size_t end = from + TrimRight(place.substr(from)).size();
    // A blank after each comma, from left to right, while the text is at
    // most 39 characters long: each blank makes it one longer, except one
    // after a comma at the very end, which would be a trailing blank.
    const std::size_t size = end - from;
    const std::size_t room = size <= 39 ? 40 - size : 0;
    commas &= end >= 1 ? (std::uint64_t{1} << (end - 1)) - 1 : 0;
    char made[Blocks::kMost + 16];
    char* out = made;
    for (std::size_t blanks = 0; commas != 0 && blanks < room; commas &= commas - 1, ++blanks) {
        const auto at = static_cast<std::size_t>(std::countr_zero(commas));
        out = text.Put(from, at + 1, out);
        *out++ = ' ';
        from = at + 1;
    }
    out = text.Put(from, end, out);
    platform::SetString(shaped, std::string_view(made, static_cast<std::size_t>(out - made)));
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
    std::string value;
    NameValue21(line, value);
    return value;
}

void NameValue21(std::string_view line, std::string& value) {
    const std::string_view columns = TrimRight(Columns(line, 8, 47));
    if (UsualNameValue21(columns, value)) {
        return;
    }
    platform::SetString(value, columns);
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
    std::string text;
    NoteText(line, text);
    return text;
}

void NoteText(std::string_view line, std::string& text) {
    platform::SetString(text, TrimRight(Columns(line, 8, 87)));
    std::size_t blank;
    while (text.size() > 78 && (blank = text.find(' ')) != std::string::npos) {
        text.erase(blank, 1);
        text.resize(TrimRight(text).size());
    }
}

std::string PlaceText21(std::string_view line) {
    std::string text;
    PlaceText21(line, text);
    return text;
}

void PlaceText21(std::string_view line, std::string& text) {
    ShapePlace(database::Trim(Columns(line, 8, 57)), true, text);
}

std::string PlaceText20(std::string_view line) {
    std::string text;
    PlaceText20(line, text);
    return text;
}

void PlaceText20(std::string_view line, std::string& text) {
    ShapePlace(TrimRight(Columns(line, 8, 57)), false, text);
}

}  // namespace gedcom
