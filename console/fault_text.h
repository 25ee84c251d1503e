// A host failure in the programs' own words, for the messages that report a
// file that cannot be opened, read or written.
#pragma once

#include "platform/result.h"

namespace console {

// "the drive is not ready", "the disk is full" and so on, without a period.
const char* FaultText(platform::Fault fault);

}  // namespace console
