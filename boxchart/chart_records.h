// Reading the database for the chart. A link is followed only when it
// decodes to 1 or more and names a record that the file holds; any other
// link, like two blanks, is no link. A damaged database therefore shows
// fewer people, never garbage.
#pragma once

#include <optional>
#include <string>

#include "database/database_files.h"
#include "database/packed_number.h"

namespace boxchart {

// The record number `link` points to in a file of `count` records.
std::optional<int> LinkedRecord(const database::PackedNumber& link, int count);

// Person n, when the person file holds it.
std::optional<database::PersonRecord> PersonNumbered(const database::Database& db, int n);

std::optional<database::PersonRecord> LinkedPerson(const database::Database& db,
                                                   const database::PackedNumber& link);
std::optional<database::MarriageRecord> LinkedMarriage(const database::Database& db,
                                                       const database::PackedNumber& link);

// The Place of the location that `link` names; 40 blanks without one.
std::string LinkedPlace(const database::Database& db, const database::PackedNumber& link);

}  // namespace boxchart
