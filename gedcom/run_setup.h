// The set-up of a conversion, after the explanation screen: the data path,
// the GEDCOM file, the four database files, their counts, the questions of
// the direction and the ready question. It fills the `ConversionRun` and
// leaves the files open for the conversion. Every refusal goes through
// `StopRun`; "N" at the ready question ends the program at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/person_text_file.h"

#include "gedcom/converter.h"

namespace gedcom {

void RunSetup(Converter& converter);

// The shortest GEDCOM file an import reads.
inline constexpr std::uint64_t kShortestImportFile = 20;
// The longest directory for person text files whose names still fit the
// message line: "F1N", a person number of up to five digits and ".TXT".
inline constexpr std::size_t kLongestMessageFileDir = database::kTextFileNameWidth - (3 + 5 + 4);

// The next free number of each database file: one past its records.
void SetNextNumbers(ConversionRun& run, const database::Database& db);

// The data path as the database file names need it: a single character gets
// ":", then a missing final "\" is added; empty stays empty.
// "B" and "B:" give "B:\", "C:\PATH" gives "C:\PATH\". An answer that
// begins with "/" is a directory of this machine and gets a final "/":
// "/home/me/royal" gives "/home/me/royal/".
std::string NormaliseDataPath(std::string_view answer);

// The person text file directory: blanks at both ends removed, a single
// character gets ":", an answer longer than 2 characters gets a final "\"
// when it lacks one. "B" gives "B:", "B:" stays, "C:\TXT" gives "C:\TXT\".
std::string NormaliseMessageFileDir(std::string_view answer);

}  // namespace gedcom
