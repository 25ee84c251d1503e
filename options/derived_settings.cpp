// Settings derived from the options file.
#include "options/derived_settings.h"

#include "console/caps_lock.h"

namespace options {

std::string DataPathFromPathF(std::string_view PathF) {
    std::string path(PathF);
    while (!path.empty() && path.back() == ' ')
        path.pop_back();
    // A directory of this machine is taken as typed, letter case and all,
    // and closed with "/".
    if (!path.empty() && path.front() == '/') {
        // The root directory "/" already ends in its separator and stays one character long.
        if (path.back() != '/')
            path += '/';
        return path;
    }
    // Only the letters a to z are raised; other characters, accented ones included, stay as they
    // are.
    for (char& c : path) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (path.empty())
        return path;
    // This comes after the capitals, so "b" is also caught and becomes "B:".
    if (path == "A" || path == "B" || path == "C")
        path += ':';
    // "B:" and "C:\" are too short to get a backslash here, while "c:\data" has become "C:\DATA"
    // and ends as "C:\DATA\".
    if (path.size() > 3 && path.back() != '\\')
        path += '\\';
    return path;
}

std::string PrinterLineEnd(const OptionsFile& options) {
    switch (options[Setting::CRLF]) {
        case 1:
            return "\n\r";
        case 2:
            return "\r";
        case 3:
            return "\n";
        default:
            return "\r\n";
    }
}

void ApplyCapsLockRule(const OptionsFile& options, platform::Bios& bios) {
    if (options[Setting::Caplk] == 1)
        console::ForceCapsLock(bios);
}

char FirstOutputMode(const OptionsFile& options, char current) {
    return options[Setting::Outpt] == 2 ? 'D' : current;
}

}  // namespace options
