// Values derived from the loaded options: the data path, the printer line
// end, Caps Lock and the first output device.
#pragma once

#include <string>
#include <string_view>

#include "options/options_file.h"
#include "platform/bios.h"

namespace options {

// The data path from PathF: trailing blanks removed and letters in capitals;
// a lone "A", "B" or "C" gets ":" (other single letters stay as they are);
// a result longer than 3 characters gets a closing "\" when it has none.
// Empty means the current directory. A path that begins with "/" is a
// directory of this machine: only its trailing blanks go, its letters stay
// as they are and it gets a closing "/" when it has none.
std::string DataPathFromPathF(std::string_view PathF);

// The line end the printer gets: CR LF for CR&LF 0 (or any value other than
// 1-3), LF CR for 1, CR for 2, LF for 3.
std::string PrinterLineEnd(const OptionsFile& options);

// When Caplk is 1, Caps Lock goes on. It is never switched off.
void ApplyCapsLockRule(const OptionsFile& options, platform::Bios& bios);

// The output device after loading: "D" (screen) when Outpt is 2, otherwise
// `current` unchanged.
char FirstOutputMode(const OptionsFile& options, char current);

}  // namespace options
