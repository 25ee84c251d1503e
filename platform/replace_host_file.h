// Replacing a host file whole, by its host path: the new bytes go to a
// scratch file beside it (the path with ".$$$" added, on the same file
// system), which is synced and then renamed over the old file, and the
// directory is synced. A failure before the rename removes the scratch
// file and leaves the old file as it was. The old file's permissions carry
// over; a name that is a directory or anything but a regular file is
// refused before anything is written.
#pragma once

#include <string>
#include <string_view>

#include "platform/host_io.h"
#include "platform/result.h"

namespace platform {

// The scratch file of a replacement of `host_path`.
std::string HostReplacementScratchName(const std::string& host_path);

// Whether `host_path` may be replaced: missing, or a regular file. Checked
// by ReplaceHostFile too; a caller asks first when making the bytes costs
// much.
Status CheckReplaceableHostFile(HostIo& io, const std::string& host_path);

Status ReplaceHostFile(HostIo& io, const std::string& host_path, std::string_view bytes);

// The same through a scratch file of the caller's naming, beside the file
// (the DOS files name theirs NAME.$$$ in place of the extension).
Status ReplaceHostFileThrough(HostIo& io, const std::string& host_path,
                              const std::string& scratch, std::string_view bytes);

}  // namespace platform
