#include "gedcom/export_gedcom.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/fixed_text.h"
#include "database/packed_number.h"
#include "database/person_markers.h"
#include "database/person_notes.h"
#include "database/person_text_file.h"
#include "gedcom/header_date.h"
#include "gedcom/name_lines.h"

namespace gedcom {

namespace {

using database::PackedNumber;
using database::TrimRight;
using database::View;

constexpr std::string_view kNotePrefix = "1 NOTE ";
constexpr std::string_view kContinuationPrefix = "2 CONT ";
using PlaceField = database::FixedText<40>;
const PlaceField kNoPlace = database::MakeText<40>("");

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
    void Person(int u);
    void Notes(const database::PersonRecord& person);
    void TextFileNotes(const database::MessageLine& line);
    void Marriage(int m);
    void Event(std::string_view tag, std::string_view date, std::string_view place);

    // Lines go through the writer, which keeps its first failure; the export
    // looks at it after each record. A line of several pieces goes to the
    // writer in its pieces, so that writing a line allocates nothing.
    void Line(std::string_view text) { (void)out_.WriteLine(text); }
    void Line(std::string_view first, std::string_view second) {
        (void)out_.WriteLine(first, second);
    }
    // `first`, the number n, then `last`: "1 FAMS @F" 12 "@".
    void Line(std::string_view first, int n, std::string_view last) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        (void)out_.WriteLine(
            first, std::string_view(digits, static_cast<std::size_t>(end - digits)), last);
    }
    void CheckWritten();
    [[noreturn]] void WriteFailed();

    bool IsValidPersonAt(int n) const;
    PlaceField PlaceText(const PackedNumber& link) const;
    void ShowProgressNumber(int n);

    Converter& converter_;
    console::Console& console_;
    const database::Database& db_;
    platform::TextWriter& out_;
    std::string_view prefix_ = kNotePrefix;
    std::string number_;  // the person's record number without blanks
    // Whether each person is valid, as the pass over the persons found:
    // 1 valid, 0 not, -1 not seen. The marriages ask about their members
    // again and again, and the database does not change while it is
    // exported.
    std::vector<signed char> valid_;
};

