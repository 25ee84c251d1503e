#include "gedcom/charset.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "database/fixed_text.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gedcom {

namespace {

// The letter without its diacritic of each Latin character from U+00C0 to
// U+024F and from U+1E00 to U+1EFF; "." where there is none (Æ, ß, Þ and
// signs such as ×). Letters with a stroke count as their letter (Ø is O,
// Ł is L, Đ is D).
constexpr std::string_view kLatinLetters00C0 =
    "AAAAAA.CEEEEIIII.NOOOOO.OUUUUY..aaaaaa.ceeeeiiii.nooooo.ouuuuy.y"  // U+00C0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKk.LlLlLl."  // U+0100
    ".LlNnNnNn...OoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz."  // U+0140
    "bBBb...CcDDDd....FfG...IKkl.....Oo..Pp.....tTtTUu.VYyZz........."  // U+0180
    ".............AaIiOoUuUuUuUuUu.AaAa..GgGgKkOoOo..j...Gg..NnAa...."  // U+01C0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy......ACc.T."  // U+0200
    "......EeJj..RrYy";                                                 // U+0240
constexpr std::string_view kLatinLetters1E00 =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"   // U+1E00
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"   // U+1E40
    "WwWwWwWwWwXxXxYyZzZzZzhtwy......AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"   // U+1E80
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy......";  // U+1EC0

std::optional<char> LatinLetter(char32_t code_point) {
    auto from = [code_point](std::string_view table, char32_t first) -> std::optional<char> {
        if (code_point < first || code_point - first >= table.size()) {
            return std::nullopt;
        }
        const char letter = table[code_point - first];
        return letter == '.' ? std::nullopt : std::optional<char>(letter);
    };
    if (auto letter = from(kLatinLetters00C0, 0x00C0)) {
        return letter;
    }
    return from(kLatinLetters1E00, 0x1E00);
}

bool IsCombining(char32_t code_point) {
    return (code_point >= 0x0300 && code_point <= 0x036F) ||
           (code_point >= 0x1AB0 && code_point <= 0x1AFF) ||
           (code_point >= 0x1DC0 && code_point <= 0x1DFF) ||
           (code_point >= 0x20D0 && code_point <= 0x20FF) ||
           (code_point >= 0xFE20 && code_point <= 0xFE2F);
}

// A letter and a combining diacritic that code page 437 has as one
// character.
struct Composition {
    char letter;
    char32_t mark;
    char32_t composed;
};

constexpr std::array<Composition, 31> kCompositions = {{
    {'a', 0x0300, 0x00E0}, {'e', 0x0300, 0x00E8}, {'i', 0x0300, 0x00EC},  // grave
    {'o', 0x0300, 0x00F2}, {'u', 0x0300, 0x00F9},                         //
    {'a', 0x0301, 0x00E1}, {'e', 0x0301, 0x00E9}, {'i', 0x0301, 0x00ED},  // acute
    {'o', 0x0301, 0x00F3}, {'u', 0x0301, 0x00FA}, {'E', 0x0301, 0x00C9},  //
    {'a', 0x0302, 0x00E2}, {'e', 0x0302, 0x00EA}, {'i', 0x0302, 0x00EE},  // circumflex
    {'o', 0x0302, 0x00F4}, {'u', 0x0302, 0x00FB},                         //
    {'n', 0x0303, 0x00F1}, {'N', 0x0303, 0x00D1},                         // tilde
    {'a', 0x0308, 0x00E4}, {'e', 0x0308, 0x00EB}, {'i', 0x0308, 0x00EF},  // diaeresis
    {'o', 0x0308, 0x00F6}, {'u', 0x0308, 0x00FC}, {'y', 0x0308, 0x00FF},  //
    {'A', 0x0308, 0x00C4}, {'O', 0x0308, 0x00D6}, {'U', 0x0308, 0x00DC},  //
    {'a', 0x030A, 0x00E5}, {'A', 0x030A, 0x00C5},                         // ring above
    {'c', 0x0327, 0x00E7}, {'C', 0x0327, 0x00C7},                         // cedilla
}};

std::optional<char32_t> Compose(char letter, char32_t mark) {
    for (const Composition& c : kCompositions) {
        if (c.letter == letter && c.mark == mark) {
            return c.composed;
        }
    }
    return std::nullopt;
}

// ANSEL codes A1 to CF (0: not a character of the set).
constexpr std::array<char32_t, 0xD0 - 0xA1> kAnselSigns = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7,  // A1-A8
    0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,               // A9-AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0-B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8-BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0-C7
    0x20AC, 0,      0,      0,      0,      'e',    'o',    0x00DF,  // C8-CF
};

