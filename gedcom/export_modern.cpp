#include "gedcom/export_modern.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/fixed_text.h"
#include "database/packed_number.h"
#include "database/person_markers.h"
#include "database/person_notes.h"
#include "database/person_text_file.h"
#include "gedcom/date_value.h"
#include "gedcom/export_gedcom.h"
#include "gedcom/header_date.h"
#include "gedcom/split_name.h"
#include "platform/cp437.h"

namespace gedcom {

namespace {

using database::PackedNumber;
using database::Trim;
using database::TrimRight;
using database::View;

// GEDCOM lines hold at most 255 characters; a note line longer than that
// goes on in CONC lines. "2 CONT " and "2 CONC " take 7.
constexpr std::size_t kLongestValue = 255 - 7;

constexpr std::string_view kSubmitter = "@SUBM1@";
constexpr std::size_t kNameWidth = 40;

// Runs of blanks as one blank, and none at either end.
std::string SingleBlanks(std::string_view text) {
    std::string out;
    for (char c : Trim(text)) {
        if (c == ' ' && !out.empty() && out.back() == ' ') {
            continue;
        }
        out += c;
    }
    return out;
}

// A place: blanks at both ends removed, each run of blanks after a comma
// as one blank.
std::string PlaceValue(std::string_view place) {
    std::string out;
    for (char c : Trim(place)) {
        if (c == ' ' && out.size() >= 2 && out.back() == ' ' && out[out.size() - 2] == ',') {
            continue;
        }
        out += c;
    }
    return out;
}

// A date: as it stands when it is a GEDCOM date, else a date phrase.
std::string DateValue(std::string_view date) {
    const std::string text(Trim(date));
    return IsGedcomDateValue(text) ? text : "(" + text + ")";
}

// Code page 437 text as the UTF-8 text of a line value; every "@" doubled,
// so that no text reads as a pointer.
std::string Value(std::string_view cp437) {
    std::string text;
    for (char c : cp437) {
        if (c == '@') {
            text += "@@";
        } else {
            text += c;
        }
    }
    return platform::Cp437ToUtf8(text);
}

// Pieces of `text` of at most kLongestValue characters, cut so that no
// piece ends or the next begins with a blank where that can be helped
// (readers drop blanks at the ends of CONC values).
std::vector<std::string_view> ConcPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (text.size() > kLongestValue) {
        std::size_t cut = kLongestValue;
        while (cut > 1 && (text[cut - 1] == ' ' || text[cut] == ' ')) {
            --cut;
        }
        if (cut <= 1) {
            cut = kLongestValue;
        }
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut);
    }
    pieces.push_back(text);
    return pieces;
}

class ModernExport {
public:
    ModernExport(const database::Database& db, platform::DosFileSystem& files,
                 platform::TextWriter& out, const ModernExportOptions& options)
        : db_(db), files_(files), out_(out), options_(options) {}

    platform::Result<ModernExportSummary> Run();

private:
    void Header();
    void FindRecords();
    void Person(int u, const database::PersonRecord& person);
    void Name(const database::PersonRecord& person);
    void FamilyLinks(int u, const database::PersonRecord& person);
    void Notes(const database::PersonRecord& person);
    void TextFileNotes(const database::MessageLine& line);
    void NoteLine(std::string_view text);
    void Family(int m, const database::MarriageRecord& marriage);
    void Event(std::string_view tag, std::string_view type, std::string_view date,
               const PackedNumber& place);
    std::string PlaceText(const PackedNumber& link) const;
    bool IsWrittenPerson(std::optional<int> n) const;
    bool IsWrittenFamily(std::optional<int> m) const;

    void Line(std::string_view text) { (void)out_.WriteLine(text); }
    // `start`, and the value after a blank when there is one.
    void Line(std::string_view start, std::string_view value) {
        std::string line(start);
        if (!value.empty()) {
            line += ' ';
            line += value;
        }
        (void)out_.WriteLine(line);
    }
    // A line only for a value that is there.
    void LineIfAny(std::string_view start, std::string_view value) {
        if (!value.empty()) {
            Line(start, value);
        }
    }

