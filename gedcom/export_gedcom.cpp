#include "gedcom/export_gedcom.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/packed_number.h"
#include "database/person_markers.h"
#include "database/person_notes.h"
#include "database/person_text_file.h"
#include "database/usable_links.h"
#include "gedcom/header_date.h"
#include "gedcom/name_lines.h"
#include "gedcom/record_counter.h"

namespace gedcom {

namespace {

using database::PackedNumber;
using database::TrimRight;
using database::View;

constexpr std::string_view kNotePrefix = "1 NOTE ";
constexpr std::string_view kContinuationPrefix = "2 CONT ";
using PlaceField = database::FixedText<40>;
using DateField = database::FixedText<15>;
const PlaceField kNoPlace = database::MakeText<40>("");

// The most characters of a record number.
constexpr std::size_t kLongestNumber = 11;

// Whether one of a person's marriage links points to marriage m.
bool MarriageLinksName(const std::array<PackedNumber, 8>& links, int m) {
    for (const PackedNumber& link : links) {
        if (database::UsableLink(link) == m) {
            return true;
        }
    }
    return false;
}

// A record's lines are put one after another in one room of the writer
// (platform::TextWriter::StartLines), piece by piece, with no text made on
// the way. Each of these puts one line and its line end at `at` and returns
// where the next line goes: the place is handed on from line to line, where
// the writer's own position would be looked up again for each line.
using platform::TextWriter;
constexpr std::size_t kLineEnd = 2;

char* PutLine(char* at, std::string_view first, std::string_view second = {}) {
    return TextWriter::PutLineEnd(Put(Put(at, first), second));
}
// `first`, the record number n (1 or more), then `last`: "1 FAMS @F" 12
// "@". The pieces are literals, whose lengths are known when compiling.
template <std::size_t F, std::size_t L>
char* PutLine(char* at, const char (&first)[F], int n, const char (&last)[L]) {
    std::memcpy(at, first, F - 1);
    at = platform::PutDecimal(at + F - 1, static_cast<unsigned>(n));
    std::memcpy(at, last, L - 1);
    return TextWriter::PutLineEnd(at + L - 1);
}
template <std::size_t F, std::size_t L>
constexpr std::size_t NumberLineRoom(const char (&)[F], const char (&)[L]) {
    return F - 1 + kLongestNumber + L - 1 + kLineEnd;
}
// `tag` and the first `used` characters of `field`. The whole field is
// copied, in a few steps as its width is known, and the line ends after
// the part used.
template <std::size_t N>
char* PutFieldLine(char* at, std::string_view tag, const database::FixedText<N>& field,
                   std::size_t used) {
    at = Put(at, tag);
    std::memcpy(at, field.data(), N);
    return TextWriter::PutLineEnd(at + used);
}

// The most a person's lines take, with their line ends, apart from the
// lines of its person text files (which are written line by line):
// the record line, NAME and TITL, SEX and OCCU, four events of a date and
// a place, REFN, seven note lines, eight FAMS and a FAMC.
constexpr std::size_t kTagRoom = 7;  // "1 NOTE ", "2 DATE ", "1 BIRT" ...
constexpr std::size_t kEventRoom = (kTagRoom + kLineEnd) +
                                   (kTagRoom + std::tuple_size_v<DateField> + kLineEnd) +
                                   (kTagRoom + std::tuple_size_v<PlaceField> + kLineEnd);
constexpr std::size_t kLongestPersonLines =
    (kTagRoom + std::tuple_size_v<database::NumberText> + kTagRoom + kLineEnd) +
    (kTagRoom + kLongestNameValue + kLineEnd) +
    (kTagRoom + std::tuple_size_v<decltype(database::PersonRecord::Name)> + kLineEnd) +
    (kTagRoom + 1 + kLineEnd) +
    (kTagRoom + std::tuple_size_v<decltype(database::PersonRecord::Occupation)> + kLineEnd) +
    4 * kEventRoom +
    (kTagRoom + std::tuple_size_v<decltype(database::PersonRecord::RefNumber)> + kLineEnd) +
    std::tuple_size_v<decltype(database::PersonRecord::MessageLinks)> *
        (kTagRoom + std::tuple_size_v<decltype(database::MessageLine::Text)> + kLineEnd) +
    (std::tuple_size_v<decltype(database::PersonRecord::MarriageLinks)> + 1) *
        NumberLineRoom("1 FAMS @F", "@");
// The most a marriage's lines take: the record line, HUSB, WIFE, a CHIL
// for each child link and the marriage event.
constexpr std::size_t kLongestMarriageLines =
    NumberLineRoom("0 @F", "@ FAM") +
    (2 + std::tuple_size_v<decltype(database::MarriageRecord::Children)>) *
        NumberLineRoom("1 HUSB @I", "@") +
    kEventRoom;

// One export: the state that the header, the person records and the
// marriage records share while they are written.
class Export {
public:
    explicit Export(Converter& converter)
        : converter_(converter),
          console_(converter.console),
          db_(converter.database),
          out_(converter.gedcom_out) {}