// ANSEL codes E0 to FE: the combining diacritics, written in front of the
// letter they mark.
constexpr std::array<char32_t, 0xFF - 0xE0> kAnselDiacritics = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0-E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8-EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0-F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8-FE
};

// Windows-1252 codes 80 to 9F (0: not a character of the set); A0 to FF are
// the Unicode characters of the same number.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// A character that is not one: shown as "?".
constexpr char32_t kNoCharacter = 0xFFFD;

char32_t Byte(char c) {
    return static_cast<unsigned char>(c);
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether code page 437 has the character itself (not only a letter like
// it or a "?").
bool HasOwnCode(char32_t code_point) {
    if (code_point < 0x80) {
        return true;
    }
    const std::optional<std::uint8_t> byte = platform::UnicodeToCp437(code_point);
    return byte && *byte >= 0x80;
}

// Whether the eight bytes at `at` are all ASCII.
bool AsciiWord(std::string_view bytes, std::size_t at) {
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return (word & kTopBits) == 0;
}

// Where the run of ASCII bytes (below 0x80) that starts at `from` ends;
// eight bytes are looked at in one go, the last eight of the line too
// when fewer than eight are left.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t from) {
    const std::size_t size = bytes.size();
    while (from + 8 <= size && AsciiWord(bytes, from)) {
        from += 8;
    }
    if (from < size && from + 8 > size && size >= 8 && AsciiWord(bytes, size - 8)) {
        return size;
    }
    while (from < size && static_cast<unsigned char>(bytes[from]) < 0x80) {
        ++from;
    }
    return from;
}

// Code page 437 text made from Unicode characters in order, a combining
// diacritic joined to the letter just before it. Runs of ASCII are
// appended whole: each is its own code.
class Cp437Text {
public:
    // Starts `out` empty; its room is kept for the new text. With `folds`,
    // every character that does not keep its own form is told there.
    explicit Cp437Text(std::string& out, std::vector<CharacterFold>* folds = nullptr)
        : out_(out), folds_(folds) {
        out_.clear();
    }

    void AddAscii(std::string_view run) {
        if (run.empty()) {
            return;
        }
        out_.append(run);
        open_letter_ = IsAsciiLetter(run.back());
    }

    void Add(char32_t code_point) {
        if (IsCombining(code_point)) {
            if (out_.empty()) {
                out_.push_back('?');
                Fold(code_point, '?');
            } else if (open_letter_) {
                if (const std::optional<char32_t> composed = Compose(out_.back(), code_point)) {
                    out_.back() = FoldToCp437(*composed);
                } else {
                    Fold(code_point, 0);
                }
            } else {
                Fold(code_point, 0);
            }
            // A diacritic that cannot join its letter is dropped; the
            // letter stays as it is.
            open_letter_ = false;
            return;
        }
        const char byte = FoldToCp437(code_point);
        if (folds_ != nullptr && !HasOwnCode(code_point)) {
            Fold(code_point, byte);
        }
        out_.push_back(byte);
        open_letter_ = IsAsciiLetter(byte);
    }

    // Bytes that are no character of the set: one "?".
    void AddNoCharacter(std::string_view bytes) {
        out_.push_back('?');
        open_letter_ = false;
        if (folds_ != nullptr) {
            folds_->push_back(CharacterFold{kNoCharacter, std::string(bytes), '?'});
        }
    }

private:
    void Fold(char32_t code_point, char replacement) {
        if (folds_ != nullptr) {
            folds_->push_back(CharacterFold{code_point, {}, replacement});
        }
    }

    std::string& out_;
    std::vector<CharacterFold>* folds_;
    bool open_letter_ = false;  // the last byte is a letter a diacritic may still join
};

void Utf8ToCp437Into(std::string_view bytes, std::string& out,
                     std::vector<CharacterFold>* folds = nullptr) {
    Cp437Text text(out, folds);
    // The line is whole: a character it cuts off is a bad piece too, and
    // every bad piece is one character that could not be read.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t run_end = AsciiRunEnd(bytes, i);
        text.AddAscii(bytes.substr(i, run_end - i));
        i = run_end;
        if (i == bytes.size()) {
            break;
        }
        const platform::Utf8Piece piece = platform::NextUtf8Piece(bytes.substr(i));
        if (piece.kind == platform::Utf8Piece::Kind::Character) {
            text.Add(piece.code_point);
        } else {
            text.AddNoCharacter(bytes.substr(i, piece.length));
        }
        i += piece.length;
    }
}

