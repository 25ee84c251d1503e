// The modern export: the whole database as GEDCOM 5.5.1 in UTF-8, for
// today's genealogy programs.
//
// Unlike the menu's PAF export it keeps everything the database holds and
// pads nothing:
//
//   * a header with GEDC 5.5.1 LINEAGE-LINKED, CHAR UTF-8, the program as
//     SOUR with VERS and NAME, and a SUBM record it points to;
//   * every code page 437 byte as its Unicode character, values without
//     blanks at their ends;
//   * names as "Given /Surname/ suffix" with single blanks, and GIVN, SURN
//     and NSFX; a name without a surname has no slashes;
//   * all five person events (the fifth date as "1 EVEN" of TYPE "Fifth
//     date") and both marriage events (the second as "1 EVEN" of TYPE "Date
//     after marriage"); REFN, OCCU; SEX M or F as stored, U for any other
//     sex except the "?" the import gives a person whose file said nothing
//     of it, which writes no SEX line;
//   * notes from the message lines and the person text files; a blank line
//     of a text file ends a note, and the next line starts another; a
//     message line that is blank is an empty line of its note; a note line
//     that is only a pointer "@X@" (to a note record the import did not
//     read) is left out;
//   * places with each run of blanks after a comma as one blank;
//   * dates that are GEDCOM dates as they stand written as such, any other
//     date as the phrase "(text)";
//   * no pointer without its record: FAMS and FAMC only to families that
//     are written, HUSB, WIFE and CHIL only to persons that are;
//   * the "*Unknown" placeholders of the import left out, so a family keeps
//     its one real partner.
//
// The database is only read. Lines go to a TextWriter (CR LF line ends);
// the caller makes it and commits it (a replacement is put in place only
// when the whole file was written).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace gedcom {

struct ModernExportOptions {
    // "1 SOUR" is the program's system name; its VERS and NAME follow.
    std::string program_version;
    std::string program_name = "Stemwick companions";
    // The file's own name for "1 FILE"; none when empty.
    std::string file_name;
    // The day of "1 DATE"; none when not given.
    std::optional<platform::Date> today;
    // The submitter's name of the SUBM record.
    std::string submitter = "Unknown";
};

struct ModernExportSummary {
    int persons = 0;   // INDI records written
    int families = 0;  // FAM records written
    // Person text files that message lines name but that cannot be read;
    // their notes are missing from the file.
    std::vector<std::string> missing_text_files;
};

// Writes the database `db` as GEDCOM 5.5.1 to `out`. Person text files are
// found through `files` by the names their message lines give. Fails with
// the writer's first failure; the file is then not whole.
platform::Result<ModernExportSummary> ExportModernGedcom(const database::Database& db,
                                                         platform::DosFileSystem& files,
                                                         platform::TextWriter& out,
                                                         const ModernExportOptions& options);

}  // namespace gedcom
