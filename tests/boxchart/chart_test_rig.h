// A small family database built record by record, and a whole PC with the
// chart program's run state around it, for the chart tests.
//
// Persons, marriages and places are made in memory and written as
// FAMLFILE.DT4, MARRFILE.DT4, LOCATEFL.DT4 and an empty MESSFILE.DT4 into
// the test's directory; the name index is whatever keys the test gives,
// written as ALPHFILE.DT4 entries of 10 bytes. The rig's drive C: is that
// directory. Keys come from a key script; the screen is kept as it was at
// every key read and every pause, so a dialogue can be checked step by
// step afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "boxchart/name_index.h"
#include "boxchart/swbox.h"
#include "console/console.h"
#include "database/database_files.h"
#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/packed_number.h"
#include "database/person_record.h"
#include "options/scripted_host_pc.h"
#include "platform/cp437.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/pc.h"
#include "support/run_ending.h"
#include "support/temp_dir.h"

namespace chart_test {

class Family {
public:
    // A new person; returns its number.
    int Person(std::string_view name, char sex = 'M', std::string_view born = "",
               std::string_view died = "") {
        database::PersonRecord p =
            database::BlankPersonRecord(static_cast<int>(persons.size()) + 1);
        database::SetText(p.Name, name);
        p.Sex = sex;
        database::SetText(p.EventDate(1), born);
        database::SetText(p.EventDate(3), died);
        persons.push_back(p);
        return static_cast<int>(persons.size());
    }

    // A marriage of `husband` and `wife` (0 for nobody) with `children`;
    // the marriage is linked from the next free MarriageLinks entry of
    // both. Returns its number.
    int Marriage(int husband, int wife, const std::vector<int>& children = {},
                 std::string_view date = "") {
        database::MarriageRecord m =
            database::BlankMarriageRecord(static_cast<int>(marriages.size()) + 1);
        const int number = static_cast<int>(marriages.size()) + 1;
        m.Husband = database::EncodePackedNumber(husband);
        m.Wife = database::EncodePackedNumber(wife);
        database::SetText(m.EventDate(1), date);
        for (std::size_t i = 0; i < children.size() && i < m.Children.size(); ++i)
            m.Children[i] = database::EncodePackedNumber(children[i]);
        marriages.push_back(m);
        for (int spouse : {husband, wife}) {
            if (spouse > 0)
                LinkMarriage(spouse, number);
        }
        return number;
    }

    // Links marriage `marriage` from the next free entry of `person`.
    void LinkMarriage(int person, int marriage) {
        for (database::PackedNumber& link : Of(person).MarriageLinks) {
            if (link == database::kNoLink) {
                link = database::EncodePackedNumber(marriage);
                return;
            }
        }
    }

    // A place for event slot `slot` (1-5) of a person; returns its number.
    int PersonPlace(int person, int slot, std::string_view place) {
        const int number = static_cast<int>(locations.size()) + 1;
        locations.push_back(database::NewLocationRecord(number, person, slot, place));
        Of(person).EventPlace(slot) = database::EncodePackedNumber(number);
        return number;
    }
    int MarriagePlace(int marriage, std::string_view place) {
        const int number = static_cast<int>(locations.size()) + 1;
        locations.push_back(database::NewLocationRecord(number, marriage, 6, place));
        marriages[static_cast<std::size_t>(marriage - 1)].EventPlace(1) =
            database::EncodePackedNumber(number);
        return number;
    }

    database::PersonRecord& Of(int person) { return persons[static_cast<std::size_t>(person - 1)]; }
    database::MarriageRecord& MarriageOf(int marriage) {
        return marriages[static_cast<std::size_t>(marriage - 1)];
    }

    // The four files and the index into `dir`.
    void Write(const TempDir& dir, const std::vector<std::string>& keys = {}) const {
        dir.Write("FAMLFILE.DT4", Bytes(persons));
        dir.Write("MARRFILE.DT4", Bytes(marriages));
        dir.Write("LOCATEFL.DT4", Bytes(locations));
        dir.Write("MESSFILE.DT4", "");
        std::string index;
        for (std::string key : keys) {
            key.resize(10, ' ');
            index += key;
        }
        dir.Write("ALPHFILE.DT4", index);
    }

    std::vector<database::PersonRecord> persons;
    std::vector<database::MarriageRecord> marriages;
    std::vector<database::LocationRecord> locations;

private:
    template <class Record>
    static std::string Bytes(const std::vector<Record>& records) {
        std::string bytes;
        for (const Record& r : records)
            bytes += database::ToBytes(r);
        return bytes;
    }
};

using Ending = RunEnding;

// The scripted PC of the options tests on the real host, with the chart
// program's run state: output to the screen.
class ChartRig : public ScriptedHostPc {
public:
    explicit ChartRig(const TempDir& dir)
        : ScriptedHostPc(dir.path(), platform::RealHostIo()), box(pc, con) {
        box.OutputMode = 'D';
        box.OutputVerb = "DISPLAY";
    }

    // Opens the database written into the directory and takes `keys` as
    // the name index in memory (as the start-up would from ALPHFILE.DT4).
    void Open(const std::vector<std::string>& keys = {}) {
        auto db = database::OpenDatabase(files, "");
        if (db.ok())
            box.database = std::move(db).value();
        box.name_index.Clear();
        for (const std::string& key : keys)
            box.name_index.Add(key);
    }

    Ending Run(std::string_view script, const std::function<void()>& body) {
        return TestPc::Run(script, [&](platform::Pc&) { body(); });
    }

    // The characters of a row from column `col`, `width` of them, as UTF-8.
    std::string At(int row, int col, std::size_t width) const {
        return platform::Cp437ToUtf8(
            screen.RowBytes(row).substr(static_cast<std::size_t>(col - 1), width));
    }

    boxchart::SwBox box;
};

// A screen text's row `row` (1-based) of a photo.
inline std::string PhotoRow(const std::string& photo, int row) {
    return ScreenRow(photo, row);
}

}  // namespace chart_test