void AnselToCp437Into(std::string_view bytes, std::string& out,
                      std::vector<CharacterFold>* folds = nullptr) {
    Cp437Text text(out, folds);
    // Diacritics stand in front of their letter; in Unicode they follow it.
    std::u32string pending;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (pending.empty()) {
            const std::size_t run_end = AsciiRunEnd(bytes, i);
            text.AddAscii(bytes.substr(i, run_end - i));
            i = run_end;
            if (i == bytes.size()) {
                break;
            }
        }
        const char32_t code = Byte(bytes[i]);
        if (code >= 0xE0 && code <= 0xFE && kAnselDiacritics[code - 0xE0] != 0) {
            pending.push_back(kAnselDiacritics[code - 0xE0]);
            continue;
        }
        if (code < 0x80) {
            text.Add(code);
        } else if (code >= 0xA1 && code <= 0xCF && kAnselSigns[code - 0xA1] != 0) {
            text.Add(kAnselSigns[code - 0xA1]);
        } else {
            text.AddNoCharacter(bytes.substr(i, 1));
        }
        for (const char32_t mark : pending) {
            text.Add(mark);
        }
        pending.clear();
    }
    // Diacritics at the end of the line mark no letter.
    if (!pending.empty()) {
        text.AddNoCharacter(bytes.substr(bytes.size() - pending.size()));
    }
}

void Windows1252ToCp437Into(std::string_view bytes, std::string& out,
                            std::vector<CharacterFold>* folds = nullptr) {
    out.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t run_end = AsciiRunEnd(bytes, i);
        out.append(bytes.substr(i, run_end - i));
        i = run_end;
        if (i == bytes.size()) {
            break;
        }
        const char32_t code = Byte(bytes[i]);
        char32_t code_point = code;
        if (code <= 0x9F) {
            code_point = kWindows1252[code - 0x80] != 0 ? kWindows1252[code - 0x80] : kNoCharacter;
        }
        const char byte = FoldToCp437(code_point);
        if (folds != nullptr && (code_point == kNoCharacter || !HasOwnCode(code_point))) {
            folds->push_back(CharacterFold{code_point,
                                           code_point == kNoCharacter ? std::string(1, bytes[i])
                                                                      : std::string(),
                                           byte});
        }
        out.push_back(byte);
    }
}

}  // namespace

const char* CharsetName(GedcomCharset charset) {
    switch (charset) {
        case GedcomCharset::Bytes:
            return "bytes";
        case GedcomCharset::Utf8:
            return "UTF-8";
        case GedcomCharset::Ansel:
            return "ANSEL";
        case GedcomCharset::Windows1252:
            return "ANSI";
        case GedcomCharset::Utf16:
            return "UTF-16";
    }
    return "?";
}

GedcomCharset DeclaredCharset(std::string_view value) {
    const std::string name = database::ToCapitals(database::Trim(value));
    if (name == "UTF-8" || name == "UTF8") {
        return GedcomCharset::Utf8;
    }
    if (name == "ANSEL") {
        return GedcomCharset::Ansel;
    }
    if (name == "ANSI") {
        return GedcomCharset::Windows1252;
    }
    return GedcomCharset::Bytes;
}

char FoldToCp437(char32_t code_point) {
    if (code_point < 0x80) {
        return static_cast<char>(code_point);
    }
    // Code page 437's own characters; the glyphs it shows for control codes
    // are not taken for text.
    if (const std::optional<std::uint8_t> byte = platform::UnicodeToCp437(code_point);
        byte && *byte >= 0x80) {
        return static_cast<char>(*byte);
    }
    return LatinLetter(code_point).value_or('?');
}

