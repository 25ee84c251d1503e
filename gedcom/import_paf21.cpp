#include "gedcom/import_paf21.h"

#include <string>

#include "database/fixed_text.h"
#include "database/person_markers.h"
#include "gedcom/import_line.h"
#include "gedcom/import_record_start.h"
#include "gedcom/import_values.h"

namespace gedcom {

namespace {

using database::EncodePackedNumber;
using database::SetText;

constexpr std::string_view kTrailer = "0 TRLR";
constexpr ReferenceForm kForm = ReferenceForm::WithLetter;
constexpr int kChildren = 24;
// Note lines 1 to 5 are message lines; line 6 opens the first person text
// file, line 26 the second; a separator before line 25 is not written.
constexpr int kMessageNoteLines = 5;
constexpr int kFirstTextFileLine = 6;
constexpr int kSecondTextFileLine = 26;
constexpr int kNoSeparatorLine = 25;
// `DateSlot` digit of the marriage's own event.
constexpr int kMarriageSlot = 6;

class Paf21 {
public:
    explicit Paf21(ImportRun& import)
        : import_(import), console_(import.console()), run_(import.run()) {}

    void Pass1();
    void Pass2();
    void Pass3();

private:
    // Pass 1.
    bool Individual();
    bool IndividualRule(bool from_sex);
    void FamilyLink(bool own_marriage);
    void Event(database::FixedText<15>& date, database::PackedNumber& place, int owner, int slot);
    void NoteLine();
    void OpenTextFile(std::string_view kind, int link);

    // Pass 2.
    bool Family();
    void FamilyMember(std::string_view message, database::PackedNumber* spouse);

    // Pass 3.
    void Placeholder(int m, database::MarriageRecord& marriage, bool husband);

    void Read() { import_.ReadLine(line_); }

    ImportRun& import_;
    console::Console& console_;
    ConversionRun& run_;
    std::string line_;

    // The individual being read.
    int person_number_ = 0;
    database::PersonRecord person_{};
    int marriage_slot_ = 1;
    int note_count_ = 0;

