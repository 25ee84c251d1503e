// Person text files: further note lines of a person, in a plain text file
// named by one of its message lines.
//
// A message line whose `Text` begins with "$$" names the file: its name is
// the 30 characters after the "$$" (characters 3 to 32 of the text), trailing
// blanks not counted. The name is a DOS name, found as the programs find any
// file (drive letter, directories, letter case ignored). The file holds one
// note line per text line ending in CR LF; a line that is empty after
// removing trailing blanks separates one note from the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/message_line.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace database {

inline constexpr std::string_view kTextFileMark = "$$";
inline constexpr std::size_t kTextFileNameWidth = 30;

// True when the line names a person text file.
bool NamesPersonTextFile(const MessageLine& line);

// Characters 3 to 32 of the text, trailing blanks included.
std::string_view PersonTextFileField(const MessageLine& line);

// The file name the line holds (trailing blanks removed), or nothing when the
// line names no person text file.
std::optional<std::string> PersonTextFileName(const MessageLine& line);

// Opens a person text file for reading lines; NotFound when it does not
// exist.
platform::Result<platform::TextReader> OpenPersonTextFile(platform::DosFileSystem& files,
                                                          std::string_view name);

}  // namespace database
