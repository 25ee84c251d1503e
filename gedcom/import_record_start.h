// Where an individual or a family begins, the same in both dialects: the
// scan of a pass for its next record, and the first line of the record,
// which gives the record's new number and the status line.
//
// A record begins at a level-0 line that holds the dialect's marker
// ("@ INDI" and "@ FAM" in the 2.1 dialect, "@INDI" and "@FAMI" in the 2.0
// dialect); the trailer ends the pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gedcom/import_line.h"
#include "gedcom/import_run.h"

namespace gedcom {

// The trailer of the other dialect and that dialect's name: met by the scan
// of the first pass, it ends the program with the message that asks for a
// run in that dialect.
struct OtherDialect {
    std::string_view trailer;
    std::string_view name;
};

// The scan for the next record of a pass. `line` is examined at once when
// `examine` (the level-0 line that ended the last record); otherwise, and
// after every line that does not begin a record, the next line is read.
// True when `line` begins a record with `marker`, false at the trailer.
bool NextRecord(ImportRun& import, std::string_view& line, bool examine, std::string_view marker,
                std::optional<OtherDialect> other = std::nullopt);

// The first line of an individual: its number, shown at column 1 of the
// status line, its new person number (handed out when it has none), and
// "new num is " and that number at column 8. The new number; 0 when the
// line's reference cannot be read (it is shown, and the individual is
// skipped).
int StartIndividual(ImportRun& import, std::string_view line, ReferenceForm form);

// The first line of a family: its number, shown at column 1 of the status
// line, and "new number is " and its marriage number at column 10. The
// marriage number; 0 when the family is skipped: its reference cannot be
// read, or no individual named it, which is shown.
int StartFamily(ImportRun& import, std::string_view line, ReferenceForm form);

}  // namespace gedcom
