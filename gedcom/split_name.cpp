#include "gedcom/split_name.h"

#include <array>

#include "database/fixed_text.h"

namespace gedcom {

namespace {

constexpr int kNameWidth = 40;

// The name with positions 1 to 40, as the split counts them.
class Positions {
public:
    explicit Positions(std::string_view name) : text_(kNameWidth, ' ') {
        name.substr(0, kNameWidth).copy(text_.data(), kNameWidth);
    }
    char At(int p) const { return text_[static_cast<std::size_t>(p - 1)]; }
    bool Blank(int p) const { return At(p) == ' '; }
    // Characters `from` to `to` (1-based, inclusive) of the name followed by
    // `padding` spaces; empty when `to` < `from`.
    std::string Range(int from, int to, int padding) const {
        if (to < from) {
            return {};
        }
        const std::string padded = text_ + std::string(static_cast<std::size_t>(padding), ' ');
        return padded.substr(static_cast<std::size_t>(from - 1),
                             static_cast<std::size_t>(to - from + 1));
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

bool IsSuffixStart(const std::string& three) {
    const std::string capitals = database::ToCapitals(three);
    return capitals == "JR " || capitals == "SR " || three == "II " || three == "III" ||
           three == "IV ";
}

bool IsSurnamePrefix(const std::string& word) {
    static constexpr std::array<std::string_view, 8> kPrefixes = {"VAN", "VANDER", "VON", "ST",
                                                                  "ST.", "DE",     "MC",  "MAC"};
    const std::string capitals = database::ToCapitals(word);
    for (std::string_view prefix : kPrefixes) {
        if (capitals == prefix) {
            return true;
        }
    }
    return false;
}

}  // namespace

NameParts SplitName(std::string_view name) {
    const Positions n(name);
    NameParts parts;
    int p = kNameWidth;
    int e = kNameWidth;
    for (;;) {
        // Find the end of a word.
        while (p > 2 && n.Blank(p)) {
            --p;
        }
        e = p;
        const int w = p;
        // Find its start: p is the blank before the word, or 1.
        while (p > 1 && !n.Blank(p)) {
            --p;
        }
        if (p < 3) {
            break;
        }
        // Suffix test: step over the word and look at the one before.
        if (n.At(w) == '.') {
            continue;
        }
        if (IsSuffixStart(n.Range(p + 1, p + 3, 2))) {
            continue;
        }
        // Prefix test: the word before the surname may belong to it.
        int q = p;
        while (q > 2 && n.Blank(q)) {
            --q;
        }
        if (q >= 3) {
            int r = q;
            while (r > 1 && !n.Blank(r)) {
                --r;
            }
            if (r >= 2 && IsSurnamePrefix(n.Range(r + 1, q, 0))) {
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
        parts.surname = n.Range(p + 1, e, 4);
        parts.given = n.Range(1, p - 1, 0);
        if (e < kNameWidth) {
            parts.suffix = n.Range(e + 1, kNameWidth, 0);
        }
    } else {
        parts.given = n.text();
    }
    return parts;
}

}  // namespace gedcom
