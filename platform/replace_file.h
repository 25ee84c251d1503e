// A whole file written at once: the bytes go into a scratch file beside it
// ("NAME.$$$"), which is synced and then renamed over the file, so that a
// reader sees either the old file or the whole new one, never a part.
#pragma once

#include <string>
#include <string_view>

#include "platform/host_io.h"
#include "platform/result.h"

namespace platform {

// On any failure the scratch file is removed and the old file stays.
Status ReplaceFile(HostIo& io, const std::string& path, std::string_view bytes);

}  // namespace platform
