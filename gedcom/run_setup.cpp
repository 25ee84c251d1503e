#include "gedcom/run_setup.h"

#include "console/number_value.h"
#include "database/fixed_text.h"
#include "database/person_text_file.h"
#include "gedcom/answers.h"
#include "gedcom/stop_run.h"
#include "gedcom/unfinished_import.h"

namespace gedcom {

namespace {

// The longest GEDCOM file that still counts as empty to an export.
constexpr std::uint64_t kLongestEmptyTarget = 10;

bool IsExport(const Converter& converter) {
    return converter.run.Direction == ConversionDirection::Export;
}

// Asks for the drive or path of the database files; an import first says
// that only what has a field in the database is taken in.
void AskDataPath(Converter& converter) {
    console::Console& console = converter.console;
    console.NewLine();
    console.NewLine();
    converter.run.ExtraNotesWarned = false;
    if (!IsExport(converter)) {
        console.PrintLine("Note: This program only inputs information if there is a ");
        console.PrintLine("      corresponding field in Stemwick.");
        console.Pause(1);
    }
    console.NewLine();
    const std::string answer =
        IsExport(converter)
            ? Ask(console, "Read Stemwick files on drive:  A: B: C: C:\\PATH\\   ")
            : Ask(console, "Write to Stemwick files on drive  A: B: C: C:\\PATH\\  ");
    converter.run.DataPath = NormaliseDataPath(answer);
}

[[noreturn]] void CannotOpen(console::Console& console, std::string_view name) {
    console.NewLine();
    console.PrintLine("Error trying to open file: " + std::string(name));
    StopRun(console);
}

// An export target longer than 10 bytes is overwritten only when the
// user says so.
void ConfirmOverwrite(Converter& converter) {
    console::Console& console = converter.console;
    const std::string& name = converter.run.GedcomFileName;
    auto length = converter.files().FileLength(name);
    if (!converter.files().Exists(name) || !length || length.value() <= kLongestEmptyTarget) {
        return;
    }
    for (;;) {
        console.NewLine();
        console.PrintLine(name + " already exists.");
        console.NewLine();
        const std::string answer =
            database::ToCapitals(Ask(console, "Do you want to Write over it or Quit? (W or Q) "));
        if (answer == "Q") {
            StopRun(console);
        }
        if (answer == "W") {
            return;
        }
    }
}

// Asks for the GEDCOM file and opens it: for an export as a replacement
// that takes the old file's place only when it is complete, for an import
// as the file to read, which must hold at least 20 bytes.
void OpenGedcomFile(Converter& converter) {
    console::Console& console = converter.console;
    ConversionRun& run = converter.run;
    console.NewLine();
    run.GedcomFileName = Ask(console, "Name of the GEDCOM file:   example  B:SMITH.GED   ");
    if (run.GedcomFileName.empty()) {
        console.Beep();
        console.PrintLine("FILE NAME REQUIRED");
        console.Pause(3);
        StopRun(console);
    }
    console.NewLine();
    console.PrintLine("OPENING " + run.GedcomFileName);
    if (IsExport(converter)) {
        ConfirmOverwrite(converter);
        // The old file stays as it is until the export is complete.
        auto file = converter.files().CreateReplacement(run.GedcomFileName);
        if (!file) {
            CannotOpen(console, run.GedcomFileName);
        }
        converter.gedcom_out = std::move(file).value();
    } else {
        auto file = converter.files().OpenText(run.GedcomFileName);
        if (!file) {
            CannotOpen(console, run.GedcomFileName);
        }
        converter.gedcom_in = std::move(file).value();
        auto length = converter.files().FileLength(run.GedcomFileName);
        if (!length || length.value() < kShortestImportFile) {
            console.NewLine();
            console.PrintLine(run.GedcomFileName + " was empty");
            StopRun(console);
        }
    }
}

[[noreturn]] void TooFewFiles(console::Console& console) {
    console.NewLine();
    console.PrintLine("Error - you need the line");
    console.NewLine();
    console.PrintLine("FILES=12");
    console.NewLine();
    console.PrintLine("in your CONFIG.SYS file. Then reboot and start again.");
    StopRun(console);
}

// The export only reads the database, so that a read-only one can be
// exported; the import adds to it.
database::FileAccess DatabaseAccess(const Converter& converter) {
    return IsExport(converter) ? database::FileAccess::ReadOnly : database::FileAccess::ReadWrite;
}

// True when a database file opened for reading only is missing on a disk or
// directory where it cannot be created.
bool MissingAndReadOnly(const Converter& converter, const platform::Error& error) {
    return DatabaseAccess(converter) == database::FileAccess::ReadOnly &&
           error.fault == platform::Fault::NotFound;
}

[[noreturn]] void MissingFile(console::Console& console, std::string_view name) {
    console.NewLine();
    console.PrintLine(std::string(name) +
                      " is missing and cannot be created on a write-protected disk.");
    StopRun(console);
}

template <database::RecordLayout Record>
void OpenOneOfTheOthers(Converter& converter, database::RecordFile<Record>& into) {
    const std::string& data_path = converter.run.DataPath;
    const std::string name = database::DatabaseFilePath<Record>(data_path);
    converter.console.PrintLine("OPENING " + name);
    auto file =
        database::OpenDatabaseFile<Record>(converter.files(), data_path, DatabaseAccess(converter));
    if (!file) {
        if (MissingAndReadOnly(converter, file.error())) {
            MissingFile(converter.console, name);
        }
        TooFewFiles(converter.console);
    }
    into = std::move(file).value();
}

// Opens the four database files. The person file comes first and its
// failure is reported by name; a failure on one of the others is taken as
// too few file handles.
void OpenDatabaseFiles(Converter& converter) {
    console::Console& console = converter.console;
    const std::string& data_path = converter.run.DataPath;
    const std::string person_file = database::DatabaseFilePath<database::PersonRecord>(data_path);
    console.NewLine();
    console.PrintLine("OPENING " + person_file);
    auto persons = database::OpenDatabaseFile<database::PersonRecord>(converter.files(), data_path,
                                                                      DatabaseAccess(converter));
    if (!persons) {
        if (MissingAndReadOnly(converter, persons.error())) {
            MissingFile(console, person_file);
        }
        CannotOpen(console, person_file);
    }
    converter.database.persons = std::move(persons).value();
    OpenOneOfTheOthers(converter, converter.database.marriages);
    OpenOneOfTheOthers(converter, converter.database.messages);
    OpenOneOfTheOthers(converter, converter.database.locations);
}

// Counts the records of each database file, which gives the next free
// number of each, and shows the counts.
void ShowCounts(Converter& converter) {
    console::Console& console = converter.console;
    ConversionRun& run = converter.run;
    const database::Database& db = converter.database;
    SetNextNumbers(run, db);
    console.NewLine();
    console.PrintLine("Stemwick files currently contain:");
    const struct {
        int next;
        const char* word;
    } counts[] = {{run.NextPerson, "people"},
                  {run.NextMarriage, "marriages"},
                  {run.NextMessage, "message lines"},
                  {run.NextLocation, "locations"}};
    for (const auto& count : counts) {
        console.PrintNumber(static_cast<long>(count.next - 1));
        console.PrintLine(count.word);
    }
}

// The questions that belong to the direction: an export only says what it
// writes; an import asks for the directory of text files, the dialect, the
// date format of a 2.0 file and where titles go.
void AskDirectionQuestions(Converter& converter) {
    console::Console& console = converter.console;
    ConversionRun& run = converter.run;
    std::string format_answer;
    if (IsExport(converter)) {
        console.NewLine();
        console.Pause(2);
        console.PrintLine("This version will copy all names from Stemwick files.  If you wish to");
        console.PrintLine("copy only some of the names, use the program TRIMSET first.");
        console.NewLine();
        console.PrintLine("This version creates GEDCOM files in PAF 2.1 format. ");
        format_answer = "1";
    } else {
        console.NewLine();
        console.PrintLine(
            "If a person has over 5 message or note lines, which drive or path do you want");
        // The text file's name goes into a message line after "$$", where
        // readers take 30 characters: "F1N", five digits and ".TXT" leave
        // 18 for the directory. A longer one is refused and asked again.
        for (;;) {
            run.MessageFileDir = NormaliseMessageFileDir(
                Ask(console, "the message text file created on?  A: B: C: C:\\PATH\\   "));
            if (run.MessageFileDir.size() <= kLongestMessageFileDir) {
                break;
            }
            console.Beep();
        }
        console.NewLine();
        format_answer =
            Ask(console, "Is the Gedcom file you are reading in 2.0 or 2.1 format?  (0 or 1) ");
        if (format_answer.empty()) {
            format_answer = "1";
        }
    }

    console.NewLine();
    const bool paf20 = console::RoundedNumberValue(format_answer) == 0;
    run.Dialect = paf20 ? GedcomDialect::Paf20 : GedcomDialect::Paf21;
    console.PrintLine(paf20 ? "2.0 Format" : "2.1 Format");
    console.Pause(1);
    if (IsExport(converter)) {
        return;
    }

    if (run.Dialect == GedcomDialect::Paf20) {
        console.NewLine();
        console.PrintLine(
            "You may choose to have all dates converted into one of the following formats:");
        console.PrintLine("That is the way the dates will display and print");
        console.PrintLine("0 -   05041954   ");
        console.PrintLine("1 -   04-MAY-1954");
        console.PrintLine("2 -   04 MAY 1954");
        console.PrintLine("3 -   05/04/1954");
        console.PrintLine("4 -   05-04-1954");
        console.PrintLine("5 -   MAY-04-1954");
        console.PrintLine("6 -   MAY 04 1954");
        for (;;) {
            const long format = AskNumber(console, "Choose date format desired  0-6  ");
            if (format >= 0 && format <= 6) {
                run.DateFormat = static_cast<int>(format);
                break;
            }
            console.Beep();
        }
    }

    console.NewLine();
    console.PrintLine("Move the TITLE field to:    1 = before the name");
    console.PrintLine("                            2 = after the name");
    const long placement =
        AskNumber(console, "                            3 = occupation field   ");
    // Any number is taken; those beyond an int drop titles like any other.
    run.TitlePlacement =
        placement >= -32768 && placement <= 32767 ? static_cast<int>(placement) : 0;
    console.NewLine();
    console.PrintLine(run.Dialect == GedcomDialect::Paf20
                          ? "Will read GEDCOM file in PAF version 2.0 format."
                          : "Will read GEDCOM file in PAF version 2.1 format.");
}

// The last question before the work begins; No ends the program.
void AskReady(Converter& converter) {
    console::Console& console = converter.console;
    const char* prompt = IsExport(converter) ? "Ready to create GEDCOM file? (Y or N) "
                         : converter.run.NextPerson > 1
                             ? "Ready to add to Stemwick file?  Y or N "
                             : "Ready to write to Stemwick file?  Y or N ";
    for (;;) {
        console.NewLine();
        const std::string answer = Ask(console, prompt);
        if (answer == "Y" || answer == "y") {
            return;
        }
        if (answer == "N" || answer == "n") {
            console.NewLine();
            console.PrintLine(" PROGRAM STOPS - YOU ARE NOT READY");
            console.pc().EndProgram();
        }
    }
}

}  // namespace

std::string NormaliseDataPath(std::string_view answer) {
    std::string path(answer);
    if (path.empty()) {
        return path;
    }
    // A directory of this machine, as typed, closed with "/".
    if (path.front() == '/') {
        if (path.back() != '/') {
            path += '/';
        }
        return path;
    }
    if (path.size() == 1) {
        path += ':';
    }
    if (path.back() != '\\') {
        path += '\\';
    }
    return path;
}

std::string NormaliseMessageFileDir(std::string_view answer) {
    std::string dir(database::Trim(answer));
    if (dir.size() == 1) {
        dir += ':';
    } else if (dir.size() > 2 && dir.back() != '\\') {
        dir += '\\';
    }
    return dir;
}

void RunSetup(Converter& converter) {
    AskDataPath(converter);
    UndoUnfinishedImport(converter);
    OpenGedcomFile(converter);
    OpenDatabaseFiles(converter);
    ShowCounts(converter);
    AskDirectionQuestions(converter);
    AskReady(converter);
}

void SetNextNumbers(ConversionRun& run, const database::Database& db) {
    run.NextPerson = database::RecordCount(db.persons) + 1;
    run.NextMarriage = database::RecordCount(db.marriages) + 1;
    run.NextMessage = database::RecordCount(db.messages) + 1;
    run.NextLocation = database::RecordCount(db.locations) + 1;
}

}  // namespace gedcom
