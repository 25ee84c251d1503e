// Loading the options file.
#include "options/load_options.h"

namespace options {
namespace {

// A missing directory counts the same as a missing file, so neither is reported as an error.
bool IsMissing(const platform::Error& error) {
    return error.fault == platform::Fault::NotFound || error.fault == platform::Fault::PathNotFound;
}

}  // namespace

platform::Result<bool> LoadOptions(platform::DosFileSystem& files, OptionsFile& options) {
    auto length = files.FileLength(kOptionsFileName);
    if (!length.ok()) {
        if (IsMissing(length.error()))
            return false;
        return length.error();
    }
    // The length is tested before the read, so a file of another size is turned away without being
    // loaded.
    if (length.value() != kOptionsFileLength)
        return false;
    auto bytes = files.ReadAll(kOptionsFileName);
    if (!bytes.ok())
        return bytes.error();
    if (bytes->size() != kOptionsFileLength)
        return false;  // changed under us
    // The only place that changes `options`: after false or an error the caller still has its
    // earlier values.
    options = DecodeOptionsFile(bytes.value());
    return true;
}

platform::Result<OptionsFile> ReadOptionsAnyLength(platform::DosFileSystem& files) {
    auto bytes = files.ReadAll(kOptionsFileName);
    if (!bytes.ok()) {
        // A missing file is decoded like an empty one, so the caller still gets a complete object.
        if (IsMissing(bytes.error()))
            return DecodeOptionsFile("");
        return bytes.error();
    }
    return DecodeOptionsFile(bytes.value());
}

}  // namespace options