std::string CodePointsToCp437(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    Cp437Text cp437(out);
    for (const char32_t code_point : text) {
        cp437.Add(code_point);
    }
    return out;
}

std::string CodePointsToCp437(const std::u32string& text, std::vector<CharacterFold>& folds) {
    std::string out;
    out.reserve(text.size());
    Cp437Text cp437(out, &folds);
    for (const char32_t code_point : text) {
        cp437.Add(code_point);
    }
    return out;
}

std::string Utf8ToCp437Line(std::string_view bytes) {
    std::string out;
    Utf8ToCp437Into(bytes, out);
    return out;
}

std::string AnselToCp437(std::string_view bytes) {
    std::string out;
    AnselToCp437Into(bytes, out);
    return out;
}

std::string Windows1252ToCp437(std::string_view bytes) {
    std::string out;
    Windows1252ToCp437Into(bytes, out);
    return out;
}

bool IsAsciiLine(std::string_view bytes) {
    return AsciiRunEnd(bytes, 0) == bytes.size();
}

void DecodeLine(std::string_view bytes, GedcomCharset charset, std::string& out,
                std::vector<CharacterFold>* folds) {
    // Every 8-bit set here has ASCII as its first half: a line of ASCII
    // alone is taken as it is, without being decoded.
    if (IsAsciiLine(bytes)) {
        out.assign(bytes);
        return;
    }
    switch (charset) {
        case GedcomCharset::Utf8:
            Utf8ToCp437Into(bytes, out, folds);
            return;
        case GedcomCharset::Ansel:
            AnselToCp437Into(bytes, out, folds);
            return;
        case GedcomCharset::Windows1252:
            Windows1252ToCp437Into(bytes, out, folds);
            return;
        case GedcomCharset::Bytes:
        case GedcomCharset::Utf16:
            break;
    }
    out.assign(bytes);
}

std::string DecodeLine(std::string_view bytes, GedcomCharset charset) {
    std::string out;
    DecodeLine(bytes, charset, out);
    return out;
}

Utf16Order Utf16OrderOf(std::string_view start) {
    if (start.size() < 2) {
        return Utf16Order::None;
    }
    const char32_t first = Byte(start[0]);
    const char32_t second = Byte(start[1]);
    if ((first == 0xFF && second == 0xFE) || (first == '0' && second == 0)) {
        return Utf16Order::LittleEndian;
    }
    if ((first == 0xFE && second == 0xFF) || (first == 0 && second == '0')) {
        return Utf16Order::BigEndian;
    }
    return Utf16Order::None;
}

std::vector<std::string> Utf16FileToCp437Lines(std::string_view bytes, Utf16Order order) {
    const bool big_endian = order == Utf16Order::BigEndian;
    auto unit = [&](std::size_t at) -> char32_t {
        const char32_t a = Byte(bytes[at]);
        const char32_t b = Byte(bytes[at + 1]);
        return big_endian ? (a << 8) | b : (b << 8) | a;
    };
    std::vector<std::string> lines;
    std::u32string line;
    bool line_open = false;  // a last line without a line end still counts
    std::size_t at = 0;
    if (bytes.size() >= 2 && unit(0) == 0xFEFF) {
        at = 2;
    }
    bool after_cr = false;
    for (; at + 1 < bytes.size(); at += 2) {
        char32_t code_point = unit(at);
        if (code_point >= 0xD800 && code_point <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code_point = 0x10000 + ((code_point - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        if (code_point >= 0xD800 && code_point <= 0xDFFF) {
            code_point = kNoCharacter;
        }
        if (code_point == '\n' && after_cr) {
            after_cr = false;
            continue;
        }
        after_cr = code_point == '\r';
        if (code_point == '\r' || code_point == '\n') {
            lines.push_back(CodePointsToCp437(line));
            line.clear();
            line_open = false;
            continue;
        }
        line.push_back(code_point);
        line_open = true;
    }
    if (at < bytes.size()) {  // an odd byte at the end
        line.push_back(kNoCharacter);
        line_open = true;
    }
    if (line_open) {
        lines.push_back(CodePointsToCp437(line));
    }
    return lines;
}

}  // namespace gedcom
