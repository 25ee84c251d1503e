// The export: the whole database to one GEDCOM file in the PAF 2.1 dialect.
//
// One pass: the header, one INDI record per person record that holds a
// person, one FAM record per marriage that passes the husband check, and the
// trailer. The database is only read. Progress is shown on the screen, and
// the program ends when the file is finished.
//
// Damaged links do no harm: a link that is not usable, or that points past
// the end of its file, is no link; a record that cannot be read holds no
// person or marriage.
#pragma once

#include "database/person_record.h"
#include "gedcom/converter.h"

namespace gedcom {

// Runs after the set-up has opened the database files and created the
// GEDCOM file (`converter.gedcom_out`); ends the program.
[[noreturn]] void ExportGedcom(Converter& converter);

// A person record that counts as a person: its `Name` is not all spaces and
// does not begin with "NOT USED " or "*UNKNOWN " (in capitals).
bool IsValidPerson(const database::PersonRecord& person);

}  // namespace gedcom
