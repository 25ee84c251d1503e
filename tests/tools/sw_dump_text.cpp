// Prints the texts of a database in a host directory as they are stored
// (code page 437 bytes, blanks kept), for the scripts that compare them with
// what other genealogy programs make of an export.
//
//   sw_dump_text DIR
//
// One line per person an export writes (the "*Unknown" partners the import
// adds are left out), fields separated by tabs:
//   P  given  surname  suffix  then a date and a place for each of the five
//                              person events
// and one per marriage:
//   M  husband's name  wife's name  then a date and a place for each of the
//                                   two marriage events
// A name is its given names, surname and suffix as the surname split finds
// them, each between tabs; a missing partner is three empty fields.
// Status 0 written, 1 failed, 2 bad usage.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "database/database_files.h"
#include "database/fixed_text.h"
#include "database/packed_number.h"
#include "database/person_markers.h"
#include "gedcom/export_gedcom.h"
#include "gedcom/split_name.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"

namespace {

std::string NameFields(const database::PersonRecord& person) {
    const gedcom::NameParts parts = gedcom::SplitName(database::View(person.Name));
    return parts.given + "\t" + parts.surname + "\t" + parts.suffix;
}

std::string PlaceField(const database::Database& db, const database::PackedNumber& link) {
    const std::optional<int> n = database::UsableLink(link);
    if (!n) {
        return "";
    }
    const auto location = database::ReadRecord(db.locations, *n);
    return location ? std::string(database::View(location->Place)) : "";
}

std::string EventFields(const database::Database& db, const auto& record, int events) {
    std::string text;
    for (int k = 1; k <= events; ++k) {
        text += "\t" + std::string(database::View(record.EventDate(k))) + "\t" +
                PlaceField(db, record.EventPlace(k));
    }
    return text;
}

// The name of the partner `link` points at, or empty fields when there is
// none the export writes.
std::string PartnerFields(const database::Database& db, const database::PackedNumber& link) {
    if (const std::optional<int> n = database::UsableLink(link)) {
        if (const auto person = database::ReadRecord(db.persons, *n); person && gedcom::IsValidPerson(*person)) {
            return NameFields(*person);
        }
    }
    return "\t\t";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sw_dump_text DIR\n";
        return 2;
    }
    platform::DosFileSystem files(platform::HostSettings::Defaults(argv[1]),
                                  platform::RealHostIo());
    auto db = database::OpenDatabase(files, "", database::FileAccess::ReadOnly);
    if (!db) {
        std::cerr << "cannot open the database: " << db.error().detail << "\n";
        return 1;
    }
    const int persons = database::RecordCount(db->persons);
    for (int n = 1; n <= persons; ++n) {
        const auto person = database::ReadRecord(db->persons, n);
        if (person && gedcom::IsValidPerson(*person)) {
            std::cout << "P\t" << NameFields(*person) << EventFields(*db, *person, 5) << "\n";
        }
    }
    const int marriages = database::RecordCount(db->marriages);
    for (int m = 1; m <= marriages; ++m) {
        if (const auto marriage = database::ReadRecord(db->marriages, m)) {
            std::cout << "M\t" << PartnerFields(*db, marriage->Husband) << "\t"
                      << PartnerFields(*db, marriage->Wife) << EventFields(*db, *marriage, 2)
                      << "\n";
        }
    }
    return std::cout.good() ? 0 : 1;
}
