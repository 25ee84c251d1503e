// The import of a GEDCOM file in the PAF 2.1 dialect: the records as the
// export writes them ("0 @I12@ INDI", "1 FAMS @F3@", "0 @F3@ FAM") and as
// other programs of its time wrote them.
//
// Pass 1 reads the individuals and writes a person for each, with its
// message lines, places and person text files; every family an individual
// names ("1 FAMS", "1 FAMC") gets its marriage number the first time. Pass 2
// reads the file again and writes a marriage for each family that an
// individual named. Pass 3 gives every marriage of the database that lacks
// a husband or a wife an "*Unknown" person in that place.
//
// The lines today's programs write are kept too: before the passes the file
// is scanned for its note records, and "1 NOTE @N7@" gives the lines of
// record N7 (note_records.h); "2 CONC" lines are joined to the note line
// before them; an event reads past its source citations and other deeper
// lines; a date phrase "(text)" is stored without its parentheses; and
// each "@@" of a value (a name, title, occupation, reference number, date,
// place or note text) is read as the one "@" it stands for.
#pragma once

#include "gedcom/import_run.h"

namespace gedcom {

// Runs passes 1, 2 and 3.
void ImportPaf21(ImportRun& import);

}  // namespace gedcom
