// What the set-up of one conversion decides, and the next free record
// numbers of the four database files. It lives for the whole run.
#pragma once

#include <string>

namespace gedcom {

enum class ConversionDirection {
    Export,  // "C": the database to a new GEDCOM file
    Import,  // "A": a GEDCOM file appended to the database
};

enum class GedcomDialect { Paf20, Paf21 };

struct ConversionRun {
    ConversionDirection Direction = ConversionDirection::Export;
    // Prefix of the database file names, normalised: empty, or ending in "\".
    std::string DataPath;
    // The GEDCOM file's name as typed (it may hold a drive or directory).
    std::string GedcomFileName;
    // Import only: drive or directory of the person text files; empty for
    // an export.
    std::string MessageFileDir;
    // An export always writes 2.1.
    GedcomDialect Dialect = GedcomDialect::Paf21;
    // Import 2.0 only: 0 to 6; 0 when not asked.
    int DateFormat = 0;
    // Import only: 1 before the name, 2 after the name, 3 into Occupation;
    // any other number drops titles.
    int TitlePlacement = 0;
    int NextPerson = 1;
    int NextMarriage = 1;
    int NextMessage = 1;
    int NextLocation = 1;
    // Set by the import once it has shown its note-limit warning.
    bool ExtraNotesWarned = false;
    // Set once the import is complete and kept.
    bool ImportKept = false;
    // Import only: the host path of the import's report, when the command
    // line names one; empty for its usual place beside the GEDCOM file.
    std::string ReportFile;
    // Set by the import when its report could not be written: why.
    std::string ReportProblem;
};

}  // namespace gedcom