    const database::Database& db_;
    platform::DosFileSystem& files_;
    platform::TextWriter& out_;
    const ModernExportOptions& options_;
    ModernExportSummary summary_;
    // Which records get their own GEDCOM record, by number (0 unused).
    std::vector<bool> written_persons_;
    std::vector<bool> written_families_;
    // For each person, the written families that list it among their
    // children, in their order.
    std::vector<std::vector<int>> child_of_;
    bool note_open_ = false;
};

platform::Result<ModernExportSummary> ModernExport::Run() {
    FindRecords();
    Header();
    const int persons = database::RecordCount(db_.persons);
    for (int u = 1; u <= persons && out_.status(); ++u) {
        if (!written_persons_[static_cast<std::size_t>(u)]) {
            continue;
        }
        if (const auto person = database::ReadRecord(db_.persons, u)) {
            Person(u, *person);
        }
    }
    const int marriages = database::RecordCount(db_.marriages);
    for (int m = 1; m <= marriages && out_.status(); ++m) {
        if (!written_families_[static_cast<std::size_t>(m)]) {
            continue;
        }
        if (const auto marriage = database::ReadRecord(db_.marriages, m)) {
            Family(m, *marriage);
        }
    }
    Line("0 TRLR");
    if (const platform::Status flushed = out_.Flush(); !flushed) {
        return flushed.error();
    }
    return summary_;
}

// The persons that get an INDI record, and the marriages that get a FAM
// record: a marriage whose husband is named must be listed among his own
// marriages, as the menu's export asks too.
void ModernExport::FindRecords() {
    const int persons = database::RecordCount(db_.persons);
    written_persons_.assign(static_cast<std::size_t>(persons) + 1, false);
    for (int u = 1; u <= persons; ++u) {
        const auto person = database::ReadRecord(db_.persons, u);
        written_persons_[static_cast<std::size_t>(u)] = person && IsValidPerson(*person);
    }
    const int marriages = database::RecordCount(db_.marriages);
    written_families_.assign(static_cast<std::size_t>(marriages) + 1, false);
    for (int m = 1; m <= marriages; ++m) {
        const auto marriage = database::ReadRecord(db_.marriages, m);
        if (!marriage) {
            continue;
        }
        bool written = marriage->Husband == database::kNoLink;
        if (const std::optional<int> n = database::UsableLink(marriage->Husband)) {
            if (const auto husband = database::ReadRecord(db_.persons, *n)) {
                for (const PackedNumber& link : husband->MarriageLinks) {
                    written = written || database::UsableLink(link) == m;
                }
            }
        }
        written_families_[static_cast<std::size_t>(m)] = written;
    }
    child_of_.assign(static_cast<std::size_t>(persons) + 1, {});
    for (int m = 1; m <= marriages; ++m) {
        if (!written_families_[static_cast<std::size_t>(m)]) {
            continue;
        }
        const auto marriage = database::ReadRecord(db_.marriages, m);
        if (!marriage) {
            continue;
        }
        for (const PackedNumber& link : marriage->Children) {
            const std::optional<int> n = database::UsableLink(link);
            if (IsWrittenPerson(n)) {
                child_of_[static_cast<std::size_t>(*n)].push_back(m);
            }
        }
    }
}

void ModernExport::Header() {
    Line("0 HEAD");
    Line("1 SOUR STEMWICK");
    if (!options_.program_version.empty()) {
        Line("2 VERS", Value(options_.program_version));
    }
    Line("2 NAME", Value(options_.program_name));
    if (options_.today) {
        Line("1 DATE", HeaderDate(*options_.today));
    }
    if (!options_.file_name.empty()) {
        Line("1 FILE", Value(options_.file_name));
    }
    Line("1 SUBM", kSubmitter);
    Line("1 GEDC");
    Line("2 VERS 5.5.1");
    Line("2 FORM LINEAGE-LINKED");
    Line("1 CHAR UTF-8");
    Line("0 " + std::string(kSubmitter) + " SUBM");
    Line("1 NAME", Value(options_.submitter));
}

