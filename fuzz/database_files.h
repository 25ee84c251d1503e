// The database files of a fuzz input, and what the targets check of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The four database files in their order in an input.
inline constexpr std::array<const char*, 4> kDatabaseFiles = {"FAMLFILE.DT4", "MARRFILE.DT4",
                                                              "MESSFILE.DT4", "LOCATEFL.DT4"};
inline constexpr std::array<std::size_t, 4> kRecordLengths = {230, 98, 91, 60};

// The number of records of a file of `length` bytes: the next free number is
// length / record length + 1 rounded to the nearest whole number, halves to
// the even number, and the count is one less. Worked out here in whole
// numbers, apart from the library's own rounding.
long CountOfLength(std::uint64_t length, std::size_t record_length);

// Writes the parts that are present into the scratch directory under their
// names; absent parts leave their file missing.
void WriteDatabase(const std::vector<std::optional<std::string_view>>& parts,
                   std::size_t first_part);

}  // namespace fuzz
