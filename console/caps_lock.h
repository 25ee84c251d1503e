// Switching Caps Lock on through the BIOS keyboard flags.
#pragma once

#include "platform/bios.h"

namespace console {

// Sets the Caps Lock bit (40h) of the keyboard flag byte; the other bits stay.
void ForceCapsLock(platform::Bios& bios);

}  // namespace console
