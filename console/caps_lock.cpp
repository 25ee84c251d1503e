// Caps Lock on.
#include "console/caps_lock.h"

namespace console {

void ForceCapsLock(platform::Bios& bios) {
    bios.keyboard_flags =
        static_cast<std::uint8_t>(bios.keyboard_flags | platform::Bios::kCapsLockBit);
}

}  // namespace console
