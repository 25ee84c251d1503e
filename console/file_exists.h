// Whether a directory entry of a name exists, without ever asking the user
// about a drive that is not ready.
#pragma once

#include <string_view>

#include "platform/dos_files.h"

namespace console {

// Codes of FileExists.
inline constexpr int kFileFound = 0;
inline constexpr int kFileNotFound = 258;  // 256 + DOS "file not found"
inline constexpr int kPathNotFound = 259;  // 256 + DOS "path not found"
inline constexpr int kNoMoreFiles = 274;   // 256 + DOS "no more files"
inline constexpr int kDriveNotReady = 2;   // hardware error "drive not ready"

// Searches for the first entry matching `path`, hidden, system, directory and
// volume-label entries included. 0 when one was found; 256 + the DOS error
// code when the search failed; a hardware error code (0-12) when the drive
// could not be read.
int FileExists(const platform::DosFileSystem& files, std::string_view path);

}  // namespace console
