// The Alt-key typing macros and their file ALTKEYS.DT4.
//
// Alt with a letter key gives an extended key code from 16 to 50 (Alt-Q = 16
// ... Alt-P = 25, Alt-A = 30 ... Alt-L = 38, Alt-Z = 44 ... Alt-M = 50; the
// codes in between have entries too). Entry k (1-35) of the table belongs to
// key code k + 15 and holds a 40-character text whose macro ends at its first
// "<".
//
// ALTKEYS.DT4 lies under the data path: 35 records of 43 bytes, the macro
// text (40 characters, left-aligned, blank-padded, normally ending in "<"),
// "*" and CR LF. Record k holds the macro of key code k + 15.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/result.h"

namespace console {

inline constexpr int kAltKeyMacroCount = 35;
inline constexpr std::uint8_t kFirstMacroKey = 16;
inline constexpr std::uint8_t kLastMacroKey = 50;
inline constexpr std::size_t kMacroTextLength = 40;
inline constexpr std::size_t kAltKeyRecordLength = 43;
inline constexpr std::string_view kAltKeyFileName = "ALTKEYS.DT4";

inline bool IsMacroKey(std::uint8_t ext_code) {
    return ext_code >= kFirstMacroKey && ext_code <= kLastMacroKey;
}

class AltKeyMacros {
public:
    AltKeyMacros();

    // The 40-character text of a macro key (code 16-50).
    const std::string& Text(std::uint8_t ext_code) const;
    // Sets the text of a macro key, cut or padded to 40 characters.
    void Set(std::uint8_t ext_code, std::string_view text);

private:
    std::array<std::string, kAltKeyMacroCount> entries_;
};

// One 43-byte record of ALTKEYS.DT4 for a macro text.
std::string AltKeyRecord(std::string_view text);

// Fills `macros` from ALTKEYS.DT4 under `data_path`. The file is created when
// it is missing, and when it is 1504 bytes long or shorter (fewer than 35
// whole records) all 35 records are first written as "<" and 39 blanks. A
// complete file is opened for reading only, so a read-only one loads too;
// a missing or short one that cannot be written is an error.
platform::Status LoadAltKeyMacros(platform::DosFileSystem& files, std::string_view data_path,
                                  AltKeyMacros& macros);

// Writes the macro of `ext_code` as its record of ALTKEYS.DT4 under
// `data_path` and closes the file.
platform::Status WriteAltKeyMacro(platform::DosFileSystem& files, std::string_view data_path,
                                  std::uint8_t ext_code, std::string_view text);

}  // namespace console
