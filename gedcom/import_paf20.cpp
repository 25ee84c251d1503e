#include "gedcom/import_paf20.h"

#include <set>
#include <string>
#include <unordered_map>

#include "database/fixed_text.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/import_line.h"
#include "gedcom/import_passes.h"
#include "gedcom/import_values.h"

namespace gedcom {

namespace {

using database::EncodePackedNumber;
using database::SetText;

constexpr int kNoteLines = 7;
// The characters a message line holds.
constexpr std::size_t kMessageLineText = 78;
constexpr EventTags kEventTags = {"1 BIRT", "1 CHRI", "1 DEAT", "1 BURI"};
static_assert(TagsHaveLetters(kEventTags));
// The marker of a family's first line.
constexpr std::string_view kFamilyMarker = "@FAMI";

class Paf20 final : public ImportPasses {
public:
    explicit Paf20(ImportRun& import) : ImportPasses(import, ReferenceForm::Plain) {}

    void Pass1();
    void Pass2();

private:
    // Pass 1. A new person's `Sex` stays a space.
    void OnNewPerson() override { name_line_ = 0; }
    Then IndividualRule() override;
    // `reference_line`: the line is the reference of a "1 SIBL" line, kept
    // as the sibling chain, so no rule is missing for it.
    Then RulesFromSex(bool reference_line = false);
    bool ReferenceLine(std::string_view tag, Reference& reference);
    void FamilyLink(bool own_marriage, const Reference& reference);
    void NoteLine();

    // Pass 2.
    Then FamilyRule() override;
    Then Spouse(bool husband);
    void OtherMarriage(int n, bool husband);
    void Children(const Reference& reference);

    // Dates are converted to the chosen form; a place keeps its leading
    // blanks and a leading comma.
    std::string DateText(std::string_view line) const override {
        return ConvertGedcomDate(line, run_.DateFormat);
    }
    void PlaceText(std::string_view line, std::string& text) const override {
        PlaceText20(line, text);
    }