void ModernExport::Person(int u, const database::PersonRecord& person) {
    ++summary_.persons;
    Line("0 @I" + std::to_string(u) + "@ INDI");
    Name(person);
    if (person.Sex == 'M' || person.Sex == 'F') {
        Line(std::string("1 SEX ") + person.Sex);
    } else if (person.Sex != '?') {
        Line("1 SEX U");
    }
    LineIfAny("1 OCCU", Value(Trim(View(person.Occupation))));
    static constexpr std::string_view kEventTags[] = {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI"};
    for (int k = 1; k <= 4; ++k) {
        Event(kEventTags[k - 1], "", View(person.EventDate(k)), person.EventPlace(k));
    }
    Event("1 EVEN", "Fifth date", View(person.EventDate(5)), person.EventPlace(5));
    LineIfAny("1 REFN", Value(Trim(View(person.RefNumber))));
    Notes(person);
    FamilyLinks(u, person);
}

// "Given /Surname/ suffix", and the parts on their own lines. A name that
// has no surname is written as it is, without slashes; its suffix has its
// line too, as readers that keep names as parts build the name from them.
void ModernExport::Name(const database::PersonRecord& person) {
    const NameParts parts = SplitName(View(person.Name));
    const std::string given = SingleBlanks(parts.given);
    const std::string surname = SingleBlanks(parts.surname);
    const std::string suffix = SingleBlanks(parts.suffix);
    std::string_view nsfx = suffix;
    if (!nsfx.empty() && nsfx[0] == ',') {
        nsfx = Trim(nsfx.substr(1));
    }
    if (surname.empty()) {
        Line("1 NAME", Value(SingleBlanks(View(person.Name))));
        LineIfAny("2 GIVN", Value(given));
        LineIfAny("2 NSFX", Value(nsfx));
        return;
    }
    std::string name = given.empty() ? "" : given + " ";
    name += "/" + surname + "/";
    if (!suffix.empty()) {
        name += (suffix[0] == ',' ? "" : " ") + suffix;
    }
    // Readers of the PAF dialect, this suite's import among them, take the
    // first 40 characters of the value, as many as the database holds; a
    // name that fills its field would lose its end to the two slashes, so
    // it is written without them, and GIVN and SURN still mark its parts.
    if (name.size() > kNameWidth) {
        name = SingleBlanks(View(person.Name));
    }
    Line("1 NAME", Value(name));
    LineIfAny("2 GIVN", Value(given));
    LineIfAny("2 SURN", Value(surname));
    LineIfAny("2 NSFX", Value(nsfx));
}

// The person's own marriages in their order, and the parents' family among
// them: before the first own marriage of a higher number. So a reader that
// numbers families in the order it first meets them numbers them as this
// database does, when the database was made that way. A person keeps one
// parents' family; any other family that lists the person as a child gets
// its FAMC just before that one, so that every CHIL is answered and the
// parents' family is the last FAMC (the one the 2.1 import keeps).
void ModernExport::FamilyLinks(int u, const database::PersonRecord& person) {
    std::optional<int> parents = database::UsableLink(person.ParentsLink);
    if (!IsWrittenFamily(parents)) {
        parents.reset();
    }
    const auto parents_lines = [&] {
        for (int m : child_of_[static_cast<std::size_t>(u)]) {
            if (m != *parents) {
                Line("1 FAMC @F" + std::to_string(m) + "@");
            }
        }
        Line("1 FAMC @F" + std::to_string(*parents) + "@");
        parents.reset();
    };
    for (const PackedNumber& link : person.MarriageLinks) {
        const std::optional<int> m = database::UsableLink(link);
        if (!IsWrittenFamily(m)) {
            continue;
        }
        if (parents && *parents < *m) {
            parents_lines();
        }
        Line("1 FAMS @F" + std::to_string(*m) + "@");
    }
    if (parents) {
        parents_lines();
    }
}

void ModernExport::Notes(const database::PersonRecord& person) {
    note_open_ = false;
    for (const database::MessageLine& line : database::MessageLinesOf(db_.messages, person)) {
        if (database::NamesPersonTextFile(line)) {
            TextFileNotes(line);
        } else {
            NoteLine(TrimRight(View(line.Text)));
        }
    }
}

// The lines of a person text file go on with the note before them; a
// blank line ends the note, and the next line starts a new one.
void ModernExport::TextFileNotes(const database::MessageLine& line) {
    const std::string name = database::PersonTextFileName(line).value_or("");
    auto file = database::OpenPersonTextFile(files_, name);
    if (!file) {
        summary_.missing_text_files.push_back(name);
        return;
    }
    std::string text;
    while (file->ReadLine(text)) {
        const std::string_view trimmed = TrimRight(text);
        if (trimmed.empty()) {
            note_open_ = false;
        } else {
            NoteLine(trimmed);
        }
    }
    if (!file->status()) {
        summary_.missing_text_files.push_back(name);
    }
}

// A note text that is nothing but a cross-reference "@X@": the pointer of a
// note record the import did not read, so a pointer without its record.
// Readers take a NOTE value that starts with "@" for a pointer even when its
// "@" is doubled (Gramps does), so it is not written at all.
bool IsBareNotePointer(std::string_view text) {
    return text.size() > 2 && text.front() == '@' && text.back() == '@' &&
           text.find('@', 1) == text.size() - 1;
}

void ModernExport::NoteLine(std::string_view text) {
    if (IsBareNotePointer(text)) {
        return;
    }
    const std::vector<std::string_view> pieces = ConcPieces(text);
    Line(note_open_ ? "2 CONT" : "1 NOTE", Value(pieces[0]));
    // CONC and CONT both belong to the NOTE line: a CONC after a CONT goes
    // on with that CONT's text at the same level.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        Line("2 CONC", Value(pieces[i]));
    }
    note_open_ = true;
}

