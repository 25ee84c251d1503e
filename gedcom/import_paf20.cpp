#include "gedcom/import_paf20.h"

#include <set>
#include <string>
#include <unordered_map>

#include "database/fixed_text.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/import_line.h"
#include "gedcom/import_record_start.h"
#include "gedcom/import_values.h"

namespace gedcom {

namespace {

using database::EncodePackedNumber;
using database::SetText;

constexpr std::string_view kTrailer = "0 EOF";
constexpr ReferenceForm kForm = ReferenceForm::Plain;
constexpr int kNoteLines = 7;
constexpr int kMarriageSlot = 6;

class Paf20 {
public:
    explicit Paf20(ImportRun& import)
        : import_(import), console_(import.console()), run_(import.run()) {}

    void Pass1();
    void Pass2();

private:
    // Pass 1.
    bool Individual();
    bool IndividualRule(bool from_sex);
    bool ReferenceLine(std::string_view tag, Reference& reference);
    void FamilyLink(bool own_marriage, const Reference& reference);
    void Event(database::FixedText<15>& date, database::PackedNumber& place, int owner, int slot);
    void NoteLine();

    // Pass 2.
    bool Family();
    bool Spouse(bool husband);
    void OtherMarriage(int n, bool husband);
    void Children(const Reference& reference);

    void Read() { import_.ReadLine(line_); }

    ImportRun& import_;
    console::Console& console_;
    ConversionRun& run_;
    std::string line_;

    // `SiblingOf`: the "1 SIBL" reference of each new person.
    std::unordered_map<int, std::string> sibling_of_;

    // The individual being read.
    int person_number_ = 0;
    database::PersonRecord person_{};
    int marriage_slot_ = 1;
    int note_count_ = 0;

