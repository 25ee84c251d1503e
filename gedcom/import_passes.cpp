#include "gedcom/import_passes.h"

#include <tuple>

#include "database/location_record.h"

namespace gedcom {

namespace {

// `DateSlot` digit of the marriage's own event.
constexpr int kMarriageSlot = 6;

}  // namespace

int EventSlot(std::string_view line, const EventTags& tags) {
    // The lines asked about mostly have the level and blank of the tags and
    // differ from all of them but one in the letter after: that letter is
    // looked at before the whole start of the line.
    if (line.size() < 3) {
        return 0;
    }
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (line[2] == tags[k][2] && Begins(line, tags[k])) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

ImportPasses::ImportPasses(ImportRun& import, ReferenceForm form, std::size_t doubled_at_signs_from)
    : import_(import),
      console_(import.console()),
      run_(import.run()),
      form_(form),
      doubled_at_signs_from_(doubled_at_signs_from) {}

// --- individuals ---

void ImportPasses::IndividualsPass(std::string_view heading, std::string_view marker,
                                   OtherDialect other) {
    import_.PassHeading(heading);
    // The scan starts from an empty line. The level-0 line that ended an
    // individual is examined at once, so that it can start the next one.
    line_ = std::string_view();
    bool examine = false;
    while (NextRecord(import_, line_, examine, marker, other)) {
        examine = Individual() && IsLevelZero(line_);
    }
}

bool ImportPasses::Individual() {
    person_number_ = StartIndividual(import_, line_, form_);
    if (person_number_ == 0) {
        return false;
    }
    person_ = database::BlankPersonRecord(person_number_);
    marriage_slot_ = 1;
    note_count_ = 0;
    OnNewPerson();
    // Before each read, the trailer or a "1 CHEC" line ends the individual;
    // a line handled at once is not read again.
    Then then = Then::ReadNext;
    for (;;) {
        if (then == Then::ReadNext) {
            if (Begins(line_, import_.trailer()) || Begins(line_, "1 CHEC")) {
                break;
            }
            Read();
        }
        if (Begins(line_, "1 CHEC") || IsLevelZero(line_)) {
            break;
        }
        then = IndividualRule();
    }
    import_.WritePerson(person_number_, person_);
    return true;
}

// --- families ---

void ImportPasses::FamiliesPass(std::string_view marker) {
    console_.Pause(2);
    import_.PassHeading("WRITING NEW MARRIAGE FILE");
    import_.Reopen();
    // The scan starts from a line of six blanks; the level-0 line that ended
    // a family is examined at once.
    line_ = "      ";
    bool examine = false;
    while (NextRecord(import_, line_, examine, marker)) {
        examine = Family();
    }
    import_.CompleteMarriageFile();
}

bool ImportPasses::Family() {
    marriage_number_ = StartFamily(import_, line_, form_);
    if (marriage_number_ == 0) {
        return false;
    }
    marriage_ = database::BlankMarriageRecord(0);
    marriage_.Number = database::FormatNumberText(marriage_number_);
    OnNewMarriage();
    Read();
    for (;;) {
        if (Begins(line_, "1 CHEC") || IsLevelZero(line_)) {
            import_.WriteMarriage(marriage_number_, marriage_);
            return true;
        }
        if (FamilyRule() == Then::ReadNext) {
            Read();
        }
    }
}

// --- the rules' shared parts ---

void ImportPasses::PersonEvent(int slot) {
    Event(person_.EventDate(slot), person_.EventPlace(slot), person_number_, slot);
}

void ImportPasses::MarriageEvent() {
    Event(marriage_.EventDate(1), marriage_.EventPlace(1), marriage_number_, kMarriageSlot);
}

void ImportPasses::Event(database::FixedText<15>& date, database::PackedNumber& place, int owner,
                         int slot) {
    for (;;) {
        Read();
        if (Begins(line_, "2 DATE")) {
            ReadValueText(line_);
            const std::string text = DateText(line_);
            CheckValueFits(import_.report(), import_.line_number(), "date", line_, 8,
                           std::string_view::npos, text, date.size());
            database::SetText(date, text);
        } else if (Begins(line_, "2 PLAC")) {
            ReadValueText(line_);
            std::string& text = place_text_;
            PlaceText(line_, text);
            CheckValueFits(import_.report(), import_.line_number(), "place", line_, 8, 57, text,
                           std::tuple_size_v<decltype(database::LocationRecord::Place)>);
            place = import_.WriteLocation(owner, slot, text);
        } else if (ReadsPastInEvent(line_)) {
            import_.report().LineNotStored(LineTag(line_), import_.line_number());
        } else {
            return;
        }
    }
}

void ImportPasses::LinkFamily(bool own_marriage, std::string_view key) {
    const int m = import_.FamilyNumber(key);
    if (own_marriage) {
        import_.AddMarriageLink(person_, marriage_slot_, m);
    } else {
        person_.ParentsLink = database::EncodePackedNumber(m);
    }
}

void ImportPasses::LinkMessage(int slot, std::string_view text) {
    person_.MessageLinks[static_cast<std::size_t>(slot - 1)] =
        import_.WriteMessage(person_number_, text);
}

}  // namespace gedcom
