// The virtual printer's fixed margins and the caps that keep any byte
// stream within bounded memory, time and pages.
#pragma once

#include <cstddef>

namespace platform {

// Text and images start this far from the sheet's left edge (a quarter
// inch), and the first line's top is this far below the sheet's top edge.
inline constexpr double kPrintLeftMargin = 18.0;  // points
inline constexpr double kPrintTopMargin = 18.0;   // points

// At most this many sheets per job; what a job prints after them is
// dropped and counted.
inline constexpr int kMaxPagesPerJob = 1000;
// Per sheet: at most this many text runs, characters in all runs, and dot
// columns (bit-image columns and downloaded-glyph columns that have a dot).
// What comes after is dropped and counted; the sheet is still printed.
inline constexpr std::size_t kMaxTextRunsPerPage = 100000;
inline constexpr std::size_t kMaxCharactersPerPage = 1000000;
inline constexpr std::size_t kMaxDotColumnsPerPage = 500000;

}  // namespace platform
