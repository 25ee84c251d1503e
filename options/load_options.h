// Reading FOPTIONS.DT4 from the current directory.
#pragma once

#include "options/options_file.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace options {

// Reads FOPTIONS.DT4 into `options`. False, with nothing read, when the file
// is not exactly 1122 bytes long (a missing file counts as length 0): the
// caller then runs the first-run set-up and loads again. An error when the
// file is there but cannot be read.
platform::Result<bool> LoadOptions(platform::DosFileSystem& files, OptionsFile& options);

// Reads FOPTIONS.DT4 by the same rules without the length test (the options
// screens' working copy); missing bytes read as blanks.
platform::Result<OptionsFile> ReadOptionsAnyLength(platform::DosFileSystem& files);

}  // namespace options
