/*
 * Carries one import through its passes over the GEDCOM file: lines come in through the reader,
 * cross-references become record numbers, and records go out behind a journal that holds the bytes
 * they replace. The journal has to be begun before the first record is written; Reopen starts a
 * further pass, and the run ends with KeepImport or UndoImport, then WriteReport. Cut lines,
 * folded characters and records that are not stored are noted in the first pass only, which also
 * finds where the next one may start. A failed write or an exhausted number ends the program from
 * inside the helper, so callers get no error back.
 */
#include "gedcom/import_run.h"

#include "console/fault_text.h"
#include "database/location_record.h"
#include "database/message_line.h"
#include "database/record_file.h"
#include "gedcom/import_line.h"
#include "platform/cp437.h"

namespace gedcom {

// The trailer is copied, so the view need not outlive the call. The file already open in the
// converter is moved into the reader and serves the first pass; after this the converter's own
// gedcom_in must not be read.
ImportRun::ImportRun(Converter& converter, std::string_view trailer)
    : converter_(converter),
      trailer_(trailer),
      reader_(converter.files(), converter.run.GedcomFileName, std::move(converter.gedcom_in)) {}

// --- the GEDCOM file ---

void ImportRun::ReadLine(std::string_view& line) {
    // Every pass reads the same lines; the first one tells of a cut and of
    // folded characters, and looks at each level-0 line. The usual line is
    // neither cut nor folded, and costs a test of its first character in
    // the first pass. (Once the file has ended, no line is usual.)
    if (reader_.ReadUsualLine(line)) {
        if (first_pass_ && IsLevelZero(line)) {
            NoteFirstPassLine(line);
        }
        return;
    }
    ReadOtherLine(line);
}

void ImportRun::ReadOtherLine(std::string_view& line) {
    // The end is tested first: once it has been told, the reader is not asked for another line
    // here, and each further call falls through to the trailer.
    if (!at_end_ && reader_.ReadOtherLine(line)) {
        if (first_pass_ &&
            (IsLevelZero(line) || reader_.line_was_cut() || !reader_.folds().empty())) {
            NoteFirstPassLine(line);
        }
        return;
    }
    ReadAtEnd(line);
}

void ImportRun::NoteFirstPassLine(std::string_view line) {
    const long number = reader_.line_number();
    if (reader_.line_was_cut()) {
        Message("Line " + std::to_string(number) + " of the GEDCOM file is too long:");
        console().PrintLine("only its first " + std::to_string(platform::TextReader::kLongestLine) +
                            " characters are read.");
        report_.Shown(number, "The line is too long: only its first " +
                                  std::to_string(platform::TextReader::kLongestLine) +
                                  " characters are read.");
    }
    // Folded characters go to the report alone, one entry for each fold, whereas a cut line is
    // shown on the screen as well.
    for (const CharacterFold& fold : reader_.folds()) {
        report_.Replaced(number, fold);
    }
    if (IsLevelZero(line)) {
        // The markers asked for all begin with "@": the line is looked
        // through for it once, not once for each marker.
        const LineMarkers::Look look(level_zero_markers_, line);
        TallyRecord(line, look, number);
        // Where the next pass's scan stops (as ScanStopAt tells it).
        if (!next_pass_line_met_ && !next_pass_marker_.empty() &&
            (Begins(line, trailer_) || look.Holds(next_pass_index_))) {
            // The flag is kept apart from the place because the reader gives no place for a line
            // in the header. Without it a later match would be taken as the start, and the next
            // pass would miss the first one.
            next_pass_line_met_ = true;
            next_pass_start_ = reader_.place_of_line();
        }
    }
}

void ImportRun::ReadAtEnd(std::string_view& line) {
    if (!at_end_) {
        at_end_ = true;
        // A failed read is told in whichever pass it happens. A missing trailer is told in the
        // first pass only, as later passes come to the same end.
        if (!reader_.status()) {
            Message("Error trying to read file: " + run().GedcomFileName);
        } else if (first_pass_) {
            Message("The GEDCOM file has no " + trailer_ +
                    " line: its end is read as the last line.");
            report_.Shown(reader_.line_number(), "The GEDCOM file has no " + trailer_ +
                                                     " line: its end is read as the last line.");
        }
    }
    // The view points into the run's own string, so it stays valid for later calls, and a loop
    // that stops at the trailer needs no separate test for a file cut short.
    line = trailer_;
}

void ImportRun::ReadToLevelZero(std::string_view& line) {
    // The first pass tells of a line that is cut or whose characters are
    // folded, and of every level-0 line; the lines the reader passes over
    // are none of these (it passes over lines whole in its buffer only, and
    // in the first pass only those that decoding leaves as they are).
    if (!at_end_) {
        // The reader stops in front of a line that may be of level 0, and ReadLine then takes it
        // the ordinary way, with its notes and its handling of the end. The caller still has to
        // test the level of what it gets.
        reader_.SkipLinesNotOfLevelZero(/*folds_wanted=*/first_pass_);
    }
    ReadLine(line);
}

void ImportRun::Reopen() {
    reader_.Close();
    first_pass_ = false;
    // Left set, this would turn the first line that is not a usual one into the trailer and end
    // the new pass early.
    at_end_ = false;
    auto reopened = GedcomLineReader::Open(converter_.files(), run().GedcomFileName);
    if (!reopened) {
        Message("Error trying to open file: " + run().GedcomFileName);
        return;
    }
    reader_ = std::move(reopened).value();
    // A failed move is told by the next read, as reading on would tell it.
    if (next_pass_start_) {
        (void)reader_.MoveTo(*next_pass_start_);
    }
}

// --- numbers ---

int ImportRun::HandOut(int& counter, std::string_view file_name) {
    // The test comes before the increment: 32767 is still handed out and leaves the counter at
    // 32768, and the next call stops here. The file name serves only the message.
    if (counter > kLargestRecordNumber) {
        TooManyRecords(file_name);
    }
    return counter++;
}

int ImportRun::NewPersonNumber() {
    return HandOut(run().NextPerson, database::PersonRecord::kFileName);
}

int ImportRun::NewMarriageNumber() {
    return HandOut(run().NextMarriage, database::MarriageRecord::kFileName);
}

int ImportRun::PersonNumber(std::string_view key) {
    // Zero means that the key has no number yet, so real numbers must start above it. A reference
    // met before its record takes the number, and the record later finds the same one.
    int n = individuals.Find(key);
    if (n == 0) {
        n = NewPersonNumber();
        individuals.Set(key, n);
    }
    return n;
}

int ImportRun::FamilyNumber(std::string_view key) {
    // Numbers follow the order in which families are first mentioned, not the order in which their
    // records are written. WriteMarriage can therefore be given a number well past the end of the
    // file.
    int m = families.Find(key);
    if (m == 0) {
        m = NewMarriageNumber();
        families.Set(key, m);
    }
    return m;
}

// --- records ---

void ImportRun::AddMarriageLink(database::PersonRecord& person, int& slot, int m) {
    // Slots count from 1: the eighth link goes to index 7 and leaves the slot at 9, which lands
    // here. The slot does not advance on this path, so each further marriage of the person is
    // reported again.
    if (slot > static_cast<int>(person.MarriageLinks.size())) {
        console().Beep();
        Message("This person has over the limit of 8 spouses");
        report_.Shown(line_number(), "This person has over the limit of 8 spouses");
        console().Pause(7);
        return;
    }
    person.MarriageLinks[static_cast<std::size_t>(slot - 1)] = database::EncodePackedNumber(m);
    ++slot;
}

template <class Record>
void ImportRun::GuardRecord(database::JournalFile file, const database::RecordFile<Record>& records,
                            int n) {
    // The record must already exist, as its present bytes are what the journal keeps. If they
    // cannot be read or kept, the program ends before the record is overwritten, since that change
    // could not be undone.
    const std::optional<std::string> old = records.store().Read(n);
    if (!old || !journal_.KeepRecord(file, n, Record::kLength, *old)) {
        WriteFailed(database::kImportJournalFileName);
    }
}

template <class Record>
void ImportRun::Store(database::JournalFile file, database::RecordFile<Record>& records, int n,
                      const Record& record) {
    // The old bytes have to be in the journal before the write below; in the other order, a stop
    // between the two would lose them.
    if (journal_.NeedsRecord(file, n, Record::kLength)) {
        GuardRecord(file, records, n);
    }
    if (!database::WriteRecord(records, n, record)) {
        WriteFailed(Record::kFileName);
    }
}

void ImportRun::WritePerson(int n, const database::PersonRecord& person) {
    Store(database::JournalFile::Persons, db().persons, n, person);
}

void ImportRun::WriteMarriage(int m, const database::MarriageRecord& marriage) {
    // With 10 records in the file and m = 13, blanks 11 and 12 are written first, then 13. The
    // blanks bypass Store because they lie past the end, where there are no old bytes to keep. A
    // family that later fills 11 finds the file long enough and skips this loop.
    for (int gap = database::RecordCount(db().marriages) + 1; gap < m; ++gap) {
        if (!database::WriteRecord(db().marriages, gap, database::BlankMarriageRecord(gap))) {
            WriteFailed(database::MarriageRecord::kFileName);
        }
        unfilled_marriages_.insert(gap);
    }
    Store(database::JournalFile::Marriages, db().marriages, m, marriage);
    // Takes the number off the list if it had been a blank; for a number that never was one, this
    // does nothing.
    unfilled_marriages_.erase(m);
}

void ImportRun::CompleteMarriageFile() {
    // NextMarriage is the next free number, so the last one handed out is one below it. Gaps
    // before the highest written marriage were filled by WriteMarriage, which leaves only the
    // tail: with 18 records and NextMarriage at 21, marriages 19 and 20 get blanks.
    const int last = run().NextMarriage - 1;
    for (int m = database::RecordCount(db().marriages) + 1; m <= last; ++m) {
        if (!database::WriteRecord(db().marriages, m, database::BlankMarriageRecord(m))) {
            WriteFailed(database::MarriageRecord::kFileName);
        }
        unfilled_marriages_.insert(m);
    }
}

database::PackedNumber ImportRun::WriteLocation(int owner, int slot, std::string_view place) {
    // The link is returned only after the record is written, as a failed write does not return.
    // The caller has to put it into the owner's record.
    const int n = HandOut(run().NextLocation, database::LocationRecord::kFileName);
    Store(database::JournalFile::Locations, db().locations, n,
          database::NewLocationRecord(n, owner, slot, place));
    return database::EncodePackedNumber(n);
}

database::PackedNumber ImportRun::WriteMessage(int owner, std::string_view text) {
    // Each call takes a fresh number, even for the same owner and text.
    const int n = HandOut(run().NextMessage, database::MessageLine::kFileName);
    Store(database::JournalFile::Messages, db().messages, n,
          database::NewMessageLine(n, owner, text));
    return database::EncodePackedNumber(n);
}

// --- the person text file ---

void ImportRun::CloseTextFile() {
    // Text still waiting in the writer may fail only when it is closed, so the result counts as
    // that of a write. With no file open the call does nothing.
    if (text_file_.is_open() && !text_file_.Close()) {
        WriteFailed(text_file_name_);
    }
}

bool ImportRun::CreateTextFile(const std::string& name, long line) {
    CloseTextFile();
    bool existed = false;
    // This has to come before CreateText, which would empty an existing file and leave nothing to
    // put back. The journal also tells whether there was one, for the report.
    if (!journal_.KeepTextFile(name, &existed)) {
        WriteFailed(database::kImportJournalFileName);
    }
    if (existed) {
        report_.TextFileReplaced(line, name);
    }
    auto created = converter_.files().CreateText(name);
    if (!created) {
        // A disk that fails stops the import, as for any other write; a
        // directory that is missing or cannot be written only costs the
        // person's further notes.
        if (created.fault() == platform::Fault::DiskFull ||
            created.fault() == platform::Fault::IoError) {
            WriteFailed(name);
        }
        // The earlier text file is closed by now, so WriteTextLine drops the lines that follow
        // until another file is created.
        Message("Error trying to open file: " + name);
        report_.Shown(line, "Error trying to open file: " + name);
        return false;
    }
    text_file_ = std::move(created).value();
    text_file_name_ = name;
    return true;
}

void ImportRun::WriteTextLine(std::string_view text) {
    if (text_file_.is_open() && !text_file_.WriteLine(text)) {
        WriteFailed(text_file_name_);
    }
}

// --- all or nothing ---

void ImportRun::BeginJournal() {
    auto begun = database::ImportJournal::Begin(converter_.files(), run().DataPath,
                                                run().MessageFileDir, run().NextPerson);
    if (!begun) {
        Message("");
        console().PrintLine("The import cannot start: " + run().DataPath +
                            std::string(database::kImportJournalFileName) + " cannot be written");
        console().PrintLine("(" + std::string(console::FaultText(begun.fault())) +
                            "). Nothing has been changed.");
        console().Pause(3);
        // Ends the program here instead of through WriteFailed: no record has been written, so
        // there is nothing to undo and the message can say so.
        console().pc().EndProgram(1);
    }
    journal_ = std::move(begun).value();
}

template <class Record>
void ImportRun::FlushOrStop(database::RecordFile<Record>& records) {
    if (!records.store().Flush()) {
        WriteFailed(Record::kFileName);
    }
}

void ImportRun::KeepImport() {
    // Records that still wait in a file's buffer reach it before the journal
    // makes the import durable; a file that cannot take them stops the
    // import like any other failed write of it.
    FlushOrStop(db().persons);
    FlushOrStop(db().marriages);
    FlushOrStop(db().messages);
    FlushOrStop(db().locations);
    // The commit has to come last. Once the journal is gone the old bytes cannot be put back, and
    // a flush that failed after it would leave a damaged database.
    if (!journal_.Commit()) {
        WriteFailed(database::kImportJournalFileName);
    }
}

void ImportRun::UndoImport() {
    if (!journal_.active()) {
        return;
    }
    // Nothing the import still holds may reach the disk after the undo, and
    // records still waiting to be written need not reach it at all.
    (void)text_file_.Close();
    reader_.Close();
    // From here on the database is closed, so no record may be read or written through this run
    // after an undo.
    database::CloseDatabase(db(), /*discard=*/true);
    const platform::Status undone = journal_.RollBack();
    Message("");
    if (undone) {
        console().PrintLine("The import did not finish, so it has been undone: the database files");
        console().PrintLine("are as they were before it started.");
    } else {
        // WriteReport chooses its wording by this flag, so the undo has to come before the report.
        undo_failed_ = true;
        console().PrintLine("The import did not finish, and undoing it failed (" +
                            std::string(console::FaultText(undone.fault())) + ").");
        console().PrintLine(std::string(database::kImportJournalFileName) +
                            " keeps what is needed: the next start of swgedcom or swbox");
        console().PrintLine("puts the database files back as they were.");
    }
    console().Pause(3);
}

// --- the report of what the import could not keep ---

void ImportRun::TallyRecord(std::string_view line, const LineMarkers::Look& look, long number) {
    if (Begins(line, "0 HEAD") || Begins(line, trailer_)) {
        return;
    }
    for (std::size_t n = 0; n < stored_records_.size(); ++n) {
        // The index means the same in both lists, because SetLevelZeroMarkers adds the stored
        // records' markers first and in this order.
        if (look.Holds(n)) {
            return;
        }
    }
    report_.RecordNotStored(LineTag(line), number);
}

void ImportRun::SetLevelZeroMarkers() {
    // Built anew each time, since either setter may be called first and the next pass's marker has
    // to stand behind those of the stored records.
    level_zero_markers_ = LineMarkers();
    for (const std::string& marker : stored_records_) {
        (void)level_zero_markers_.Add(marker);
    }
    // Added even while it is empty; NoteFirstPassLine checks for an empty marker before it uses
    // this index.
    next_pass_index_ = level_zero_markers_.Add(next_pass_marker_);
}

void ImportRun::WriteReport() {
    if (report_written_) {
        return;
    }
    // Set before anything is written, so a report that fails is not tried again by a second call.
    report_written_ = true;
    // The flag is read here, not worked out from the journal: it must be set before this call, or
    // a kept import is reported as undone.
    const bool kept = run().ImportKept;
    const std::string title =
        "What the import of " + platform::Cp437ToUtf8(run().GedcomFileName) + " (PAF version " +
        (run().Dialect == GedcomDialect::Paf21 ? "2.1" : "2.0") + " format) could not keep";
    std::string outcome;
    if (kept) {
        outcome = "The import is complete and kept in the database.";
    } else if (!undo_failed_) {
        outcome =
            "The import did not finish, so it has been undone: the database files are as they "
            "were before it started. Below is what it met up to where it stopped.";
    } else {
        outcome =
            "The import did not finish, and undoing it failed: the next start of swgedcom or "
            "swbox puts the database files back as they were. Below is what it met up to where "
            "it stopped.";
    }
    const std::vector<std::string> lines = report_.Lines(title, outcome);
    std::string name;
    platform::Status written;
    // A name given in ReportFile is written through the host's files, while a name derived from
    // the GEDCOM file goes through the same file layer as the import's other files.
    if (!run().ReportFile.empty()) {
        name = run().ReportFile;
        written = WriteHostReportFile(converter_.files().io(), name, lines);
    } else {
        name = ReportFileName(run().GedcomFileName);
        // An empty name means that the report would overwrite the GEDCOM file. An error is put in
        // its place, so that nothing is written.
        written = name.empty() ? platform::Status(platform::Error{platform::Fault::BadName,
                                                                  "the GEDCOM file's own name"})
                               : WriteReportFile(converter_.files(), name, lines);
    }
    Message("");
    // Asked before the general failure, as an empty name also counts as one but has no file to
    // name in the message.
    if (name.empty()) {
        run().ReportProblem = "the report is not written: its name would be the GEDCOM file's own";
        console().PrintLine("The report is not written: its name would be the GEDCOM file's own.");
    } else if (!written) {
        const std::string why = console::FaultText(written.fault());
        run().ReportProblem = "the report could not be written to " + name + " (" + why + ")";
        console().PrintLine("The report could not be written to " + name);
        console().PrintLine("(" + why + ").");
    } else {
        console().PrintLine("Report of the import: " + name);
    }
    // Independent of how the writing went: after a kept import the counts appear even if the
    // report could not be written.
    if (kept) {
        for (const std::string& count : report_.CountLines()) {
            console().PrintLine("  " + count);
        }
    }
}

// --- the GEDCOM file, on reference lines ---

bool ImportRun::ReadReferenceLine(std::string_view& line, std::string_view message) {
    ReadLine(line);
    // The end has to be tested before the "@", because the trailer put in for a file cut short has
    // none and would stop the program. A trailer line that really stands in the file is not the
    // end in this sense, and does stop it.
    if (at_end()) {
        return false;
    }
    if (!Contains(line, "@")) {
        Stop(message);
    }
    return true;
}

// --- the screen ---

void ImportRun::PassHeading(std::string_view title) {
    console().NewLine();
    console().NewLine();
    console().PrintLine(title);
    console().NewLine();
}

void ImportRun::CopyingComplete() {
    console().NewLine();
    console().Pause(1);
    console().NewLine();
    console().PrintLine("Copying is complete  ");
    console().Pause(1);
}

void ImportRun::Message(std::string_view text) {
    // Past column 1 a status line is partly written and is ended first. An empty text therefore
    // gives exactly one empty line, wherever the cursor stood.
    if (console().screen().col() > 1) {
        console().NewLine();
    }
    console().PrintLine(text);
}

void ImportRun::ReferenceError(std::string_view message, std::string_view line) {
    // Unlike Stop, this returns after its pause, so the import goes on and the report keeps the
    // line that could not be read.
    report_.Shown(line_number(), std::string(message) + ": " + std::string(line));
    Message(message);
    console().PrintLine(line);
    console().NewLine();
    console().Pause(2);
}

void ImportRun::WrongDialect(std::string_view dialect) {
    console().Beep();
    Message("");
    console().PrintLine("ERROR - Please restart this program and specify that the ");
    console().PrintLine("GEDCOM file is a " + std::string(dialect) + " format file.");
    console().Beep();
    console().Pause(12);
    console().pc().EndProgram();
}

void ImportRun::Stop(std::string_view message) {
    Message(message);
    console().pc().EndProgram();
}

// Called before the number is used, so no record beyond the limit reaches the file.
void ImportRun::TooManyRecords(std::string_view file_name) {
    Message("");
    console().PrintLine("This program can only write records numbered up to 32767.");
    console().PrintLine(run().DataPath + std::string(file_name) +
                        " would grow larger than that. The import stops here.");
    console().Pause(4);
    console().pc().EndProgram();
}

// Callers carry on after this call as if the write had succeeded, so it must not return. Nothing
// is put back here; that is left to UndoImport.
void ImportRun::WriteFailed(std::string_view file_name) {
    Message("");
    console().PrintLine("Error trying to write file: " + run().DataPath + std::string(file_name));
    console().PrintLine("The import stops here.");
    console().Pause(3);
    console().pc().EndProgram();
}

}  // namespace gedcom
