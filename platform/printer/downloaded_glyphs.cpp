// The port's downloaded Epson characters.
#include "platform/printer/downloaded_glyphs.h"

namespace platform {

void DownloadedGlyphs::Define(unsigned char code, const DownloadedGlyph& glyph) {
    glyphs_[code] = glyph;
}

// Empties the slots but leaves the selection flag alone; with the set still selected, Find then
// returns null.
void DownloadedGlyphs::CopyBuiltIn() {
    glyphs_.fill(std::nullopt);
}

// The pointer leads into the table, so a later Define or CopyBuiltIn may change or end what it
// points to.
const DownloadedGlyph* DownloadedGlyphs::Find(unsigned char code) const {
    const std::optional<DownloadedGlyph>& glyph = glyphs_[code];
    return glyph ? &*glyph : nullptr;
}

int DownloadedGlyphs::defined() const {
    int count = 0;
    for (const std::optional<DownloadedGlyph>& glyph : glyphs_)
        count += glyph ? 1 : 0;
    return count;
}

// Leaves out the codes EpsonFx acts on, ESC among them, so commands keep working while these
// print.
bool DownloadedGlyphs::IsPrintableControlCode(unsigned char code) {
    switch (code) {
        case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06:
        case 0x10: case 0x11: case 0x15: case 0x16: case 0x17: case 0x19:
        case 0x1c: case 0x1d: case 0x1e: case 0x1f:
            return true;
        default:
            return false;
    }
}

}  // namespace platform