void Export::Run() {
    Header();
    for (int u = 1; u <= converter_.run.NextPerson - 1; ++u) {
        Person(u);
        CheckWritten();
    }
    console_.NewLine();
    console_.NewLine();
    console_.PrintLine("Marriages");
    console_.NewLine();
    for (int m = 1; m <= converter_.run.NextMarriage - 1; ++m) {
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

void Export::ShowProgressNumber(int n) {
    console_.Locate(console_.screen().row(), 1);
    console_.PrintNumber(static_cast<long>(n));
}

void Export::Person(int u) {
    // Every record number is shown, with the name when the record can be read.
    const std::optional<database::PersonRecord> read = database::ReadRecord(db_.persons, u);
    ShowProgressNumber(u);
    console_.Print(read ? View(read->Name) : View(kNoPlace));
    // Only valid persons are written.
    const bool valid = read && IsValidPerson(*read);
    if (valid_.size() <= static_cast<std::size_t>(u)) {
        valid_.resize(static_cast<std::size_t>(u) + 1, -1);
    }
    valid_[static_cast<std::size_t>(u)] = valid ? 1 : 0;
    if (!valid) {
        return;
    }
    const database::PersonRecord& person = *read;
    // The record.
    number_.clear();
    for (char c : person.Number) {
        if (c != ' ') {
            number_.push_back(c);
        }
    }
    (void)out_.WriteLine("0 @I", number_, "@ INDI");
    // Name, and its suffix as a title line.
    const NameLines name = MakeNameLines(View(person.Name));
    Line("1 NAME ", name.name);
    if (!name.title.empty()) {
        Line("1 TITL ", name.title);
    }
    // Sex, always.
    Line("1 SEX ", std::string_view(&person.Sex, 1));
    // Occupation.
    const std::string_view occupation = TrimRight(View(person.Occupation));
    if (!occupation.empty()) {
        Line("1 OCCU ", occupation);
    }
    // Events; the fifth date is not written.
    static constexpr std::string_view kEventTags[] = {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI"};
    for (int k = 1; k <= 4; ++k) {
        const PlaceField place = PlaceText(person.EventPlace(k));
        Event(kEventTags[k - 1], View(person.EventDate(k)), View(place));
    }
    // Reference.
    if (!database::IsBlank(person.RefNumber)) {
        Line("1 REFN ", View(person.RefNumber));
    }
    // Notes.
    Notes(person);
    // Own marriages and parents.
    for (const PackedNumber& link : person.MarriageLinks) {
        if (auto n = database::UsableLink(link)) {
            Line("1 FAMS @F", *n, "@");
        }
    }
    if (auto n = database::UsableLink(person.ParentsLink)) {
        Line("1 FAMC @F", *n, "@");
    }
}

void Export::Event(std::string_view tag, std::string_view date, std::string_view place) {
    const bool has_date = !database::IsBlank(date);
    const bool has_place = !database::IsBlank(place);
    if (!has_date && !has_place) {
        return;
    }
    Line(tag);
    if (has_date) {
        Line("2 DATE ", TrimRight(date));
    }
    if (has_place) {
        Line("2 PLAC ", place);
    }
}

void Export::Notes(const database::PersonRecord& person) {
    for (const database::MessageLine& line : database::MessageLinesOf(db_.messages, person)) {
        const std::string_view text = View(line.Text);
        if (TrimRight(text).empty()) {
            prefix_ = kNotePrefix;
        } else if (!database::NamesPersonTextFile(line)) {
            Line(prefix_, text);
            prefix_ = kContinuationPrefix;
        } else {
            TextFileNotes(line);
        }
    }
    prefix_ = kNotePrefix;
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

void Export::Marriage(int m) {
    ShowProgressNumber(m);
    // A marriage whose husband does not list it among his own marriages is
    // left out.
    const std::optional<database::MarriageRecord> read = database::ReadRecord(db_.marriages, m);
    if (!read) {
        return;
    }
    const database::MarriageRecord& marriage = *read;
    if (marriage.Husband != database::kNoLink) {
        const std::optional<int> n = database::UsableLink(marriage.Husband);
        if (!n) {
            return;
        }
        const std::optional<database::PersonRecord> husband = database::ReadRecord(db_.persons, *n);
        if (!husband) {
            return;
        }
        bool listed = false;
        for (const PackedNumber& link : husband->MarriageLinks) {
            if (database::UsableLink(link) == m) {
                listed = true;
            }
        }
        if (!listed) {
            return;
        }
    }
    // Place of the marriage; the date after marriage is not written.
    const PlaceField place = PlaceText(marriage.EventPlace(1));
    // The record.
    Line("0 @F", m, "@ FAM");
    // The couple and the children, valid persons only.
    if (auto n = database::UsableLink(marriage.Husband); n && IsValidPersonAt(*n)) {
        Line("1 HUSB @I", *n, "@");
    }
    if (auto n = database::UsableLink(marriage.Wife); n && IsValidPersonAt(*n)) {
        Line("1 WIFE @I", *n, "@");
    }
    for (const PackedNumber& link : marriage.Children) {
        if (auto n = database::UsableLink(link); n && IsValidPersonAt(*n)) {
            Line("1 CHIL @I", *n, "@");
        }
    }
    // The marriage event.
    Event("1 MARR", View(marriage.EventDate(1)), View(place));
}

bool Export::IsValidPersonAt(int n) const {
    if (n >= 0 && static_cast<std::size_t>(n) < valid_.size() &&
        valid_[static_cast<std::size_t>(n)] >= 0) {
        return valid_[static_cast<std::size_t>(n)] == 1;
    }
    const std::optional<database::PersonRecord> person = database::ReadRecord(db_.persons, n);
    return person && IsValidPerson(*person);
}

PlaceField Export::PlaceText(const PackedNumber& link) const {
    const std::optional<int> n = database::UsableLink(link);
    if (!n) {
        return kNoPlace;
    }
    const std::optional<database::LocationRecord> location =
        database::ReadRecord(db_.locations, *n);
    return location ? location->Place : kNoPlace;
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
    return !database::IsEmptyPerson(person) && !database::IsNotUsedPerson(person) &&
           !database::IsUnknownPlaceholder(person);
}

void ExportGedcom(Converter& converter) {
    Export(converter).Run();
}

}  // namespace gedcom
