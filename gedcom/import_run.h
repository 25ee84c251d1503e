// What both import dialects share: the GEDCOM file read line by line, the
// tables that turn the file's cross-references into new record numbers, the
// counters of the next free numbers, the writing of records, and the
// import's screen.
//
// Nothing in the database is renumbered: every individual becomes a new
// person and every family a new marriage, numbered on from the next free
// numbers the set-up took. A number is never handed out twice in a run and
// never beyond 32767, the largest a record link can hold; the import stops
// in an orderly way before it would be.
//
// The file's end counts as its trailer ("0 TRLR" in the 2.1 dialect, "0 EOF"
// in the 2.0 dialect): a file cut short is read as if it ended there, and
// one line on the screen says so.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "database/database_files.h"
#include "database/import_journal.h"
#include "database/marriage_record.h"
#include "database/packed_number.h"
#include "database/person_record.h"
#include "gedcom/converter.h"
#include "gedcom/import_line_reader.h"
#include "gedcom/import_report.h"
#include "gedcom/line_markers.h"
#include "gedcom/reference_map.h"
#include "platform/dos_files.h"

namespace gedcom {

// The largest record number a link can hold.
inline constexpr int kLargestRecordNumber = 32767;

class ImportRun {
public:
    // `trailer` is the dialect's last line, "0 TRLR" or "0 EOF".
    ImportRun(Converter& converter, std::string_view trailer);

    console::Console& console() { return converter_.console; }
    ConversionRun& run() { return converter_.run; }
    database::Database& db() { return converter_.database; }

    // --- the GEDCOM file ---

    // The dialect's last line, "0 TRLR" or "0 EOF".
    std::string_view trailer() const { return trailer_; }

    // The next line into `line`; at the end of the file the trailer, as
    // often as it is asked for. In the first pass, the end of a file without
    // a trailer is shown once.
    void ReadLine(std::string_view& line);
    // The same, but the lines before the next one that may be of level 0
    // are passed over, counted but not read, where nothing would be told of
    // them: for a scan that looks at level-0 lines only.
    void ReadToLevelZero(std::string_view& line);
    // The last line read was the end of the file, not a line of it.
    bool at_end() const { return at_end_; }
    // The number of the last line read in the file (the first is 1).
    long line_number() const { return reader_.line_number(); }
    // The level-0 lines that contain one of `markers` start records the
    // import stores; in the first pass every other record but the header
    // and the trailer goes into the report as not stored.
    void SetStoredRecords(std::vector<std::string> markers) {
        stored_records_ = std::move(markers);
        SetLevelZeroMarkers();
    }
    // The pass after the first is a scan for records with `marker`: it
    // starts at the line where that scan first stops (ScanStopAt), as the
    // first pass finds it, so that the lines before it are not read again;
    // from the file's start when the first pass found it in the header or
    // not at all. The trailers are level-0 lines.
    void SetNextPassMarker(std::string marker) {
        next_pass_marker_ = std::move(marker);
        SetLevelZeroMarkers();
    }
    // Closes the file and opens it again, for the next pass: from its start,
    // or from where the next pass's scan first stops (SetNextPassMarker).
    void Reopen();
    void CloseGedcomFile() { reader_.Close(); }

    // --- numbers ---

    int NewPersonNumber();
    int NewMarriageNumber();
    // The new person number of individual `key`, handed out when it has
    // none; an individual met twice keeps its first number.
    int PersonNumber(std::string_view key);
    // The marriage number of family `key`, handed out when it has none.
    int FamilyNumber(std::string_view key);

    ReferenceMap individuals;  // IndividualMap
    ReferenceMap families;     // FamilyMap

    // --- records ---

    // Links the person to its marriage `m` at its next free `MarriageLinks`
    // slot `slot`, which advances; past the eighth, the limit is shown and
    // the link dropped.
    void AddMarriageLink(database::PersonRecord& person, int& slot, int m);
    void WritePerson(int n, const database::PersonRecord& person);
    // Writes marriage `m`. Numbers below it that no family has filled yet
    // get a `BlankMarriageRecord` of their own number, so the file has no
    // gap; a family met later writes over it.
    void WriteMarriage(int m, const database::MarriageRecord& marriage);
    // At the end of the family pass: every marriage number handed out that
    // no family filled gets its blank record.
    void CompleteMarriageFile();
    // True for a blank record that this import wrote for a number no family
    // filled.
    bool IsUnfilledMarriage(int m) const { return unfilled_marriages_.count(m) > 0; }
    // A new `LocationRecord` of owner `owner` for `DateSlot` digit `slot`;
    // the link to it.
    database::PackedNumber WriteLocation(int owner, int slot, std::string_view place);
    // A new `MessageLine` of person `owner`; the link to it.
    database::PackedNumber WriteMessage(int owner, std::string_view text);

    // --- the person text file ---

