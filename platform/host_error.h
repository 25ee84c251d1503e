// A failed host call as the programs' Error: the errno it gave, sorted into
// the faults the programs tell apart (a missing file, a full disk, ...), and
// the host's own wording for diagnostics.
#pragma once

#include <string>

#include "platform/result.h"

namespace platform {

// `negative_errno` is what a HostIo call returned (-errno); `what` names the
// call and its file ("write C:/DATA/PERSON.DT4").
Error HostError(int negative_errno, const std::string& what);

}  // namespace platform
