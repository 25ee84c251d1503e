#include "gedcom/import_paf21.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/person_markers.h"
#include "gedcom/date_value.h"
#include "gedcom/import_line.h"
#include "gedcom/import_passes.h"
#include "gedcom/import_values.h"
#include "gedcom/note_pieces.h"
#include "gedcom/note_records.h"
#include "platform/text.h"

namespace gedcom {

namespace {

using database::EncodePackedNumber;
using database::SetText;

constexpr EventTags kEventTags = {"1 BIRT", "1 CHR", "1 DEAT", "1 BURI"};
static_assert(TagsHaveLetters(kEventTags));
// The marker of a family's first line.
constexpr std::string_view kFamilyMarker = "@ FAM";
constexpr int kChildren = 24;
// Note lines 1 to 5 are message lines; line 6 opens the first person text
// file, line 26 the second; a separator before line 25 is not written.
constexpr int kMessageNoteLines = 5;
constexpr int kFirstTextFileLine = 6;
constexpr int kSecondTextFileLine = 26;
constexpr int kNoSeparatorLine = 25;
// The characters a message line holds.
constexpr std::size_t kMessageLineText = 78;
// Where the value of a line begins: column 8, after a level digit, a
// blank, a four-letter tag and a blank.
constexpr std::size_t kValueIndex = 7;

class Paf21 final : public ImportPasses {
public:
    // Today's files write each "@" of a value twice; the value is read with
    // one, so that the fields and their widths hold the text as it was.
    Paf21(ImportRun& import, NoteRecords& notes)
        : ImportPasses(import, ReferenceForm::WithLetter, kValueIndex), notes_(notes) {}

    void Pass1();
    void Pass2();
    void Pass3();

private:
    // Pass 1.
    void OnNewPerson() override {
        person_.Sex = '?';
        name_line_ = 0;
    }
    Then IndividualRule() override;
    Then RulesFromSex();
    void FamilyLink(bool own_marriage);
    Then Note();
    // `number`: the GEDCOM line the note line comes from.
    void NoteLine(std::string_view line, long number);
    void OpenTextFile(std::string_view kind, int link, long number);

    // Pass 2.
    void OnNewMarriage() override { child_slot_ = 1; }
    Then FamilyRule() override;
    void FamilyMember(std::string_view message, database::PackedNumber* spouse);

    // Pass 3.
    void Placeholder(int m, database::MarriageRecord& marriage, bool husband);

    // Dates are kept as written, a date phrase "(text)" without its
    // parentheses; a place loses its blanks at both ends and a leading comma.
    std::string DateText(std::string_view line) const override;
    void PlaceText(std::string_view line, std::string& text) const override {
        PlaceText21(line, text);
    }
    // An event reads past every line of level 2 or deeper (a "2 SOUR" with
    // its "3 PAGE", say): only a line of level 0 or 1 ends it, or a line
    // that has no level number at all.
    bool ReadsPastInEvent(std::string_view line) const override;

    NoteRecords& notes_;

    // The line of the person's first NAME line; 0 before it.
    long name_line_ = 0;

    // The next free `Children` slot of the family being read.
    int child_slot_ = 1;

