// The note records of a GEDCOM file ("0 @N7@ NOTE text" with its "1 CONT"
// and "1 CONC" lines), which individuals point at with "1 NOTE @N7@".
//
// The file is scanned once, when an individual first points at a note
// record (a file whose notes all stand in the individuals is never
// scanned), and only the line where each note record starts is kept, by
// its cross-reference (the whole text between the "@" signs); the first
// record of a cross-reference counts. A record's text is read again from the file when an individual
// points at it, through a reader of its own that moves on through the file
// and starts again from the top only when a record lies behind it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gedcom/import_line_reader.h"
#include "platform/dos_files.h"

namespace gedcom {

// The cross-reference of a note line that is only a pointer ("1 NOTE @N7@"
// gives "N7"); nothing for a note line with text.
std::optional<std::string> NotePointer(std::string_view line);

// The cross-reference of a line that starts a note record ("0 @N7@ NOTE
// text" gives "N7"), and the text after "NOTE".
struct NoteRecordStart {
    std::string key;
    std::string text;
};
std::optional<NoteRecordStart> ReadNoteRecordStart(std::string_view line);

class NoteRecords {
public:
    // The note records of the file `name`, looked for when first asked
    // for. A file that cannot be read has none.
    static NoteRecords Of(platform::DosFileSystem& files, std::string name) {
        return NoteRecords(files, std::move(name));
    }

    // The note lines of the record `key`, as an individual's own note lines
    // would stand: the first line a "1 NOTE" line, each "1 CONT" a "2 CONT"
    // line, each "1 CONC" joined to the line before, each line's doubled
    // at signs "@@" read as one "@" before it is joined; an empty first line
    // left out when lines follow; every line cut into pieces of at most 78
    // characters of text (note_pieces.h). Nothing when the file holds no
    // such record.
    std::optional<std::vector<std::string>> Lines(const std::string& key);

private:
    NoteRecords(platform::DosFileSystem& files, std::string name)
        : files_(&files), name_(std::move(name)) {}

    // Finds where each note record starts, the first time it is needed.
    void Scan();
    // Moves the reader to line `number` of the file, into `line_`; false
    // when the file does not reach it.
    bool MoveTo(long number);

    platform::DosFileSystem* files_;
    std::string name_;
    // The line number of the start of each note record.
    std::unordered_map<std::string, long> starts_;
    bool scanned_ = false;
    GedcomLineReader reader_;
    std::string line_;
    // The number of the line in `line_`; 0 before the first.
    long at_ = 0;
};

}  // namespace gedcom
