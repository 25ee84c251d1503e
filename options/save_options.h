// Writing FOPTIONS.DT4 in the current directory.
#pragma once

#include "console/console.h"
#include "options/options_file.h"
#include "platform/bios.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace options {

// Writes all 102 lines and then applies the Caps Lock rule. The file is
// replaced safely: the old one stays until the new one is completely on disk.
platform::Status SaveOptions(platform::DosFileSystem& files, platform::Bios& bios,
                             const OptionsFile& options);

// SaveOptions, and when the file cannot be written, says so and asks whether
// to try again; otherwise the program stops. Returns only once the file is
// written.
void SaveOptionsOrStop(console::Console& con, const OptionsFile& options);

}  // namespace options