void ModernExport::Family(int m, const database::MarriageRecord& marriage) {
    ++summary_.families;
    Line("0 @F" + std::to_string(m) + "@ FAM");
    if (const std::optional<int> n = database::UsableLink(marriage.Husband); IsWrittenPerson(n)) {
        Line("1 HUSB @I" + std::to_string(*n) + "@");
    }
    if (const std::optional<int> n = database::UsableLink(marriage.Wife); IsWrittenPerson(n)) {
        Line("1 WIFE @I" + std::to_string(*n) + "@");
    }
    for (const PackedNumber& link : marriage.Children) {
        if (const std::optional<int> n = database::UsableLink(link); IsWrittenPerson(n)) {
            Line("1 CHIL @I" + std::to_string(*n) + "@");
        }
    }
    Event("1 MARR", "", View(marriage.EventDate(1)), marriage.EventPlace(1));
    Event("1 EVEN", "Date after marriage", View(marriage.EventDate(2)), marriage.EventPlace(2));
}

void ModernExport::Event(std::string_view tag, std::string_view type, std::string_view date,
                         const PackedNumber& place_link) {
    const std::string place = PlaceText(place_link);
    const bool has_date = !database::IsBlank(date);
    if (!has_date && place.empty()) {
        return;
    }
    Line(tag);
    LineIfAny("2 TYPE", type);
    if (has_date) {
        Line("2 DATE", Value(DateValue(date)));
    }
    LineIfAny("2 PLAC", Value(place));
}

std::string ModernExport::PlaceText(const PackedNumber& link) const {
    const std::optional<int> n = database::UsableLink(link);
    if (!n) {
        return "";
    }
    const std::optional<database::LocationRecord> location =
        database::ReadRecord(db_.locations, *n);
    return location ? PlaceValue(View(location->Place)) : "";
}

bool ModernExport::IsWrittenPerson(std::optional<int> n) const {
    return n && *n < static_cast<int>(written_persons_.size()) &&
           written_persons_[static_cast<std::size_t>(*n)];
}

bool ModernExport::IsWrittenFamily(std::optional<int> m) const {
    return m && *m < static_cast<int>(written_families_.size()) &&
           written_families_[static_cast<std::size_t>(*m)];
}

}  // namespace

platform::Result<ModernExportSummary> ExportModernGedcom(const database::Database& db,
                                                         platform::DosFileSystem& files,
                                                         platform::TextWriter& out,
                                                         const ModernExportOptions& options) {
    return ModernExport(db, files, out, options).Run();
}

}  // namespace gedcom