    // The note being read: its first line, and its text with the "2 CONC"
    // lines joined.
    std::string note_first_;
    // The name of a "1 NAME" line and the text of a note line, made here
    // so that their room is kept.
    std::string name_;
    std::string note_line_text_;
    std::string note_text_;
};

// --- Pass 1: individuals ---

void Paf21::Pass1() {
    IndividualsPass("Writing to Stemwick NAME file", "@ INDI", OtherDialect{"0 EOF", "2.0"});
}

// The rules, in order, on a line of an individual after "1 CHEC" and the
// level-0 lines, which end it.
Then Paf21::IndividualRule() {
    if (Begins(line_, "1 FAMS")) {
        FamilyLink(true);
        return Then::ReadNext;
    }
    if (Begins(line_, "1 FAMC")) {
        FamilyLink(false);
        return Then::ReadNext;
    }
    if (Begins(line_, "1 SIBL")) {
        // The reference on the next line is not used; that line goes
        // through the rules from "1 SEX" on.
        if (!import_.ReadReferenceLine(line_, "ERROR SIBL")) {
            return Then::ReadNext;
        }
        return RulesFromSex();
    }
    return RulesFromSex();
}

Then Paf21::RulesFromSex() {
    ImportReport& report = import_.report();
    const long number = import_.line_number();
    if (Begins(line_, "1 SEX")) {
        person_.Sex = SexValue(line_);
    } else if (Begins(line_, "1 NAME")) {
        ReadValueText(line_);
        std::string& name = name_;
        NameValue21(line_, name);
        CheckNameLine(report, number, line_, name, person_.Name.size(), name_line_);
        SetText(person_.Name, name);
    } else if (Begins(line_, "1 TITL")) {
        ReadValueText(line_);
        PlaceTitle(person_, line_, run_.TitlePlacement, report, number);
    } else if (Begins(line_, "1 OCCU")) {
        ReadValueText(line_);
        const std::string_view occupation = database::TrimRight(Columns(line_, 8, 32));
        CheckValueFits(report, number, "occupation", line_, 8, 32, occupation,
                       person_.Occupation.size());
        SetText(person_.Occupation, occupation);
    } else if (const int k = EventSlot(line_, kEventTags)) {
        PersonEvent(k);
        return Then::HandleAtOnce;
    } else if (Begins(line_, "1 NOTE") || Begins(line_, "2 CONT")) {
        return Note();
    } else if (Begins(line_, "1 REFN")) {
        ReadValueText(line_);
        const std::string_view reference = Columns(line_, 8, 22);
        CheckValueFits(report, number, "reference number", line_, 8, 22, reference,
                       person_.RefNumber.size());
        SetText(person_.RefNumber, reference);
    } else {
        report.LineNotStored(LineTag(line_), number);
    }
    return Then::ReadNext;
}

// "1 FAMS" (a marriage of the person) and "1 FAMC" (the parents).
void Paf21::FamilyLink(bool own_marriage) {
    const Reference reference = ReadReference(line_);
    if (!reference.usable()) {
        import_.ReferenceError(
            own_marriage ? "ERROR IN   1 FAMS    LINE" : "ERROR IN   1 FAMC   LINE", line_);
        return;
    }
    LinkFamily(own_marriage, reference.key);
}

std::string Paf21::DateText(std::string_view line) const {
    const std::string_view value = database::TrimRight(Columns(line, 8, std::string_view::npos));
    if (IsDatePhrase(value)) {
        return std::string(value.substr(1, value.size() - 2));
    }
    // The field keeps the first 15 characters; the rest tells the report
    // that the date was cut.
    return std::string(value);
}

bool Paf21::ReadsPastInEvent(std::string_view line) const {
    // The level is the line's leading digits, ended by a blank or by the
    // line's end. Leading zeros aside, a level of two digits or more is
    // deeper than 1. One look at each digit: most lines that end an event
    // begin with "1 ", and this runs for every one of them.
    std::size_t end = 0;
    std::size_t significant = 0;  // the digits from the first that is not a zero
    char first = '0';
    for (; end < line.size() && line[end] >= '0' && line[end] <= '9'; ++end) {
        if (significant == 0 && line[end] != '0') {
            first = line[end];
        }
        if (significant > 0 || line[end] != '0') {
            ++significant;
        }
    }
    if (end == 0 || (end < line.size() && line[end] != ' ')) {
        return false;
    }
    return significant > 1 || (significant == 1 && first >= '2');
}

// A "1 NOTE" or "2 CONT" line with the "2 CONC" lines after it joined to
// it; a line that grew past a message line's length is cut into pieces. A
// "1 NOTE" line that points at a note record gives that record's lines, and
// nothing when the file has no such record. The line after the note is
// handled at once.
Then Paf21::Note() {
    const long number = import_.line_number();
    if (const std::optional<std::string> key = NotePointer(line_)) {
        if (const std::optional<std::vector<std::string>> lines = notes_.Lines(*key)) {
            for (const std::string& line : *lines) {
                NoteLine(line, number);
            }
        } else {
            import_.report().MissingNote(number, *key);
        }
        return Then::ReadNext;
    }
    // The note's first line and its joined text are kept in buffers that
    // keep their room from note to note. Each line's at signs are made
    // single before the lines are joined: a doubled "@" never spans two.
    // The joined text is begun only when a "2 CONC" line follows: most
    // notes are one line.
    ReadValueText(line_);
    std::string& first = note_first_;
    platform::SetString(first, line_);
    std::string& text = note_text_;
    bool joined = false;
    for (;;) {
        Read();
        if (!Begins(line_, "2 CONC")) {
            break;
        }
        if (!joined) {
            platform::SetString(text, Columns(first, 8, std::string_view::npos));
            joined = true;
        }
        ReadValueText(line_);
        text += Columns(line_, 8, std::string_view::npos);
    }
    if (!joined) {
        NoteLine(first, number);
        return Then::HandleAtOnce;
    }
    std::string head(Columns(first, 1, 7));
    head.resize(7, ' ');
    for (const std::string& piece : NotePieces(head, text)) {
        NoteLine(piece, number);
    }
    return Then::HandleAtOnce;
}

// Note lines up to the fifth are message lines; later ones go into the
// person's text files, the first of them opened at the sixth line and the
// second at the 26th.
void Paf21::NoteLine(std::string_view line, long number) {
    std::string& text = note_line_text_;
    NoteText(line, text);
    ++note_count_;
    // A message line holds 78 characters; a line of a text file all that
    // the note line gives.
    CheckValueFits(import_.report(), number, "note", line, 8, 87, text,
                   note_count_ <= kMessageNoteLines ? kMessageLineText : std::string_view::npos);
    if (note_count_ <= kMessageNoteLines) {
        LinkMessage(note_count_, text);
        return;
    }
    if (note_count_ == kFirstTextFileLine) {
        OpenTextFile("F1N", 6, number);
    }
    if (note_count_ == kSecondTextFileLine) {
        OpenTextFile("F2N", 7, number);
    }
    // A new note is set off by a line of two spaces.
    if (Begins(line, "1 NOTE") && note_count_ != kNoSeparatorLine) {
        import_.WriteTextLine("  ");
        ++note_count_;
    }
    import_.WriteTextLine(text);
}

void Paf21::OpenTextFile(std::string_view kind, int link, long number) {
    const std::string name = run_.MessageFileDir + std::string(kind) +
                             std::string(database::TrimRight(database::View(person_.Number))) +
                             ".TXT";
    import_.Message("Creating message text file:  " + name);
    if (import_.CreateTextFile(name, number)) {
        LinkMessage(link, "$$" + name);
    }
}

// --- Pass 2: families ---

void Paf21::Pass2() {
    FamiliesPass(kFamilyMarker);
}

// The rules on a line of a family after "1 CHEC" and the level-0 lines,
// which end it.
Then Paf21::FamilyRule() {
    if (Begins(line_, "1 HUSB")) {
        FamilyMember("ERROR IN   1 HUSB   LINE", &marriage_.Husband);
    } else if (Begins(line_, "1 WIFE")) {
        FamilyMember("ERROR IN   1 WIFE   LINE", &marriage_.Wife);
    } else if (Begins(line_, "1 CHIL")) {
        FamilyMember("ERROR IN   1 CHIL   LINE", nullptr);
    } else if (Begins(line_, "1 MARR")) {
        MarriageEvent();
        return Then::HandleAtOnce;
    } else {
        import_.report().LineNotStored(LineTag(line_), import_.line_number());
    }
    return Then::ReadNext;
}

// "1 HUSB", "1 WIFE" (`spouse` is the field) and "1 CHIL" (no field).
void Paf21::FamilyMember(std::string_view message, database::PackedNumber* spouse) {
    const Reference reference = ReadReference(line_);
    if (!reference.usable()) {
        import_.ReferenceError(message, line_);
        return;
    }
    const database::PackedNumber link = EncodePackedNumber(import_.individuals.Find(reference.key));
    if (spouse != nullptr) {
        *spouse = link;
        return;
    }
    if (child_slot_ > kChildren) {
        console_.Beep();
        import_.Message("This person has over the limit of 24 children");
        import_.report().Shown(import_.line_number(),
                               "This person has over the limit of 24 children");
        console_.Pause(7);
        return;
    }
    marriage_.Children[static_cast<std::size_t>(child_slot_ - 1)] = link;
    ++child_slot_;
}

// --- Pass 3: checking marriages ---

// Every marriage of the database, old and new, that lacks a husband or a
// wife gets a placeholder person in that place.
void Paf21::Pass3() {
    import_.CopyingComplete();
    console_.NewLine();
    console_.PrintLine("Checking new marriage file");
    console_.NewLine();
    for (int m = 1; m <= run_.NextMarriage - 1; ++m) {
        import_.StatusAt(1);
        console_.PrintNumber(static_cast<long>(m));
        if (import_.IsUnfilledMarriage(m)) {
            continue;
        }
        std::optional<database::MarriageRecord> marriage =
            database::ReadRecord(import_.db().marriages, m);
        if (!marriage) {
            continue;
        }
        if (marriage->Husband == database::kNoLink) {
            Placeholder(m, *marriage, true);
        }
        if (marriage->Wife == database::kNoLink) {
            Placeholder(m, *marriage, false);
        }
    }
}

// A placeholder husband or wife of marriage m.
void Paf21::Placeholder(int m, database::MarriageRecord& marriage, bool husband) {
    const int n = import_.NewPersonNumber();
    database::PersonRecord person = database::BlankPersonRecord(n);
    SetText(person.Name, database::kUnknownPersonName);
    person.Sex = husband ? 'M' : 'F';
    person.MarriageLinks[0] = EncodePackedNumber(m);
    import_.Message("Adding person number" + console::SignedNumber(static_cast<long>(n)) +
                    (husband ? "as a husband" : "as a wife"));
    import_.WritePerson(n, person);
    (husband ? marriage.Husband : marriage.Wife) = EncodePackedNumber(n);
    import_.WriteMarriage(m, marriage);
}

}  // namespace

void ImportPaf21(ImportRun& import) {
    // The note records are looked for when an individual first points at one.
    NoteRecords notes = NoteRecords::Of(import.console().pc().files(), import.run().GedcomFileName);
    import.SetStoredRecords({"@ INDI", std::string(kFamilyMarker), "@ NOTE"});
    import.SetNextPassMarker(std::string(kFamilyMarker));
    Paf21 paf21(import, notes);
    paf21.Pass1();
    paf21.Pass2();
    paf21.Pass3();
}

}  // namespace gedcom