    [[noreturn]] void Run();

private:
    void Header();
    void Person(const RecordCounter& counter);
    // The person's note lines at `at`, in the room of its lines; returns
    // where the next line goes. The lines of a person text file are
    // written apart, the room given again after them.
    char* PutNotes(char* at, const database::PersonRecord& person);
    void TextFileNotes(const database::MessageLine& line);
    void Marriage(const RecordCounter& counter);
    // An event slot's lines at `at`; returns where the next line goes. Most
    // slots are empty, with no date and no place link; those are passed
    // over here, before any call.
    char* PutEvent(char* at, std::string_view tag, const DateField& date,
                   const PackedNumber& place_link) {
        if (database::IsBlank(date) && !database::UsableLink(place_link)) {
            return at;
        }
        return PutEventLines(at, tag, date, place_link);
    }
    char* PutEventLines(char* at, std::string_view tag, const DateField& date,
                        const PackedNumber& place_link);

    // A line of its own, for the header, the trailer and the lines of a
    // person text file. The writer keeps its first failure, and the export
    // looks at it after each record.
    void Line(std::string_view first, std::string_view second = {}) {
        out_.EndLines(
            PutLine(out_.StartLines(first.size() + second.size() + kLineEnd), first, second));
    }
    void CheckWritten();
    [[noreturn]] void WriteFailed();

    // Whether person n is valid: as the pass over the persons found, seen
    // inline, or else from its record, read now.
    bool IsValidPersonAt(int n) const {
        if (const SeenPerson* seen = SeenAt(n)) {
            return seen->state == SeenPerson::State::Valid;
        }
        return IsValidPersonRead(n);
    }
    bool IsValidPersonRead(int n) const;
    // Whether person n's record lists marriage m among its own marriages;
    // false when the record cannot be read.
    bool ListsMarriage(int n, int m) const;
    // The place a link points to, until the next call; nothing when the
    // link is not usable, the record cannot be read or its place is blank.
    const PlaceField* Place(const PackedNumber& link);
    // The record number in the signed-number form at the start of the
    // cursor's row, then `name`, in one print.
    void ShowProgress(const RecordCounter& counter, const database::FixedText<40>& name);
    void ShowProgress(const RecordCounter& counter) {
        console_.Locate(console_.screen().row(), 1);
        console_.Print(counter.text());
    }

