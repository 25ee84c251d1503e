// The file existence test.
#include "console/file_exists.h"

namespace console {

int FileExists(const platform::DosFileSystem& files, std::string_view path) {
    // The directory search answers hardware errors with "fail" and reports
    // them in its result; nothing is asked.
    return files.FindFirst(path);
}

}  // namespace console
