// Pieces of text printed at the cursor as one text. The screen writes text
// character by character, so printing the pieces together shows exactly what
// printing them one after another shows; gathered, they take one write of
// the screen instead of one each (the import's status line is three or four
// pieces for every record).
//
// The pieces wait in a buffer until Print. A piece that no longer fits
// prints what is gathered first; one longer than the whole buffer is then
// printed by itself.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "console/console.h"

namespace console {

class GatheredPrint {
public:
    explicit GatheredPrint(Console& console) : console_(console) {}
    GatheredPrint(const GatheredPrint&) = delete;
    GatheredPrint& operator=(const GatheredPrint&) = delete;

    void Add(std::string_view piece) {
        if (piece.size() > kRoom - used_) {
            Print();
            if (piece.size() > kRoom) {
                console_.Print(piece);
                return;
            }
        }
        // The library's copy: a piece here is often longer than the short
        // pieces platform::Put copies itself (the status line's blanks).
        std::memcpy(text_ + used_, piece.data(), piece.size());
        used_ += piece.size();
    }
    void Add(const SignedNumberText& number) { Add(number.view()); }

    // Prints what is gathered (nothing when nothing is) and starts again.
    void Print() {
        if (used_ == 0)
            return;
        console_.Print(std::string_view(text_, used_));
        used_ = 0;
    }

    static constexpr std::size_t kRoom = 96;

private:
    Console& console_;
    char text_[kRoom];
    std::size_t used_ = 0;
};

}  // namespace console
