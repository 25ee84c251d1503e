// The characters downloaded into an Epson printer (ESC &), and the printer's
// choice of them (ESC %) and of printable control codes (ESC I).
//
// A printer keeps what was downloaded until it is switched off, so the port
// keeps one of these for the life of the process: a chart printed after the
// Epson download, in a later job on the same port, prints the downloaded
// shapes, as it would on paper.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

// One downloaded character of the 9-pin matrix: eleven columns of eight
// dots at 1/120 inch (at 10 characters per inch), leftmost column first,
// bit 7 the top dot; the twelfth column of the cell stays blank.
struct DownloadedGlyph {
    static constexpr int kColumns = 11;
    bool descender = false;  // printed on the lower eight of the nine pins
    std::array<std::uint8_t, kColumns> columns{};
};

class DownloadedGlyphs {
public:
    // ESC & for one code: the shape that code prints while the downloaded
    // set is selected.
    void Define(unsigned char code, const DownloadedGlyph& glyph);
    // ESC : copies the built-in characters into the download area: every
    // code prints its built-in character again until it is redefined.
    void CopyBuiltIn();
    // The downloaded shape of `code`, or null when it prints as built in.
    const DownloadedGlyph* Find(unsigned char code) const;
    int defined() const;

    // ESC % 1 selects the downloaded set, ESC % 0 (and ESC @) the built-in.
    bool selected() const { return selected_; }
    void Select(bool on) { selected_ = on; }

    // ESC I 1: the control codes that the download redefines (01-06, 10,
    // 11, 15-17, 19 and 1C-1F hexadecimal) print as characters; ESC I 0
    // (and ESC @) makes them control codes again, which are ignored.
    bool control_codes_printable() const { return control_codes_printable_; }
    void SetControlCodesPrintable(bool on) { control_codes_printable_ = on; }
    static bool IsPrintableControlCode(unsigned char code);

private:
    std::array<std::optional<DownloadedGlyph>, 256> glyphs_{};
    bool selected_ = false;
    bool control_codes_printable_ = false;
};

}  // namespace platform
