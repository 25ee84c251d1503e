// Running the import in a test, and reading the database it leaves.
//
// `RunImport` does what the set-up does before the hand-over (the database
// files opened under the data path, the GEDCOM file opened, the next free
// numbers taken, the answers filled in) and then calls `ImportGedcom`.
// `ReadDatabase` reads the four files and the index back with the database
// layer, and `SoundnessProblems` lists everything in them that a reader
// could trip over: a record of the wrong length or without its end, a
// number that is not its own, a link outside its file, an owner that does
// not exist, an index that is not one key per person.
//
// The import tests take these names with `using namespace import_test;`.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "database/database_files.h"
#include "database/name_key.h"
#include "database/person_text_file.h"
#include "gedcom/converter.h"
#include "gedcom/gedcom_test_rig.h"
#include "gedcom/import_gedcom.h"

namespace import_test {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::FixtureDatabase;
using gedcom_test::Padded;

// The bytes of a file of the test data, by its path below the data folder
// ("gedcom/royal92.ged"); empty when there is none.
inline std::string TestDataFile(const std::string& path) {
    std::ifstream in(SW_TEST_DATA_DIR "/" + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ImportAnswers {
    std::string gedcom_file = "IN.GED";
    std::string data_path;
    std::string message_dir;
    gedcom::GedcomDialect dialect = gedcom::GedcomDialect::Paf21;
    int date_format = 0;
    int title_placement = 1;
};

inline Ending RunImport(ConverterRig& rig, const ImportAnswers& answers = {}) {
    return rig.Run("", [&](platform::Pc& pc) {
        console::Console console(pc);
        gedcom::Converter converter(console);
        gedcom::ConversionRun& run = converter.run;
        run.Direction = gedcom::ConversionDirection::Import;
        run.DataPath = answers.data_path;
        run.GedcomFileName = answers.gedcom_file;
        run.MessageFileDir = answers.message_dir;
        run.Dialect = answers.dialect;
        run.DateFormat = answers.date_format;
        run.TitlePlacement = answers.title_placement;
        auto database = database::OpenDatabase(pc.files(), answers.data_path);
        ASSERT_TRUE(database.ok()) << database.error().detail;
        converter.database = std::move(database).value();
        auto gedcom = pc.files().OpenText(answers.gedcom_file);
        ASSERT_TRUE(gedcom.ok()) << answers.gedcom_file;
        converter.gedcom_in = std::move(gedcom).value();
        run.NextPerson = database::RecordCount(converter.database.persons) + 1;
        run.NextMarriage = database::RecordCount(converter.database.marriages) + 1;
        run.NextMessage = database::RecordCount(converter.database.messages) + 1;
        run.NextLocation = database::RecordCount(converter.database.locations) + 1;
        gedcom::ImportGedcom(converter);
    });
}

// The files of a database, read back whole.
struct DatabaseContents {
    std::string person_bytes, marriage_bytes, message_bytes, location_bytes, index_bytes;
    std::vector<database::PersonRecord> persons;
    std::vector<database::MarriageRecord> marriages;
    std::vector<database::MessageLine> messages;
    std::vector<database::LocationRecord> locations;

    const database::PersonRecord& person(int n) const {
        return persons.at(static_cast<std::size_t>(n - 1));
    }
    const database::MarriageRecord& marriage(int m) const {
        return marriages.at(static_cast<std::size_t>(m - 1));
    }
    const database::MessageLine& message(int n) const {
        return messages.at(static_cast<std::size_t>(n - 1));
    }
    const database::LocationRecord& location(int n) const {
        return locations.at(static_cast<std::size_t>(n - 1));
    }
    // The place a link points to, without trailing blanks; "" for none.
    std::string Place(const database::PackedNumber& link) const {
        const std::optional<int> n = database::UsableLink(link);
        if (!n || *n > static_cast<int>(locations.size())) {
            return "";
        }
        return std::string(database::TrimRight(database::View(location(*n).Place)));
    }
};

// Reads the database in `dir` (under `sub`, when given) with the database
// layer, through a file system whose drive C: is `dir`.
inline DatabaseContents ReadDatabase(const TempDir& dir, const std::string& sub = "") {
    const std::string prefix = sub.empty() ? "" : sub + "/";
    DatabaseContents db;
    db.person_bytes = dir.Exists(prefix + "FAMLFILE.DT4") ? dir.Read(prefix + "FAMLFILE.DT4") : "";
    db.marriage_bytes =
        dir.Exists(prefix + "MARRFILE.DT4") ? dir.Read(prefix + "MARRFILE.DT4") : "";
    db.message_bytes = dir.Exists(prefix + "MESSFILE.DT4") ? dir.Read(prefix + "MESSFILE.DT4") : "";
    db.location_bytes =
        dir.Exists(prefix + "LOCATEFL.DT4") ? dir.Read(prefix + "LOCATEFL.DT4") : "";
    db.index_bytes = dir.Exists(prefix + "ALPHFILE.DT4") ? dir.Read(prefix + "ALPHFILE.DT4") : "";
    platform::HostSettings settings = platform::HostSettings::Defaults(dir.path());
    platform::DosFileSystem files(settings, platform::RealHostIo());
    auto opened = database::OpenDatabase(files, sub.empty() ? "" : sub + "\\");
    if (!opened) {
        return db;
    }
    database::Database& d = opened.value();
    for (int n = 1; n <= database::RecordCount(d.persons); ++n) {
        db.persons.push_back(database::ReadRecord(d.persons, n).value());
    }
    for (int n = 1; n <= database::RecordCount(d.marriages); ++n) {
        db.marriages.push_back(database::ReadRecord(d.marriages, n).value());
    }
    for (int n = 1; n <= database::RecordCount(d.messages); ++n) {
        db.messages.push_back(database::ReadRecord(d.messages, n).value());
    }
    for (int n = 1; n <= database::RecordCount(d.locations); ++n) {
        db.locations.push_back(database::ReadRecord(d.locations, n).value());
    }
    return db;
}

namespace detail {

template <class Record>
void CheckRecords(const std::string& file, const std::string& bytes,
                  std::vector<std::string>& problems) {
    if (bytes.size() % Record::kLength != 0) {
        problems.push_back(file + " is " + std::to_string(bytes.size()) +
                           " bytes, not whole records");
    }
    for (std::size_t at = 0; at + Record::kLength <= bytes.size(); at += Record::kLength) {
        const int n = static_cast<int>(at / Record::kLength) + 1;
        if (bytes.substr(at + Record::kLength - 3, 3) != "*\r\n") {
            problems.push_back(file + " record " + std::to_string(n) + " does not end with *");
        }
        if (bytes.substr(at, 5) != std::string(database::View(database::FormatNumberText(n)))) {
            problems.push_back(file + " record " + std::to_string(n) + " has the number \"" +
                               bytes.substr(at, 5) + "\"");
        }
    }
}

inline void CheckLink(const database::PackedNumber& link, int count, const std::string& what,
                      std::vector<std::string>& problems) {
    if (link == database::kNoLink) {
        return;
    }
    const int n = database::DecodePackedNumber(link);
    if (n < 1 || n > count) {
        problems.push_back(what + " links to " + std::to_string(n) + " of " +
                           std::to_string(count));
    }
}

inline void CheckOwner(const database::NumberText& owner, int count, const std::string& what,
                       std::vector<std::string>& problems) {
    const std::string text(database::TrimRight(database::View(owner)));
    const int n = text.empty() || text.find_first_not_of("0123456789") != std::string::npos
                      ? 0
                      : std::stoi(text);
    if (n < 1 || n > count) {
        problems.push_back(what + " has the owner \"" + text + "\"");
    }
}

}  // namespace detail

// Every problem of the database in `db`; `text_files` are the person text
// files that exist (by their names as written after "$$").
inline std::vector<std::string> SoundnessProblems(const DatabaseContents& db, const TempDir& dir) {
    std::vector<std::string> problems;
    detail::CheckRecords<database::PersonRecord>("FAMLFILE.DT4", db.person_bytes, problems);
    detail::CheckRecords<database::MarriageRecord>("MARRFILE.DT4", db.marriage_bytes, problems);
    detail::CheckRecords<database::MessageLine>("MESSFILE.DT4", db.message_bytes, problems);
    detail::CheckRecords<database::LocationRecord>("LOCATEFL.DT4", db.location_bytes, problems);
    const int persons = static_cast<int>(db.persons.size());
    const int marriages = static_cast<int>(db.marriages.size());
    const int messages = static_cast<int>(db.messages.size());
    const int locations = static_cast<int>(db.locations.size());
    for (int n = 1; n <= persons; ++n) {
        const database::PersonRecord& p = db.person(n);
        const std::string what = "person " + std::to_string(n);
        for (int k = 1; k <= 5; ++k) {
            detail::CheckLink(p.EventPlace(k), locations, what + " place", problems);
        }
        detail::CheckLink(p.ParentsLink, marriages, what + " parents", problems);
        for (const auto& link : p.MarriageLinks) {
            detail::CheckLink(link, marriages, what + " marriage", problems);
        }
        for (const auto& link : p.MessageLinks) {
            detail::CheckLink(link, messages, what + " message", problems);
        }
    }
    for (int m = 1; m <= marriages; ++m) {
        const database::MarriageRecord& r = db.marriage(m);
        const std::string what = "marriage " + std::to_string(m);
        detail::CheckLink(r.Husband, persons, what + " husband", problems);
        detail::CheckLink(r.Wife, persons, what + " wife", problems);
        detail::CheckLink(r.EventPlace(1), locations, what + " place", problems);
        detail::CheckLink(r.EventPlace(2), locations, what + " place 2", problems);
        for (const auto& link : r.Children) {
            detail::CheckLink(link, persons, what + " child", problems);
        }
    }
    for (int n = 1; n <= messages; ++n) {
        const database::MessageLine& line = db.message(n);
        detail::CheckOwner(line.Owner, persons, "message " + std::to_string(n), problems);
        if (const std::optional<std::string> name = database::PersonTextFileName(line)) {
            platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                          platform::RealHostIo());
            if (!files.Exists(*name)) {
                problems.push_back("message " + std::to_string(n) + " names a missing file " +
                                   *name);
            }
        }
    }
    for (int n = 1; n <= locations; ++n) {
        const database::LocationRecord& l = db.location(n);
        const char slot = l.DateSlot[0];
        const int owners = slot == '6' || slot == '7' ? marriages : persons;
        detail::CheckOwner(l.Owner, owners, "location " + std::to_string(n), problems);
    }
    if (db.index_bytes.size() != static_cast<std::size_t>(persons) * database::kNameKeyLength) {
        problems.push_back("the index has " + std::to_string(db.index_bytes.size()) +
                           " bytes for " + std::to_string(persons) + " persons");
    } else {
        for (int n = 1; n <= persons; ++n) {
            const std::string key(database::View(database::BuildNameKey(db.person(n).Name)));
            if (db.index_bytes.substr(static_cast<std::size_t>(n - 1) * 10, 10) != key) {
                problems.push_back("index entry " + std::to_string(n) + " is not its key");
            }
        }
    }
    return problems;
}

// Text of a fixed field without trailing blanks.
template <std::size_t N>
std::string Text(const database::FixedText<N>& field) {
    return std::string(database::TrimRight(database::View(field)));
}

inline int Link(const database::PackedNumber& link) {
    return database::UsableLink(link).value_or(0);
}

// The GEDCOM text of `lines`, each ending in CR LF.
// ASCII text as UTF-16 little-endian: each byte followed by a zero byte.
inline std::string Utf16Le(std::string_view text) {
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

inline std::string Gedcom(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

}  // namespace import_test
