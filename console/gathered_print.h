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
#include <string_view>

#include "console/console.h"
#include "platform/text.h"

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
        used_ = static_cast<std::size_t>(platform::Put(text_ + used_, piece) - text_);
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