    // The family being read.
    int marriage_number_ = 0;
    database::MarriageRecord marriage_{};
};

// --- Pass 1: individuals ---

void Paf20::Pass1() {
    // 1.
    import_.PassHeading("WRITING TO NAME FILE");
    line_.clear();
    // 2, 3. Scan for the next individual and examine it; 7: a level-0 line
    // that ended an individual is examined at once.
    bool examine = false;
    while (NextRecord(import_, line_, examine, "@INDI", OtherDialect{"0 TRLR", "2.1"})) {
        examine = Individual() && IsLevelZero(line_);
    }
}

bool Paf20::Individual() {
    // 4.
    person_number_ = StartIndividual(import_, line_, kForm);
    if (person_number_ == 0) {
        return false;
    }
    // 5. `Sex` stays a space.
    person_ = database::BlankPersonRecord(person_number_);
    marriage_slot_ = 1;
    note_count_ = 0;
    // 6.
    for (;;) {
        if (Begins(line_, kTrailer) || Begins(line_, "1 CHEC")) {
            break;
        }
        Read();
        if (!IndividualRule(false)) {
            break;
        }
    }
    // 7.
    import_.WritePerson(person_number_, person_);
    return true;
}

bool Paf20::IndividualRule(bool from_sex) {
    for (;;) {
        if (!from_sex) {
            if (Begins(line_, "1 CHEC") || IsLevelZero(line_)) {
                return false;
            }
            Reference reference;
            if (Begins(line_, "1 FAMI")) {
                if (!ReferenceLine("FAMI", reference)) {
                    return false;
                }
                FamilyLink(true, reference);
                return true;
            }
            if (Begins(line_, "1 PARE")) {
                if (!ReferenceLine("PARE", reference)) {
                    return false;
                }
                FamilyLink(false, reference);
                return true;
            }
            if (Begins(line_, "1 SIBL")) {
                if (!ReferenceLine("SIBL", reference)) {
                    return false;
                }
                if (!reference.usable()) {
                    return true;
                }
                sibling_of_[person_number_] = reference.key;
                // The reference line itself goes through the rules from
                // "1 SEX" on.
                from_sex = true;
                continue;
            }
        }
        from_sex = false;
        if (Begins(line_, "1 SEX")) {
            person_.Sex = line_.size() >= 7 ? line_[6] : ' ';
        } else if (Begins(line_, "1 NAME")) {
            SetText(person_.Name, NameValue20(line_));
        } else if (Begins(line_, "1 TITL")) {
            PlaceTitle(person_, line_, run_.TitlePlacement);
        } else if (Begins(line_, "1 BIRT") || Begins(line_, "1 CHRI") || Begins(line_, "1 DEAT") ||
                   Begins(line_, "1 BURI")) {
            const int k = Begins(line_, "1 BIRT")   ? 1
                          : Begins(line_, "1 CHRI") ? 2
                          : Begins(line_, "1 DEAT") ? 3
                                                    : 4;
            Event(person_.EventDate(k), person_.EventPlace(k), person_number_, k);
            continue;
        } else if (Begins(line_, "1 NOTE") || Begins(line_, "1 CONT")) {
            NoteLine();
        } else if (Begins(line_, "1 RFN")) {
            SetText(person_.RefNumber, Columns(line_, 7, 21));
        }
        return true;
    }
}

// The reference line after "1 FAMI", "1 PARE" or "1 SIBL". A line without
// "@" stops the program; one without its closing "@" is reported and not
// used. False when the file ended there.
bool Paf20::ReferenceLine(std::string_view tag, Reference& reference) {
    const std::string message = "ERROR " + std::string(tag);
    if (!import_.ReadReferenceLine(line_, message)) {
        return false;
    }
    reference = ReadReference(line_, kForm);
    if (!reference.usable()) {
        import_.ReferenceError(message, line_);
    }
    return true;
}

void Paf20::FamilyLink(bool own_marriage, const Reference& reference) {
    if (!reference.usable()) {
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
void Paf20::Event(database::FixedText<15>& date, database::PackedNumber& place, int owner,
                  int slot) {
    for (;;) {
        Read();
        if (Begins(line_, "2 DATE")) {
            SetText(date, ConvertGedcomDate(line_, run_.DateFormat));
        } else if (Begins(line_, "2 PLAC")) {
            place = import_.WriteLocation(owner, slot, PlaceText20(line_));
        } else {
            return;
        }
    }
}

void Paf20::NoteLine() {
    ++note_count_;
    if (note_count_ <= kNoteLines) {
        person_.MessageLinks[static_cast<std::size_t>(note_count_ - 1)] =
            import_.WriteMessage(person_number_, NoteText(line_));
        return;
    }
    if (!run_.ExtraNotesWarned) {
        import_.Message("This version only copies 7 note lines per person.");
        console_.PrintLine("If you need to copy more, contact Quillmore.");
        run_.ExtraNotesWarned = true;
        console_.Pause(8);
    }
    import_.Message("EXTRA NOTE LINES NOT COPIED");
}

// --- Pass 2: families ---

void Paf20::Pass2() {
    // 1.
    console_.Pause(2);
    import_.PassHeading("WRITING NEW MARRIAGE FILE");
    // 2.
    import_.Reopen();
    line_ = "      ";
    // 3, 4. Scan for the next family; a level-0 line that ended a family is
    // examined at once.
    bool examine = false;
    while (NextRecord(import_, line_, examine, "@FAMI")) {
        examine = Family();
    }
    import_.CompleteMarriageFile();
    // 6.
    import_.CopyingComplete();
}

bool Paf20::Family() {
    // 4. A family that no individual named is skipped, as in the 2.1 import.
    marriage_number_ = StartFamily(import_, line_, kForm);
    if (marriage_number_ == 0) {
        return false;
    }
    marriage_ = database::BlankMarriageRecord(0);
    marriage_.Number = database::FormatNumberText(marriage_number_);
    // 5.
    Read();
    for (;;) {
        if (Begins(line_, "1 HUSB") || Begins(line_, "1 WIFE")) {
            if (Spouse(Begins(line_, "1 HUSB"))) {
                // The line after the reference is handled at once.
                continue;
            }
        } else if (Begins(line_, "1 CHIL")) {
            Read();
            if (import_.at_end()) {
                continue;
            }
            const Reference child = ReadReference(line_, kForm);
            if (child.usable()) {
                Children(child);
            } else {
                import_.ReferenceError("ERROR CHIL", line_);
            }
        } else if (Begins(line_, "1 MARR")) {
            Event(marriage_.EventDate(1), marriage_.EventPlace(1), marriage_number_, kMarriageSlot);
            continue;
        } else if (Begins(line_, "1 CHEC") || IsLevelZero(line_)) {
            import_.WriteMarriage(marriage_number_, marriage_);
            return true;
        }
        Read();
    }
}

// "1 HUSB" or "1 WIFE": the reference on the next line, then one more line,
// which may be a "2 OTHE". True when the current line is still to be
// handled, false when the next one is to be read.
bool Paf20::Spouse(bool husband) {
    Read();
    if (import_.at_end()) {
        return true;
    }
    const Reference reference = ReadReference(line_, kForm);
    int n = 0;
    if (reference.usable()) {
        n = import_.individuals.Find(reference.key);
        (husband ? marriage_.Husband : marriage_.Wife) = EncodePackedNumber(n);
    } else {
        import_.ReferenceError(husband ? "ERROR HUSB" : "ERROR WIFE", line_);
    }
    Read();
    if (!Begins(line_, "2 OTHE")) {
        return true;
    }
    OtherMarriage(n, husband);
    return false;
}

// "2 OTHE": family in which spouse n is also a spouse; its number stands
// on the line itself.
void Paf20::OtherMarriage(int n, bool husband) {
    if (n < 1) {
        return;  // the spouse is not in the file
    }
    const Reference reference = ReadReference(line_, kForm);
    if (!reference.usable()) {
        import_.ReferenceError("ERROR OTHE", line_);
        return;
    }
    // 1.
    std::optional<database::PersonRecord> spouse = database::ReadRecord(import_.db().persons, n);
    if (!spouse) {
        return;
    }
    // 2.
    database::PackedNumber* free_link = nullptr;
    for (database::PackedNumber& link : spouse->MarriageLinks) {
        if (link == database::kNoLink) {
            free_link = &link;
            break;
        }
    }
    // 3.
    if (free_link == nullptr) {
        import_.Message(
            "PERSON NUMBER" + console::SignedNumber(static_cast<long>(n)) +
            (husband ? "HAS OVER THE LIMIT OF 8 WIVES" : "HAS OVER THE LIMIT OF 8 HUSBANDS"));
        console_.Pause(4);
        return;
    }
    // 4.
    *free_link = EncodePackedNumber(import_.FamilyNumber(reference.key));
    import_.WritePerson(n, *spouse);
}

// The children list: the child named, then its sibling chain, each in front
// of the ones before; the chain stops at a person already on it.
void Paf20::Children(const Reference& reference) {
    // 1.
    int c = import_.individuals.Find(reference.key);
    marriage_.Children[0] = EncodePackedNumber(c);
    std::set<int> on_chain = {c};
    // 2.
    for (;;) {
        const auto sibling = sibling_of_.find(c);
        if (sibling == sibling_of_.end()) {
            break;
        }
        c = import_.individuals.Find(sibling->second);
        if (!on_chain.insert(c).second) {
            break;
        }
        for (std::size_t k = marriage_.Children.size() - 1; k > 0; --k) {
            marriage_.Children[k] = marriage_.Children[k - 1];
        }
        marriage_.Children[0] = EncodePackedNumber(c);
    }
}

}  // namespace

void ImportPaf20(ImportRun& import) {
    Paf20 paf20(import);
    paf20.Pass1();
    paf20.Pass2();
}

}  // namespace gedcom
