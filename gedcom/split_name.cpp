#include "gedcom/split_name.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "gedcom/character_places.h"

namespace gedcom {

namespace {

constexpr int kNameWidth = 40;
constexpr std::size_t kNameBytes = kNameWidth;

// The name with positions 1 to 40, as the split counts them. Every search
// the split makes is for the last blank, or the last character that is not
// one, up to some position; the blanks are found once, as one bit each, and
// each search is then a look at the highest bit below that position.
class Positions {
public:
    explicit Positions(const std::array<char, kNameBytes>& field)
        : text_(field), blanks_(BlankBits(field)) {}
    char At(int p) const { return text_[static_cast<std::size_t>(p - 1)]; }
    // The last position up to `p` that is not blank, or 0.
    int LastNotBlank(int p) const { return Highest(~blanks_ & UpTo(p)); }
    // The last position up to `p` that is blank, or 0.
    int LastBlank(int p) const { return Highest(blanks_ & UpTo(p)); }
    // Characters `from` to `to` (1-based, inclusive, both at most 40); empty
    // when `to` < `from`.
    std::string_view Range(int from, int to) const {
        if (to < from) {
            return {};
        }
        return Slice(from, to);
    }
    // Characters `from` to `to`, 1 <= from <= to <= 40, in place.
    std::string_view Slice(int from, int to) const {
        return std::string_view(text_.data() + from - 1, static_cast<std::size_t>(to - from + 1));
    }
    std::string_view text() const { return std::string_view(text_.data(), kNameBytes); }
    // Characters `from` to `to` (1 <= from, to <= 40) without the blanks at
    // either end; empty when `to` < `from` or they are all blanks.
    std::string_view Trimmed(int from, int to) const {
        if (to < from) {
            return {};
        }
        const std::uint64_t chars = ~blanks_ & UpTo(to) & ~UpTo(from - 1);
        if (chars == 0) {
            return {};
        }
        return Slice(std::countr_zero(chars) + 1, Highest(chars));
    }
    // How many blanks `part`, a part of the name or empty, holds.
    int BlanksIn(std::string_view part) const {
        if (part.empty()) {
            return 0;
        }
        const auto from = static_cast<int>(part.data() - text_.data());
        const auto size = static_cast<int>(part.size());
        // One step for each blank (names have few), rather than a count of
        // all bits, which is a library call on processors without an
        // instruction for it.
        int count = 0;
        for (std::uint64_t bits = blanks_ & UpTo(from + size) & ~UpTo(from); bits != 0;
             bits &= bits - 1) {
            ++count;
        }
        return count;
    }

private:
    // Bit p - 1 for each position p that holds a blank.
    static std::uint64_t BlankBits(const std::array<char, kNameBytes>& field) {
        return CharacterPlaces(std::string_view(field.data(), kNameBytes), ' ').places();
    }
    // The bits of positions 1 to `p`, 0 <= p <= 40.
    static std::uint64_t UpTo(int p) { return (std::uint64_t{1} << p) - 1; }
    // The position of the highest bit, or 0 for none.
    static int Highest(std::uint64_t bits) { return 64 - std::countl_zero(bits); }

    const std::array<char, kNameBytes>& text_;
    std::uint64_t blanks_;
};

char Capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `text` equals `capitals` when its letters a to z are made capitals.
bool EqualsInCapitals(std::string_view text, std::string_view capitals) {
    if (text.size() != capitals.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (Capital(c) != capitals[i]) {
            return false;
        }
    }
    return true;
}

// A suffix word: "JR" or "SR" in any case, "II" or "IV" in capitals, or a
// word that starts with "III". (These are the words whose first three
// characters, with the blank after the word, are "JR ", "SR ", "II ",
// "IV " or "III".)
bool IsSuffixWord(std::string_view word) {
    if (word.size() == 2) {
        const char first = Capital(word[0]);
        if (first == 'J' || first == 'S') {
            return Capital(word[1]) == 'R';
        }
        return word[0] == 'I' && (word[1] == 'I' || word[1] == 'V');
    }
    return word.size() >= 3 && word[0] == 'I' && word[1] == 'I' && word[2] == 'I';
}

bool IsSurnamePrefix(std::string_view word) {
    static constexpr std::array<std::string_view, 8> kPrefixes = {"VAN", "VANDER", "VON", "ST",
                                                                  "ST.", "DE",     "MC",  "MAC"};
    for (std::string_view prefix : kPrefixes) {
        if (EqualsInCapitals(word, prefix)) {
            return true;
        }
    }
    return false;
}

// Where the split falls: the surname is positions p + 1 to e, the given
// names 1 to p - 1 and the suffix e + 1 to 40; p <= 1 when there is no
// surname.
struct Split {
    int p;
    int e;
};

Split SplitPositions(const Positions& n) {
    int p = kNameWidth;
    int e = kNameWidth;
    for (;;) {
        // Find the end of a word (at position 2 at the least).
        p = std::max(n.LastNotBlank(p), 2);
        e = p;
        const int w = p;
        // Find its start: p is the blank before the word, or 1.
        p = std::max(n.LastBlank(p), 1);
        if (p < 3) {
            break;
        }
        // Suffix test: step over the word and look at the one before.
        if (n.At(w) == '.') {
            continue;
        }
        if (IsSuffixWord(n.Slice(p + 1, w))) {
            continue;
        }
        // Prefix test: the word before the surname may belong to it.
        const int q = std::max(n.LastNotBlank(p), 2);
        if (q >= 3) {
            const int r = std::max(n.LastBlank(q), 1);
            if (r >= 2 && IsSurnamePrefix(n.Slice(r + 1, q))) {
                p = r;
            }
        }
        break;
    }
    // A comma after the surname is not part of it.
    if (e > 1 && n.At(e) == ',') {
        --e;
    }
    return Split{p, e};
}

}  // namespace

NameField::NameField(std::string_view name) {
    chars.fill(' ');
    name.substr(0, kNameBytes).copy(chars.data(), kNameBytes);
}

NameParts SplitName(std::string_view name) {
    const NameField field(name);
    const NamePartViews views = SplitNameField(field);
    return NameParts{std::string(views.given), std::string(views.surname),
                     std::string(views.suffix)};
}

NamePartViews SplitNameField(const std::array<char, 40>& field) {
    const Positions n(field);
    const auto [p, e] = SplitPositions(n);
    NamePartViews parts;
    // The parts; without a surname the whole field is the given names.
    if (p > 1) {
        parts.surname = n.Range(p + 1, e);
        parts.given = n.Range(1, p - 1);
        if (e < kNameWidth) {
            parts.suffix = n.Range(e + 1, kNameWidth);
        }
    } else {
        parts.given = n.text();
    }
    return parts;
}

NameValueParts SplitNameValue(const std::array<char, 40>& field) {
    const Positions n(field);
    const auto [p, e] = SplitPositions(n);
    NameValueParts parts;
    if (p > 1) {
        parts.given = n.Trimmed(1, p - 1);
        parts.surname = n.Trimmed(p + 1, e);
        // A comma that sets the suffix off is dropped with the blank after
        // it.
        int from = e + 1;
        if (from < kNameWidth && n.At(from) == ',' && n.At(from + 1) == ' ') {
            from += 2;
        }
        parts.title = n.Trimmed(from, kNameWidth);
    } else {
        parts.given = n.Trimmed(1, kNameWidth);
    }
    parts.given_blanks = n.BlanksIn(parts.given);
    return parts;
}

}  // namespace gedcom