    Converter& converter_;
    console::Console& console_;
    const database::Database& db_;
    platform::TextWriter& out_;
    std::string_view prefix_ = kNotePrefix;
    // What the pass over the persons found of each person, by record
    // number: whether it was read and is valid, and its marriage links.
    // The marriages ask about their members again and again, and about each
    // husband's marriages; the database does not change while it is
    // exported, so the records need not be read again.
    struct SeenPerson {
        enum class State : signed char { NotSeen, Unreadable, NotValid, Valid };
        State state = State::NotSeen;
        std::array<PackedNumber, 8> marriage_links;
    };
    static_assert(std::tuple_size_v<decltype(database::PersonRecord::MarriageLinks)> ==
                  std::tuple_size_v<decltype(SeenPerson::marriage_links)>);
    // The entry of person n, or nothing where the pass did not read it.
    const SeenPerson* SeenAt(int n) const {
        if (n < 0 || static_cast<std::size_t>(n) >= seen_.size()) {
            return nullptr;
        }
        const SeenPerson& seen = seen_[static_cast<std::size_t>(n)];
        return seen.state == SeenPerson::State::NotSeen ? nullptr : &seen;
    }
    std::vector<SeenPerson> seen_;
    // The location record that Place read last.
    database::LocationRecord location_;
};

void Export::Run() {
    if (converter_.run.NextPerson > 0) {
        seen_.assign(static_cast<std::size_t>(converter_.run.NextPerson), SeenPerson());
    }
    Header();
    for (RecordCounter u(1); u.value() <= converter_.run.NextPerson - 1; u.Next()) {
        Person(u);
        CheckWritten();
    }
    console_.NewLine();
    console_.NewLine();
    console_.PrintLine("Marriages");
    console_.NewLine();
    for (RecordCounter m(1); m.value() <= converter_.run.NextMarriage - 1; m.Next()) {
        Marriage(m);
        CheckWritten();
    }
    Line("0 TRLR");
    // Only now does the new file take the old one's place.
    if (!out_.Commit()) {
        WriteFailed();
    }
    console_.NewLine();
    console_.NewLine();
    console_.PrintLine("FINISHED");
    console_.Pause(1);
    console_.pc().EndProgram();
}

void Export::Header() {
    console_.NewLine();
    console_.NewLine();
    console_.PrintLine("Transfering names");
    console_.NewLine();
    prefix_ = kNotePrefix;
    Line("0 HEAD");
    Line("1 SOUR Stemwick 4.3");
    Line("1 DEST PAF");
    Line("1 DATE " + HeaderDate(console_.pc().Today()));
    Line("1 FILE " + database::ToCapitals(TrimRight(converter_.run.GedcomFileName)));
    CheckWritten();
}

void Export::ShowProgress(const RecordCounter& counter, const database::FixedText<40>& name) {
    console_.Locate(console_.screen().row(), 1);
    // The screen writes a text character by character, so the number and
    // the name printed together show what printing them in turn shows.
    // The number's text ends where the name begins; both are copied whole,
    // as their widths are known.
    char text[RecordCounter::kWidth + 40];
    const char* const from = counter.PutRightAligned(text);
    std::memcpy(text + RecordCounter::kWidth, name.data(), name.size());
    console_.Print(std::string_view(from, static_cast<std::size_t>(text + sizeof text - from)));
}

void Export::Person(const RecordCounter& counter) {
    const int u = counter.value();
    // Every record number is shown, with the name when the record can be read.
    database::PersonRecord person;
    const bool read = database::ReadRecordTo(db_.persons, u, person);
    ShowProgress(counter, read ? person.Name : kNoPlace);
    // Only valid persons are written.
    SeenPerson& seen = seen_[static_cast<std::size_t>(u)];
    if (!read) {
        seen.state = SeenPerson::State::Unreadable;
        return;
    }
    const bool valid = IsValidPerson(person);
    seen.marriage_links = person.MarriageLinks;
    seen.state = valid ? SeenPerson::State::Valid : SeenPerson::State::NotValid;
    if (!valid) {
        return;
    }
    char* at = out_.StartLines(kLongestPersonLines);
    // The record, under the person's record number without its blanks.
    at = Put(at, "0 @I");
    for (char c : person.Number) {
        if (c != ' ') {
            *at++ = c;
        }
    }
    at = PutLine(at, "@ INDI");
    // Name, and its suffix as a title line.
    std::string_view title;
    at = TextWriter::PutLineEnd(PutNameValue(person.Name, Put(at, "1 NAME "), title));
    if (!title.empty()) {
        at = PutLine(at, "1 TITL ", title);
    }
    // Sex, always.
    at = PutLine(at, "1 SEX ", std::string_view(&person.Sex, 1));
    // Occupation.
    const std::size_t occupation = TrimRight(View(person.Occupation)).size();
    if (occupation > 0) {
        at = PutFieldLine(at, "1 OCCU ", person.Occupation, occupation);
    }
    // Events; the fifth date is not written.
    static constexpr std::string_view kEventTags[] = {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI"};
    for (int k = 1; k <= 4; ++k) {
        at = PutEvent(at, kEventTags[k - 1], person.EventDate(k), person.EventPlace(k));
    }
    // Reference.
    if (!database::IsBlank(person.RefNumber)) {
        at = PutFieldLine(at, "1 REFN ", person.RefNumber, person.RefNumber.size());
    }
    // Notes.
    at = PutNotes(at, person);
    // Own marriages and parents.
    database::ForEachUsableLink(person.MarriageLinks,
                                [&at](int n) { at = PutLine(at, "1 FAMS @F", n, "@"); });
    if (auto n = database::UsableLink(person.ParentsLink)) {
        at = PutLine(at, "1 FAMC @F", *n, "@");
    }
    out_.EndLines(at);
}

char* Export::PutEventLines(char* at, std::string_view tag, const DateField& date,
                            const PackedNumber& place_link) {
    const PlaceField* const place = Place(place_link);
    const bool has_date = !database::IsBlank(date);
    if (!has_date && place == nullptr) {
        return at;
    }
    at = PutLine(at, tag);
    if (has_date) {
        at = PutFieldLine(at, "2 DATE ", date, TrimRight(View(date)).size());
    }
    if (place != nullptr) {
        at = PutFieldLine(at, "2 PLAC ", *place, place->size());
    }
    return at;
}

char* Export::PutNotes(char* at, const database::PersonRecord& person) {
    database::ForEachMessageLine(db_.messages, person, [&](const database::MessageLine& line) {
        if (database::IsBlank(line.Text)) {
            prefix_ = kNotePrefix;
        } else if (!database::NamesPersonTextFile(line)) {
            at = PutFieldLine(at, prefix_, line.Text, line.Text.size());
            prefix_ = kContinuationPrefix;
        } else {
            // The lines so far are taken first; the room for the rest is
            // given again after the file's lines.
            out_.EndLines(at);
            TextFileNotes(line);
            at = out_.StartLines(kLongestPersonLines);
        }
    });
    prefix_ = kNotePrefix;
    return at;
}

void Export::TextFileNotes(const database::MessageLine& line) {
    const std::string name = database::PersonTextFileName(line).value_or("");
    auto file = database::OpenPersonTextFile(converter_.files(), name);
    if (!file) {
        console_.Beep();
        console_.NewLine();
        console_.PrintLine("Error trying to open textfile called: " +
                           std::string(database::PersonTextFileField(line)));
        console_.Pause(3);
        return;
    }
    prefix_ = kNotePrefix;
    std::string text;
    int line_number = 0;
    int first_cut = 0;  // the first line cut to the longest line, if any
    while (file->ReadLine(text)) {
        ++line_number;
        if (file->line_was_cut() && first_cut == 0) {
            first_cut = line_number;
        }
        const std::string_view trimmed = TrimRight(text);
        if (trimmed.empty()) {
            prefix_ = kNotePrefix;
        } else {
            Line(prefix_, trimmed);
            prefix_ = kContinuationPrefix;
        }
    }
    prefix_ = kNotePrefix;
    if (first_cut > 0) {
        console_.NewLine();
        console_.PrintLine("Line " + std::to_string(first_cut) + " of textfile " + name +
                           " is too long:");
        console_.PrintLine("only its first " + std::to_string(platform::TextReader::kLongestLine) +
                           " characters were copied.");
        console_.Pause(3);
    }
}

void Export::Marriage(const RecordCounter& counter) {
    const int m = counter.value();
    ShowProgress(counter);
    // A marriage whose husband does not list it among his own marriages is
    // left out.
    database::MarriageRecord marriage;
    if (!database::ReadRecordTo(db_.marriages, m, marriage)) {
        return;
    }
    if (marriage.Husband != database::kNoLink) {
        const std::optional<int> n = database::UsableLink(marriage.Husband);
        if (!n) {
            return;
        }
        if (!ListsMarriage(*n, m)) {
            return;
        }
    }
    // The record.
    char* at = out_.StartLines(kLongestMarriageLines);
    at = PutLine(at, "0 @F", m, "@ FAM");
    // The couple and the children, valid persons only.
    if (auto n = database::UsableLink(marriage.Husband); n && IsValidPersonAt(*n)) {
        at = PutLine(at, "1 HUSB @I", *n, "@");
    }
    if (auto n = database::UsableLink(marriage.Wife); n && IsValidPersonAt(*n)) {
        at = PutLine(at, "1 WIFE @I", *n, "@");
    }
    database::ForEachUsableLink(marriage.Children, [&](int n) {
        if (IsValidPersonAt(n)) {
            at = PutLine(at, "1 CHIL @I", n, "@");
        }
    });
    // The marriage event; the date after marriage is not written.
    at = PutEvent(at, "1 MARR", marriage.EventDate(1), marriage.EventPlace(1));
    out_.EndLines(at);
}

bool Export::IsValidPersonRead(int n) const {
    const std::optional<database::PersonRecord> person = database::ReadRecord(db_.persons, n);
    return person && IsValidPerson(*person);
}

bool Export::ListsMarriage(int n, int m) const {
    // The links the pass over the persons kept; a record it did not read,
    // or could not, is read now.
    const SeenPerson* seen = SeenAt(n);
    if (seen != nullptr && seen->state != SeenPerson::State::Unreadable) {
        return MarriageLinksName(seen->marriage_links, m);
    }
    database::PersonRecord person;
    return database::ReadRecordTo(db_.persons, n, person) &&
           MarriageLinksName(person.MarriageLinks, m);
}

const PlaceField* Export::Place(const PackedNumber& link) {
    const std::optional<int> n = database::UsableLink(link);
    if (!n || !database::ReadRecordTo(db_.locations, *n, location_) ||
        database::IsBlank(location_.Place)) {
        return nullptr;
    }
    return &location_.Place;
}

void Export::CheckWritten() {
    if (!out_.status()) {
        WriteFailed();
    }
}

void Export::WriteFailed() {
    // The part written is dropped; an old file of that name stays whole.
    out_.Abandon();
    console_.NewLine();
    console_.PrintLine("Error trying to write file: " + converter_.run.GedcomFileName);
    console_.PrintLine("The GEDCOM file is not complete.");
    console_.Pause(3);
    console_.pc().EndProgram();
}

}  // namespace

bool IsValidPerson(const database::PersonRecord& person) {
    // Most names begin with a letter that begins neither marker ("N" or
    // "n" for an unused slot, "*" for a placeholder): such a name is valid
    // unless it is blank, which it can only be where its first character
    // is a blank.
    const char first = person.Name[0];
    static_assert(database::kNotUsedMarker[0] == 'N' && database::kUnknownMarker[0] == '*');
    if (first != 'N' && first != 'n' && first != '*') {
        return first != ' ' || !database::IsEmptyPerson(person);
    }
    return !database::IsNotUsedPerson(person) && !database::IsUnknownPlaceholder(person);
}

void ExportGedcom(Converter& converter) {
    Export(converter).Run();
}

}  // namespace gedcom
