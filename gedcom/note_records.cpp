/*
 * Turns a note pointer into the lines of the record it names. The first request scans the whole
 * file through a separate reader and maps keys to line numbers; each request then moves the kept
 * reader to that number and reads on to the next level-0 line. The reader, the line it last gave
 * and that line's number are shared between requests and have to change together, since the number
 * decides whether reading can go on forward.
 */
#include "gedcom/note_records.h"

#include <utility>

#include "database/fixed_text.h"
#include "gedcom/import_line.h"
#include "gedcom/import_values.h"
#include "gedcom/note_pieces.h"

namespace gedcom {

namespace {

// Where the text of a line begins: after a level digit, a blank, a
// four-letter tag and a blank.
constexpr std::size_t kTextColumn = 8;

// The text of a record's line, each doubled at sign read as one.
std::string TextOf(std::string_view line) {
    std::string text(Columns(line, kTextColumn, std::string_view::npos));
    SingleAtSigns(text);
    return text;
}

}  // namespace

std::optional<std::string> NotePointer(std::string_view line) {
    if (!Begins(line, "1 NOTE")) {
        return std::nullopt;
    }
    const std::string_view value =
        database::Trim(Columns(line, kTextColumn, std::string_view::npos));
    // The second at sign must be the last character, so "@N7@ see" counts as text, and so does
    // "@@".
    if (value.size() < 3 || value.front() != '@' || value.find('@', 1) != value.size() - 1) {
        return std::nullopt;
    }
    return std::string(value.substr(1, value.size() - 2));
}

std::optional<NoteRecordStart> ReadNoteRecordStart(std::string_view line) {
    if (!Begins(line, "0 @")) {
        return std::nullopt;
    }
    const std::size_t close = line.find('@', 3);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = line.substr(close + 1);
    // The tag must end there or be followed by a blank, so a longer tag that begins with NOTE is
    // not taken. In "0 @N7@ NOTE text" the second at sign is at 5, which leaves " NOTE text" with
    // its text from index 6.
    if (!Begins(rest, " NOTE") || (rest.size() > 5 && rest[5] != ' ')) {
        return std::nullopt;
    }
    return NoteRecordStart{std::string(line.substr(3, close - 3)),
                           rest.size() > 6 ? std::string(rest.substr(6)) : std::string()};
}

void NoteRecords::Scan() {
    // Set before the file is opened, so a failed open is not tried again for each pointer.
    scanned_ = true;
    auto opened = GedcomLineReader::Open(*files_, name_);
    if (!opened) {
        return;
    }
    GedcomLineReader reader = std::move(opened).value();
    std::string line;
    // Only level-0 lines can start a note record; the others are passed
    // over unread where the reader can tell them.
    for (;;) {
        reader.SkipLinesNotOfLevelZero();
        if (!reader.ReadLine(line)) {
            break;
        }
        if (!IsLevelZero(line)) {
            continue;
        }
        if (std::optional<NoteRecordStart> start = ReadNoteRecordStart(line)) {
            // emplace leaves an existing key alone, which makes the first record win.
            starts_.emplace(std::move(start->key), reader.line_number());
        }
    }
}

bool NoteRecords::MoveTo(long number) {
    // A reader already at the wanted line is kept, and its line is used without reading.
    if (at_ > number || !reader_.is_open()) {
        reader_.Close();
        at_ = 0;
        auto opened = GedcomLineReader::Open(*files_, name_);
        if (!opened) {
            return false;
        }
        reader_ = std::move(opened).value();
    }
    while (at_ < number) {
        if (!reader_.ReadLine(line_)) {
            reader_.Close();
            return false;
        }
        at_ = reader_.line_number();
    }
    return at_ == number;
}

std::optional<std::vector<std::string>> NoteRecords::Lines(const std::string& key) {
    if (!scanned_) {
        Scan();
    }
    const auto found = starts_.find(key);
    if (found == starts_.end() || !MoveTo(found->second)) {
        return std::nullopt;
    }
    // Parsed again because the scan kept only the line number, not the text.
    const std::optional<NoteRecordStart> start = ReadNoteRecordStart(line_);
    if (!start) {
        return std::nullopt;
    }
    // The texts of the record's lines, "1 CONC" joined to the line before.
    std::vector<std::string> texts = {start->text};
    SingleAtSigns(texts.front());
    while (reader_.ReadLine(line_)) {
        at_ = reader_.line_number();
        // This line stays current, so a note record starting here can be asked for next without a
        // restart.
        if (IsLevelZero(line_)) {
            break;
        }
        if (Begins(line_, "1 CONT")) {
            texts.push_back(TextOf(line_));
        } else if (Begins(line_, "1 CONC")) {
            // Joined with no blank between: "Smi" and "th" give "Smith".
            texts.back() += TextOf(line_);
        }
    }
    // Done before tagging, so that the next text moves to index 0 and gets the "1 NOTE " tag.
    if (texts.size() > 1 && database::TrimRight(texts.front()).empty()) {
        texts.erase(texts.begin());
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::string& piece : NotePieces(i == 0 ? "1 NOTE " : "2 CONT ", texts[i])) {
            lines.push_back(std::move(piece));
        }
    }
    return lines;
}

}  // namespace gedcom
