#include "gedcom/split_name.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "database/fixed_text.h"

namespace gedcom {

namespace {

constexpr int kNameWidth = 40;
constexpr std::size_t kNameBytes = kNameWidth;

// The name with positions 1 to 40, as the split counts them.
class Positions {
public:
    explicit Positions(const std::array<char, kNameBytes>& field) : text_(field) {}
    char At(int p) const { return text_[static_cast<std::size_t>(p - 1)]; }
    // The last position up to `p` that is not blank, or 0.
    int LastNotBlank(int p) const {
        return static_cast<int>(
            platform::TrimRight(std::string_view(text_.data(), static_cast<std::size_t>(p)))
                .size());
    }
    // The last position up to `p` that is blank, or 0. Eight characters at
    // a time from the end: in each eight, the blanks are the zero bytes of
    // their difference from eight blanks, and the last blank is the highest
    // of them on a little-endian machine.
    int LastBlank(int p) const {
        auto end = static_cast<std::size_t>(p);
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kBlanks = 0x2020202020202020u;
            constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
            for (; end >= 8; end -= 8) {
                std::uint64_t eight;
                std::memcpy(&eight, text_.data() + end - 8, 8);
                const std::uint64_t x = eight ^ kBlanks;
                // The top bit of each byte that is zero, and nothing else:
                // no carry runs from one byte into the next.
                const std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
                if (zeros != 0) {
                    return static_cast<int>(end -
                                            static_cast<std::size_t>(std::countl_zero(zeros)) / 8);
                }
            }
        }
        while (end > 0 && text_[end - 1] != ' ') {
            --end;
        }
        return static_cast<int>(end);
    }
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
    // Characters `from` to `from` + 2, blanks past the name's end.
    std::array<char, 3> Three(int from) const {
        std::array<char, 3> three;
        for (std::size_t i = 0; i < three.size(); ++i) {
            const std::size_t at = static_cast<std::size_t>(from - 1) + i;
            three[i] = at < kNameBytes ? text_[at] : ' ';
        }
        return three;
    }
    std::string_view text() const { return std::string_view(text_.data(), kNameBytes); }

private:
    const std::array<char, kNameBytes>& text_;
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

// "JR " or "SR " in any case, "II ", "III" or "IV " in capitals.
bool IsSuffixStart(const std::array<char, 3>& letters) {
    const char first = Capital(letters[0]);
    if (first == 'J' || first == 'S') {
        return Capital(letters[1]) == 'R' && letters[2] == ' ';
    }
    if (letters[0] != 'I') {
        return false;
    }
    return (letters[1] == 'I' && (letters[2] == ' ' || letters[2] == 'I')) ||
           (letters[1] == 'V' && letters[2] == ' ');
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
    NamePartViews parts;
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
        if (IsSuffixStart(n.Three(p + 1))) {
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

}  // namespace gedcom
