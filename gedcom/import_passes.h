// The passes over individuals and families as both import dialects run
// them. A pass scans the file for its records; each record is started from
// its first line, read line by line until a "1 CHEC" line or a level-0 line
// ends it, and then written. An event ("1 BIRT" and the like, "1 MARR") takes
// the "2 DATE" and "2 PLAC" lines after it, reads past the other lines the
// dialect lets it, and the line that ends it is handled at once.
//
// A dialect derives from `ImportPasses` and supplies what is its own: the
// markers of its records, the rules for the lines of an individual and of a
// family, a new record's first values, and how it takes a date and a place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "database/fixed_text.h"
#include "database/marriage_record.h"
#include "database/packed_number.h"
#include "database/person_record.h"
#include "gedcom/import_line.h"
#include "gedcom/import_record_start.h"
#include "gedcom/import_run.h"
#include "gedcom/import_values.h"
#include "platform/short_find.h"

namespace gedcom {

// What a rule leaves for the line after it: the next line is read, or the
// current one (the line that ended an event, say) is handled at once.
enum class Then {
    ReadNext,
    HandleAtOnce,
};

// The tags of the four events of a person, in the order of their slots:
// birth, christening, death and burial.
using EventTags = std::array<std::string_view, 4>;

// True when every tag is a level digit, a blank and at least one letter
// more, as an event's tag is: the slot of a line is looked for by that
// letter first.
constexpr bool TagsHaveLetters(const EventTags& tags) {
    for (std::string_view tag : tags) {
        if (tag.size() < 3) {
            return false;
        }
    }
    return true;
}

// The event slot, 1 to 4, of a line that begins with one of `tags`; 0 for
// any other line. The tags must have letters (`TagsHaveLetters`).
int EventSlot(std::string_view line, const EventTags& tags);

class ImportPasses {
public:
    ImportPasses(const ImportPasses&) = delete;
    ImportPasses& operator=(const ImportPasses&) = delete;

protected:
    // `doubled_at_signs_from`: the index in a line from which the dialect
    // writes each at sign of a value twice; npos for a dialect that does not.
    ImportPasses(ImportRun& import, ReferenceForm form,
                 std::size_t doubled_at_signs_from = std::string_view::npos);
    ~ImportPasses() = default;

    // The pass over the individuals: `heading`, then each individual, a
    // level-0 line with `marker`, until the trailer. The trailer of
    // `other` ends the program with the message that asks for that dialect.
    void IndividualsPass(std::string_view heading, std::string_view marker, OtherDialect other);
    // The pass over the families: a pause, its heading, the file read again
    // from its start, and each family, a level-0 line with `marker`, until
    // the trailer; then every marriage number handed out gets its record.
    void FamiliesPass(std::string_view marker);

    // --- what the dialect supplies ---

    // The person just started, before its lines are read.
    virtual void OnNewPerson() {}
    // The marriage just started, before its lines are read.
    virtual void OnNewMarriage() {}
    // The dialect's rules for the current line of an individual, which is
    // neither "1 CHEC" nor of level 0.
    virtual Then IndividualRule() = 0;
    // The same for a line of a family.
    virtual Then FamilyRule() = 0;
    // The value of a "2 DATE" line as `EventDate` holds it.
    virtual std::string DateText(std::string_view line) const = 0;
    // The place text of a "2 PLAC" line as it is stored.
    // It is made in `text`, whose room is kept from place to place.
    virtual void PlaceText(std::string_view line, std::string& text) const = 0;
    // The value of a line the import stores (a name, a date, a place, a
    // note line...) read as the dialect writes its texts, before its
    // columns are taken: a dialect that writes each at sign of a text
    // twice has every "@@" from the value's index on read as one "@". A line
    // that changes so is changed in a copy of its own, which `line` then
    // shows until the next read.
    void ReadValueText(std::string_view& line) {
        if (doubled_at_signs_from_ != std::string_view::npos &&
            platform::FindPair(line, '@', '@', doubled_at_signs_from_) != std::string_view::npos) {
            edited_.assign(line);
            SingleAtSigns(edited_, doubled_at_signs_from_);
            line = edited_;
        }
    }
    // A line inside an event that is neither "2 DATE" nor "2 PLAC": true
    // when the event reads past it, false when it ends the event (and is
    // handled at once). By default every such line ends the event.
    virtual bool ReadsPastInEvent(std::string_view /*line*/) const { return false; }

    // --- for the dialect's rules ---

    void Read() { import_.ReadLine(line_); }

    // The event of the person in slot 1 to 4, and the marriage's own event:
    // the lines after the event line up to the one that ends it, which is
    // then to be handled at once.
    void PersonEvent(int slot);
    void MarriageEvent();

    // The family `key` as the person's next marriage, or as its parents;
    // the family gets its marriage number here if it has none.
    void LinkFamily(bool own_marriage, std::string_view key);

    // A new `MessageLine` of the person with `text`, linked from its
    // `MessageLinks` entry `slot` (1 to 8).
    void LinkMessage(int slot, std::string_view text);

    ImportRun& import_;
    console::Console& console_;
    ConversionRun& run_;
    const ReferenceForm form_;
    const std::size_t doubled_at_signs_from_;
    // The current line, as the reader shows it until the next read.
    std::string_view line_;

    // The individual being read.
    int person_number_ = 0;
    database::PersonRecord person_{};
    int marriage_slot_ = 1;
    int note_count_ = 0;

    // The family being read.
    int marriage_number_ = 0;
    database::MarriageRecord marriage_{};

private:
    // The current line when its value was changed as the dialect reads it.
    std::string edited_;
    // The place text of the current event.
    std::string place_text_;
    // An individual or a family, from its first line: true when it was
    // written and the level-0 line that ended it is to be examined at once;
    // false when the first line was refused.
    bool Individual();
    bool Family();
    // The lines of an event into `date` and `place`; the place is written
    // for `owner` with `DateSlot` digit `slot`.
    void Event(database::FixedText<15>& date, database::PackedNumber& place, int owner, int slot);
};

}  // namespace gedcom