    // `SiblingOf`: the "1 SIBL" reference of each new person.
    std::unordered_map<int, std::string> sibling_of_;
    // The line of the person's first NAME line; 0 before it.
    long name_line_ = 0;
};

// --- Pass 1: individuals ---

void Paf20::Pass1() {
    IndividualsPass("WRITING TO NAME FILE", "@INDI", OtherDialect{"0 TRLR", "2.1"});
}

// The rules, in order, on a line of an individual after "1 CHEC" and the
// level-0 lines, which end it.
Then Paf20::IndividualRule() {
    Reference reference;
    if (Begins(line_, "1 FAMI")) {
        if (ReferenceLine("FAMI", reference)) {
            FamilyLink(true, reference);
        }
        return Then::ReadNext;
    }
    if (Begins(line_, "1 PARE")) {
        if (ReferenceLine("PARE", reference)) {
            FamilyLink(false, reference);
        }
        return Then::ReadNext;
    }
    if (Begins(line_, "1 SIBL")) {
        if (!ReferenceLine("SIBL", reference) || !reference.usable()) {
            return Then::ReadNext;
        }
        sibling_of_[person_number_] = reference.key;
        // The reference line itself goes through the rules from "1 SEX" on.
        return RulesFromSex(true);
    }
    return RulesFromSex();
}

Then Paf20::RulesFromSex(bool reference_line) {
    ImportReport& report = import_.report();
    const long number = import_.line_number();
    if (Begins(line_, "1 SEX")) {
        person_.Sex = SexValue(line_);
    } else if (Begins(line_, "1 NAME")) {
        const std::string name = NameValue20(line_);
        CheckNameLine(report, number, line_, name, person_.Name.size(), name_line_);
        SetText(person_.Name, name);
    } else if (Begins(line_, "1 TITL")) {
        PlaceTitle(person_, line_, run_.TitlePlacement, report, number);
    } else if (const int k = EventSlot(line_, kEventTags)) {
        PersonEvent(k);
        return Then::HandleAtOnce;
    } else if (Begins(line_, "1 NOTE") || Begins(line_, "1 CONT")) {
        NoteLine();
    } else if (Begins(line_, "1 RFN")) {
        const std::string_view reference = Columns(line_, 7, 21);
        CheckValueFits(report, number, "reference number", line_, 7, 21, reference,
                       person_.RefNumber.size());
        SetText(person_.RefNumber, reference);
    } else if (!reference_line) {
        report.LineNotStored(LineTag(line_), number);
    }
    return Then::ReadNext;
}

// The reference line after "1 FAMI", "1 PARE" or "1 SIBL". A line without
// "@" stops the program; one without its closing "@" is reported and not
// used. False when the file ended there.
bool Paf20::ReferenceLine(std::string_view tag, Reference& reference) {
    const std::string message = "ERROR " + std::string(tag);
    if (!import_.ReadReferenceLine(line_, message)) {
        return false;
    }
    reference = ReadReference(line_);
    if (!reference.usable()) {
        import_.ReferenceError(message, line_);
    }
    return true;
}

void Paf20::FamilyLink(bool own_marriage, const Reference& reference) {
    if (reference.usable()) {
        LinkFamily(own_marriage, reference.key);
    }
}

void Paf20::NoteLine() {
    ++note_count_;
    if (note_count_ <= kNoteLines) {
        const std::string text = NoteText(line_);
        CheckValueFits(import_.report(), import_.line_number(), "note", line_, 8, 87, text,
                       kMessageLineText);
        LinkMessage(note_count_, text);
        return;
    }
    if (!run_.ExtraNotesWarned) {
        import_.Message("This version only copies 7 note lines per person.");
        console_.PrintLine("If you need to copy more, contact Quillmore.");
        run_.ExtraNotesWarned = true;
        console_.Pause(8);
    }
    import_.Message("EXTRA NOTE LINES NOT COPIED");
    import_.report().Shown(import_.line_number(), "EXTRA NOTE LINES NOT COPIED");
}

// --- Pass 2: families ---

// A family that no individual named is skipped, as in the 2.1 import. The
// copying ends with this pass: there is no third.
void Paf20::Pass2() {
    FamiliesPass(kFamilyMarker);
    import_.CopyingComplete();
}

// The rules on a line of a family after "1 CHEC" and the level-0 lines,
// which end it.
Then Paf20::FamilyRule() {
    if (Begins(line_, "1 HUSB") || Begins(line_, "1 WIFE")) {
        return Spouse(Begins(line_, "1 HUSB"));
    }
    if (Begins(line_, "1 CHIL")) {
        Read();
        if (import_.at_end()) {
            return Then::HandleAtOnce;
        }
        const Reference child = ReadReference(line_);
        if (child.usable()) {
            Children(child);
        } else {
            import_.ReferenceError("ERROR CHIL", line_);
        }
        return Then::ReadNext;
    }
    if (Begins(line_, "1 MARR")) {
        MarriageEvent();
        return Then::HandleAtOnce;
    }
    import_.report().LineNotStored(LineTag(line_), import_.line_number());
    return Then::ReadNext;
}

// "1 HUSB" or "1 WIFE": the reference on the next line, then one more line,
// which is handled at once unless it is a "2 OTHE".
Then Paf20::Spouse(bool husband) {
    Read();
    if (import_.at_end()) {
        return Then::HandleAtOnce;
    }
    const Reference reference = ReadReference(line_);
    int n = 0;
    if (reference.usable()) {
        n = import_.individuals.Find(reference.key);
        (husband ? marriage_.Husband : marriage_.Wife) = EncodePackedNumber(n);
    } else {
        import_.ReferenceError(husband ? "ERROR HUSB" : "ERROR WIFE", line_);
    }
    Read();
    if (!Begins(line_, "2 OTHE")) {
        return Then::HandleAtOnce;
    }
    OtherMarriage(n, husband);
    return Then::ReadNext;
}

// "2 OTHE": family in which spouse n is also a spouse; its number stands
// on the line itself. It goes into the spouse's first free marriage link,
// and the spouse's record is written again.
void Paf20::OtherMarriage(int n, bool husband) {
    if (n < 1) {
        return;  // the spouse is not in the file
    }
    const Reference reference = ReadReference(line_);
    if (!reference.usable()) {
        import_.ReferenceError("ERROR OTHE", line_);
        return;
    }
    std::optional<database::PersonRecord> spouse = database::ReadRecord(import_.db().persons, n);
    if (!spouse) {
        return;
    }
    database::PackedNumber* free_link = nullptr;
    for (database::PackedNumber& link : spouse->MarriageLinks) {
        if (link == database::kNoLink) {
            free_link = &link;
            break;
        }
    }
    if (free_link == nullptr) {
        const std::string message =
            "PERSON NUMBER" + console::SignedNumber(static_cast<long>(n)) +
            (husband ? "HAS OVER THE LIMIT OF 8 WIVES" : "HAS OVER THE LIMIT OF 8 HUSBANDS");
        import_.Message(message);
        import_.report().Shown(import_.line_number(), message);
        console_.Pause(4);
        return;
    }
    *free_link = EncodePackedNumber(import_.FamilyNumber(reference.key));
    import_.WritePerson(n, *spouse);
}

// The children list: the child named, then its sibling chain, each in front
// of the ones before; the chain stops at a person already on it.
void Paf20::Children(const Reference& reference) {
    int c = import_.individuals.Find(reference.key);
    marriage_.Children[0] = EncodePackedNumber(c);
    std::set<int> on_chain = {c};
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
    import.SetStoredRecords({"@INDI", std::string(kFamilyMarker)});
    import.SetNextPassMarker(std::string(kFamilyMarker));
    Paf20 paf20(import);
    paf20.Pass1();
    paf20.Pass2();
}

}  // namespace gedcom
