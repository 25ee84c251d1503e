// Person records that hold no real person.
//
//   * empty: the `Name` is all spaces;
//   * an unused slot: the `Name` begins with "Not used" (any capitals);
//   * a placeholder: the `Name` is "*Unknown", given by the import to a
//     husband or wife that a marriage names but the imported file lacks.
//
// The converter compares the first 9 characters of the name, in capitals,
// with "NOT USED " and "*UNKNOWN "; the chart program compares the first 12
// with "*UNKNOWN" and four spaces.
#pragma once

#include <string_view>

#include "database/person_record.h"

namespace database {

inline constexpr std::string_view kNotUsedMarker = "NOT USED ";
inline constexpr std::string_view kUnknownMarker = "*UNKNOWN ";
inline constexpr std::string_view kUnknownChartMarker = "*UNKNOWN    ";
// The `Name` the import gives a placeholder person.
inline constexpr std::string_view kUnknownPersonName = "*Unknown";

// True when the `Name` begins, in capitals, with `marker`.
bool NameStartsWith(const PersonRecord& person, std::string_view marker);

bool IsEmptyPerson(const PersonRecord& person);
bool IsNotUsedPerson(const PersonRecord& person);
bool IsUnknownPlaceholder(const PersonRecord& person);

}  // namespace database
