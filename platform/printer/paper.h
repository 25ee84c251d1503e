// The paper the virtual printer and the chart pictures use.
//
// US Letter, unless the system's paper size (libpaper: PAPERSIZE, PAPERCONF,
// /etc/papersize) names A4 or Legal; SW_PAPER (letter, a4, legal) overrides
// both. Sizes are in points (1/72 inch).
#pragma once

#include <optional>
#include <string_view>

namespace platform {

struct PaperSize {
    const char* name;  // "letter", "a4", "legal", "wide"
    double width;      // points
    double height;     // points
};

inline constexpr PaperSize kLetter{"letter", 612.0, 792.0};
inline constexpr PaperSize kA4{"a4", 595.2756, 841.8898};
inline constexpr PaperSize kLegal{"legal", 612.0, 1008.0};
// Wide-carriage fanfold paper, 15 by 11 inches.
inline constexpr PaperSize kWideCarriage{"wide", 1080.0, 792.0};

// "letter", "a4" or "legal" in any case; anything else is no paper.
std::optional<PaperSize> ParsePaperName(std::string_view name);

// The paper for a given SW_PAPER value (empty: not set): that paper when it
// names one, else the system's when libpaper names letter, a4 or legal,
// else Letter.
PaperSize ChoosePaper(std::string_view sw_paper);

}  // namespace platform