    // Closes the open person text file and creates `name` anew; false (after
    // a message) when it cannot be created. An existing file's bytes go
    // into the journal first.
    // `line`: the GEDCOM line whose note opens it, for the report.
    bool CreateTextFile(const std::string& name, long line);
    // A line of the open person text file; nothing when none is open.
    void WriteTextLine(std::string_view text);
    // Closes the open person text file; a write that failed stops the
    // import.
    void CloseTextFile();

    // --- all or nothing ---

    // Creates the journal before the first write; the program stops, with
    // nothing changed, when it cannot.
    void BeginJournal();
    // The import is complete: it is made durable and the journal removed.
    void KeepImport();
    // The import stopped before it was complete: everything is put back,
    // and the screen says so. Nothing once the import is kept.
    void UndoImport();

    // --- the GEDCOM file, on reference lines ---

    // The line after a tag whose reference stands on the next line: read at
    // once, it must contain "@", or `message` is shown and the program
    // stops. False when the file ended there.
    bool ReadReferenceLine(std::string_view& line, std::string_view message);

    // --- the report of what the import could not keep ---

    ImportReport& report() { return report_; }
    // Writes the report, once: beside the GEDCOM file (or where the command
    // line said), with a first line that says whether the import was kept
    // or undone; then names it on the screen, with one line per kind of
    // loss when the import was kept. A report that cannot be written is
    // told on the screen, and the program goes on.
    void WriteReport();

    // --- the screen ---

    // The heading of a pass: two empty lines, `title` and an empty line.
    void PassHeading(std::string_view title);
    // The end of the copying: an empty line, a pause, an empty line,
    // "Copying is complete  " and a pause.
    void CopyingComplete();

    // The cursor at column `col` of the status line. Inline, as every
    // record moves it at least twice.
    void StatusAt(int col) { console().Locate(console().screen().row(), col); }
    // A whole line below the status line.
    void Message(std::string_view text);
    // The message of a reference line that the import cannot read, then the
    // line itself and an empty line, and a pause of 2 seconds.
    void ReferenceError(std::string_view message, std::string_view line);
    // The file is in the other dialect: the message that asks for the
    // other answer, and the end of the program.
    [[noreturn]] void WrongDialect(std::string_view dialect);
    // "ERROR SIBL" and the like: the program stops.
    [[noreturn]] void Stop(std::string_view message);

private:
    // Hands out `counter`, or stops when it would pass 32767.
    int HandOut(int& counter, std::string_view file_name);
    [[noreturn]] void TooManyRecords(std::string_view file_name);
    [[noreturn]] void WriteFailed(std::string_view file_name);
    // A line of the first pass that is cut, has folded characters or is
    // of level 0: what the screen and the report tell of it, and whether
    // the next pass starts at it.
    void NoteFirstPassLine(std::string_view line);
    // ReadLine for a line the reader does not give the usual way.
    void ReadOtherLine(std::string_view& line);
    // ReadLine at the end of the file or after a failed read: the trailer,
    // and the first time what the screen tells of the end.
    void ReadAtEnd(std::string_view& line);
    // A level-0 line of the first pass, as its markers are looked for: a
    // record the import stores nowhere goes into the report.
    void TallyRecord(std::string_view line, const LineMarkers::Look& look, long number);
    // The markers a level-0 line of the first pass is asked for: those of
    // the stored records (by their index there), then the next pass's.
    void SetLevelZeroMarkers();
    // Before record `n` of `file` is written, when the journal needs it: the
    // old record's bytes go into the journal. Apart from Store, which asks
    // the journal first, so that the usual record, one past the file's old
    // end, does not pay for the frame this needs.
    template <class Record>
    [[gnu::noinline]] void GuardRecord(database::JournalFile file,
                                       const database::RecordFile<Record>& records, int n);
    // Writes record `n` after guarding it; a failed write stops the import.
    template <class Record>
    void Store(database::JournalFile file, database::RecordFile<Record>& records, int n,
               const Record& record);
    // Writes the file's waiting records; a failure stops the import.
    template <class Record>
    void FlushOrStop(database::RecordFile<Record>& records);

    Converter& converter_;
    std::string trailer_;
    GedcomLineReader reader_;
    bool at_end_ = false;
    bool first_pass_ = true;
    std::set<int> unfilled_marriages_;
    platform::TextWriter text_file_;
    std::string text_file_name_;
    database::ImportJournal journal_;
    ImportReport report_;
    std::vector<std::string> stored_records_;
    std::string next_pass_marker_;
    LineMarkers level_zero_markers_;
    std::size_t next_pass_index_ = 0;
    // The first pass has met the line where the next pass's scan stops,
    // and knows where it lies when it was past the header.
    bool next_pass_line_met_ = false;
    std::optional<GedcomLinePlace> next_pass_start_;
    bool report_written_ = false;
    bool undo_failed_ = false;
};

}  // namespace gedcom