    // The family being read.
    int marriage_number_ = 0;
    database::MarriageRecord marriage_{};
    int child_slot_ = 1;
};

// --- Pass 1: individuals ---

void Paf21::Pass1() {
    // 1.
    import_.PassHeading("Writing to Stemwick NAME file");
    line_.clear();
    // 2, 3. Scan for the next individual and examine it; 10: a level-0 line
    // that ended an individual is examined at once.
    bool examine = false;
    while (NextRecord(import_, line_, examine, "@ INDI", OtherDialect{"0 EOF", "2.0"})) {
        examine = Individual() && IsLevelZero(line_);
    }
}

// Steps 4 to 10 on the individual's first line; false when the line was
// refused and the scan goes on after it.
bool Paf21::Individual() {
    // 4, 5, 6.
    person_number_ = StartIndividual(import_, line_, kForm);
    if (person_number_ == 0) {
        return false;
    }
    // 7.
    person_ = database::BlankPersonRecord(person_number_);
    person_.Sex = '?';
    marriage_slot_ = 1;
    note_count_ = 0;
    // 8.
    for (;;) {
        if (Begins(line_, kTrailer) || Begins(line_, "1 CHEC")) {
            break;
        }
        Read();
        if (!IndividualRule(false)) {
            break;
        }
    }
    // 10.
    import_.WritePerson(person_number_, person_);
    return true;
}

// 9. The rules, in order, on the current line; from "1 SEX" on when
// `from_sex`. False when the line ends the individual.
bool Paf21::IndividualRule(bool from_sex) {
    for (;;) {
        if (!from_sex) {
            if (Begins(line_, "1 CHEC") || IsLevelZero(line_)) {
                return false;
            }
            if (Begins(line_, "1 FAMS")) {
                FamilyLink(true);
                return true;
            }
            if (Begins(line_, "1 FAMC")) {
                FamilyLink(false);
                return true;
            }
            if (Begins(line_, "1 SIBL")) {
                // The reference on the next line is not used; that line
                // goes through the rules from "1 SEX" on.
                if (!import_.ReadReferenceLine(line_, "ERROR SIBL")) {
                    return false;
                }
                from_sex = true;
                continue;
            }
        }
        from_sex = false;
        if (Begins(line_, "1 SEX")) {
            person_.Sex = line_.size() >= 7 ? line_[6] : ' ';
        } else if (Begins(line_, "1 NAME")) {
            SetText(person_.Name, NameValue21(line_));
        } else if (Begins(line_, "1 TITL")) {
            PlaceTitle(person_, line_, run_.TitlePlacement);
        } else if (Begins(line_, "1 OCCU")) {
            SetText(person_.Occupation, database::TrimRight(Columns(line_, 8, 32)));
        } else if (Begins(line_, "1 BIRT") || Begins(line_, "1 CHR") || Begins(line_, "1 DEAT") ||
                   Begins(line_, "1 BURI")) {
            const int k = Begins(line_, "1 BIRT")   ? 1
                          : Begins(line_, "1 CHR")  ? 2
                          : Begins(line_, "1 DEAT") ? 3
                                                    : 4;
            Event(person_.EventDate(k), person_.EventPlace(k), person_number_, k);
            // The line that ended the event is handled at once.
            continue;
        } else if (Begins(line_, "1 NOTE") || Begins(line_, "2 CONT")) {
            NoteLine();
        } else if (Begins(line_, "1 REFN")) {
            SetText(person_.RefNumber, Columns(line_, 8, 22));
        }
        return true;
    }
}

// "1 FAMS" (a marriage of the person) and "1 FAMC" (the parents).
void Paf21::FamilyLink(bool own_marriage) {
    const Reference reference = ReadReference(line_, kForm);
    if (!reference.usable()) {
        import_.ReferenceError(
            own_marriage ? "ERROR IN   1 FAMS    LINE" : "ERROR IN   1 FAMC   LINE", line_);
        return;
    }
    const int m = import_.FamilyNumber(reference.key);
    if (own_marriage) {
        import_.AddMarriageLink(person_, marriage_slot_, m);
    } else {
        person_.ParentsLink = EncodePackedNumber(m);
    }
}

// The date and place lines of an event, into `date` and `place`; the
// place is written for `owner` with `DateSlot` digit `slot`. The line after
// them is left for the rules.
void Paf21::Event(database::FixedText<15>& date, database::PackedNumber& place, int owner,
                  int slot) {
    for (;;) {
        Read();
        if (Begins(line_, "2 DATE")) {
            SetText(date, Columns(line_, 8, 22));
        } else if (Begins(line_, "2 PLAC")) {
            place = import_.WriteLocation(owner, slot, PlaceText21(line_));
        } else {
            return;
        }
    }
}

void Paf21::NoteLine() {
    const std::string text = NoteText(line_);
    ++note_count_;
    // 1.
    if (note_count_ <= kMessageNoteLines) {
        person_.MessageLinks[static_cast<std::size_t>(note_count_ - 1)] =
            import_.WriteMessage(person_number_, text);
        return;
    }
    // 2, 3.
    if (note_count_ == kFirstTextFileLine) {
        OpenTextFile("F1N", 6);
    }
    if (note_count_ == kSecondTextFileLine) {
        OpenTextFile("F2N", 7);
    }
    // 4. A new note is set off by a line of two spaces.
    if (Begins(line_, "1 NOTE") && note_count_ != kNoSeparatorLine) {
        import_.WriteTextLine("  ");
        ++note_count_;
    }
    import_.WriteTextLine(text);
}

void Paf21::OpenTextFile(std::string_view kind, int link) {
    const std::string name = run_.MessageFileDir + std::string(kind) +
                             std::string(database::TrimRight(database::View(person_.Number))) +
                             ".TXT";
    import_.Message("Creating message text file:  " + name);
    if (import_.CreateTextFile(name)) {
        person_.MessageLinks[static_cast<std::size_t>(link - 1)] =
            import_.WriteMessage(person_number_, "$$" + name);
    }
}

// --- Pass 2: families ---

void Paf21::Pass2() {
    // 1.
    console_.Pause(2);
    import_.PassHeading("WRITING NEW MARRIAGE FILE");
    // 2.
    import_.Reopen();
    line_ = "      ";
    // 3, 4. Scan for the next family; a level-0 line that ended a family is
    // examined at once.
    bool examine = false;
    while (NextRecord(import_, line_, examine, "@ FAM")) {
        examine = Family();
    }
    import_.CompleteMarriageFile();
}

// Steps 5 to 7 on the family's first line; true when the family was written
// and the line that ended it is to be examined.
bool Paf21::Family() {
    // 5, 6.
    marriage_number_ = StartFamily(import_, line_, kForm);
    if (marriage_number_ == 0) {
        return false;
    }
    marriage_ = database::BlankMarriageRecord(0);
    child_slot_ = 1;
    // 7.
    marriage_.Number = database::FormatNumberText(marriage_number_);
    Read();
    for (;;) {
        if (Begins(line_, "1 HUSB")) {
            FamilyMember("ERROR IN   1 HUSB   LINE", &marriage_.Husband);
        } else if (Begins(line_, "1 WIFE")) {
            FamilyMember("ERROR IN   1 WIFE   LINE", &marriage_.Wife);
        } else if (Begins(line_, "1 CHIL")) {
            FamilyMember("ERROR IN   1 CHIL   LINE", nullptr);
        } else if (Begins(line_, "1 MARR")) {
            Event(marriage_.EventDate(1), marriage_.EventPlace(1), marriage_number_, kMarriageSlot);
            // The line that ended the event is handled at once.
            continue;
        } else if (Begins(line_, "1 CHEC") || IsLevelZero(line_)) {
            import_.WriteMarriage(marriage_number_, marriage_);
            return true;
        }
        Read();
    }
}

// "1 HUSB", "1 WIFE" (`spouse` is the field) and "1 CHIL" (no field).
void Paf21::FamilyMember(std::string_view message, database::PackedNumber* spouse) {
    const Reference reference = ReadReference(line_, kForm);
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
        console_.Pause(7);
        return;
    }
    marriage_.Children[static_cast<std::size_t>(child_slot_ - 1)] = link;
    ++child_slot_;
}

// --- Pass 3: checking marriages ---

void Paf21::Pass3() {
    // 1.
    import_.CopyingComplete();
    console_.NewLine();
    console_.PrintLine("Checking new marriage file");
    console_.NewLine();
    // 2.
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
    Paf21 paf21(import);
    paf21.Pass1();
    paf21.Pass2();
    paf21.Pass3();
}

}  // namespace gedcom
