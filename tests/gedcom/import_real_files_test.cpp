// The import on GEDCOM files that other people and other programs wrote:
// each real file into an empty database, a real file appended to a
// database that already holds people, and a database imported, exported and
// imported again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_markers.h"
#include "database/person_record.h"
#include "database/person_text_file.h"
#include "gedcom/converter_program.h"
#include "gedcom/export_gedcom.h"
#include "import_test_rig.h"

namespace gedcom {
namespace {

using database::EncodePackedNumber;
using namespace import_test;

const std::string kRealFiles = SW_TEST_DATA_DIR "/gedcom";

// The lines of a file, split at CR LF, LF and lone CR.
std::vector<std::string> HostLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += bytes[i];
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Level-0 records of the file whose type follows the reference: "INDI" or
// "FAM" (GEDCOM 5.5 writes "0 @I1@ INDI").
int RecordsOfType(const std::string& bytes, const std::string& type) {
    int count = 0;
    for (const std::string& line : HostLines(bytes)) {
        const std::size_t close = line.find("@ ", 3);
        if (line.rfind("0 @", 0) == 0 && close != std::string::npos &&
            line.substr(close + 2) == type) {
            ++count;
        }
    }
    return count;
}

int Placeholders(const DatabaseContents& db) {
    return static_cast<int>(std::count_if(db.persons.begin(), db.persons.end(), [](const auto& p) {
        return Text(p.Name) == database::kUnknownPersonName;
    }));
}

std::vector<std::string> RealFileNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kRealFiles)) {
        if (entry.path().extension() == ".ged") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

const char* const kRebuildEnd =
    "All done!\n"
    "\n"
    "It would be a good idea to run KINUTIL menu item Q to be sure the file\n"
    "structure is ok.\n";

// --- every real file into an empty database ---------------------------------

TEST(ImportRealFiles, EachFileEndsNormallyAndLeavesASoundDatabase) {
    const std::vector<std::string> names = RealFileNames();
    ASSERT_GE(names.size(), 9u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = TestDataFile("gedcom/" + std::string(name));
        TempDir dir;
        dir.MakeDir("MSG");
        dir.Write("IN.GED", bytes);
        ConverterRig rig(dir.path());
        ImportAnswers answers;
        answers.message_dir = "MSG\\";
        answers.title_placement = 2;
        ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
        const std::string transcript = rig.Transcript();
        // The rebuild's last line, then the report's name and its counts,
        // each on a line of its own that begins with two blanks.
        const std::string end = std::string(kRebuildEnd) + "\nReport of the import: IN.LOG\n";
        const std::size_t at = transcript.find(end);
        ASSERT_NE(at, std::string::npos)
            << transcript.substr(transcript.size() > 2000 ? transcript.size() - 2000 : 0);
        std::istringstream counts(transcript.substr(at + end.size()));
        int count_lines = 0;
        for (std::string line; std::getline(counts, line); ++count_lines) {
            EXPECT_EQ(line.substr(0, 2), "  ") << line;
        }
        EXPECT_GE(count_lines, 1);
        EXPECT_EQ(transcript.find("ERROR"), std::string::npos);
        EXPECT_EQ(transcript.find("its end is read as the last line"), std::string::npos);

        const DatabaseContents db = ReadDatabase(dir);
        EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
        // One person per individual record, whatever its references look
        // like ("@PERSON1@", "@I02@"), plus the placeholders of pass 3; one
        // marriage per family record (every family of these files is named
        // by one of its members).
        const int individuals = RecordsOfType(bytes, "INDI");
        EXPECT_GT(individuals, 0);
        EXPECT_EQ(static_cast<int>(db.persons.size()) - Placeholders(db), individuals);
        EXPECT_EQ(static_cast<int>(db.marriages.size()), RecordsOfType(bytes, "FAM"));
        // Every marriage has both spouses after pass 3.
        for (const database::MarriageRecord& m : db.marriages) {
            EXPECT_GT(Link(m.Husband), 0) << Text(m.Number);
            EXPECT_GT(Link(m.Wife), 0) << Text(m.Number);
        }
    }
}

// --- a real file appended to a database that holds people ---------------------

// Where the records of an import into an empty database land when the same
// file is appended to a database of `persons` persons (and so on): the
// file's own persons follow the old ones; the placeholders follow after the
// `old_placeholders` that pass 3 gives the old marriages first.
struct Shift {
    int persons, marriages, messages, locations;
    int file_persons;      // persons of the file itself, before its placeholders
    int old_placeholders;  // placeholders pass 3 adds for old marriages

    int Person(int n) const {
        return n == 0 ? 0 : persons + n + (n > file_persons ? old_placeholders : 0);
    }
    int Marriage(int m) const { return m == 0 ? 0 : marriages + m; }
    int Message(int n) const { return n == 0 ? 0 : messages + n; }
    int Location(int n) const { return n == 0 ? 0 : locations + n; }
};

database::PackedNumber Moved(const database::PackedNumber& link, int (Shift::*by)(int) const,
                             const Shift& shift) {
    return EncodePackedNumber((shift.*by)(Link(link)));
}

TEST(ImportRealFiles, AnImportAppendedKeepsTheOldRecordsAndNumbersTheNewOnesAfterThem) {
    const std::string file = TestDataFile("gedcom/kennedy.ged");
    ImportAnswers answers;
    answers.message_dir = "MSG\\";
    answers.title_placement = 3;

    // The file alone, into an empty database.
    TempDir alone;
    alone.MakeDir("MSG");
    alone.Write("IN.GED", file);
    {
        ConverterRig rig(alone.path());
        ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
    }
    const DatabaseContents fresh = ReadDatabase(alone);

    // The same file appended to a database of four persons, a complete
    // marriage and one without a wife, a place and two message lines, one
    // of them naming a person text file.
    TempDir dir;
    dir.MakeDir("MSG");
    FixtureDatabase old;
    const int husband = old.AddPerson("Old Husband", 'M');
    const int wife = old.AddPerson("Old Wife", 'F');
    const int widower = old.AddPerson("Old Widower", 'M');
    const int child = old.AddPerson("Old Child", 'F');
    const int m1 = old.AddMarriage(husband, wife);
    old.AddMarriage(widower, 0);
    old.AddChild(m1, child);
    old.AddPlace(husband, 1, "Old Town, Old County");
    old.AddMessage(wife, "an old note");
    old.AddMessage(wife, "$$MSG\\F1N2.TXT");
    old.Write(dir);
    dir.Write("MSG/F1N2.TXT", "old text file\r\n");
    dir.Write("ALPHFILE.DT4", "SOME OLD KEYS THAT THE REBUILD REPLACES    ");
    dir.Write("IN.GED", file);
    const DatabaseContents before = ReadDatabase(dir);
    std::string transcript;
    {
        ConverterRig rig(dir.path());
        ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
        transcript = rig.Transcript();
    }
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});

    // The old records, byte for byte, but for the wife that pass 3 gives the
    // old marriage without one, as the first of its placeholders.
    const Shift shift{4, 2, 2, 1, static_cast<int>(fresh.persons.size()) - Placeholders(fresh), 1};
    const int new_wife = shift.persons + shift.file_persons + 1;
    EXPECT_NE(transcript.find("\nAdding person number" + console::SignedNumber(static_cast<long>(new_wife)) +
                              "as a wife\n"),
              std::string::npos);
    ASSERT_EQ(db.persons.size(), 4 + fresh.persons.size() + 1);
    ASSERT_EQ(db.marriages.size(), 2 + fresh.marriages.size());
    ASSERT_EQ(db.messages.size(), 2 + fresh.messages.size());
    ASSERT_EQ(db.locations.size(), 1 + fresh.locations.size());
    EXPECT_EQ(db.person_bytes.substr(0, before.person_bytes.size()), before.person_bytes);
    EXPECT_EQ(database::ToBytes(db.marriage(1)), database::ToBytes(before.marriage(1)));
    database::MarriageRecord completed = before.marriage(2);
    completed.Wife = EncodePackedNumber(new_wife);
    EXPECT_EQ(database::ToBytes(db.marriage(2)), database::ToBytes(completed));
    database::PersonRecord placeholder = database::BlankPersonRecord(new_wife);
    database::SetText(placeholder.Name, "*Unknown");
    placeholder.Sex = 'F';
    placeholder.MarriageLinks[0] = EncodePackedNumber(2);
    EXPECT_EQ(database::ToBytes(db.person(new_wife)), database::ToBytes(placeholder));
    EXPECT_EQ(db.message_bytes.substr(0, before.message_bytes.size()), before.message_bytes);
    EXPECT_EQ(db.location_bytes.substr(0, before.location_bytes.size()), before.location_bytes);
    EXPECT_EQ(dir.Read("MSG/F1N2.TXT"), "old text file\r\n");
    EXPECT_EQ(db.index_bytes.substr(0, 10), "HUSBAOLD H");

    // The new records are those of the file alone, moved by the old counts.
    for (int n = 1; n <= static_cast<int>(fresh.persons.size()); ++n) {
        database::PersonRecord expected = fresh.person(n);
        const int moved = shift.Person(n);
        expected.Number = database::FormatNumberText(moved);
        for (int k = 1; k <= 5; ++k) {
            expected.EventPlace(k) = Moved(expected.EventPlace(k), &Shift::Location, shift);
        }
        expected.ParentsLink = Moved(expected.ParentsLink, &Shift::Marriage, shift);
        for (auto& link : expected.MarriageLinks) {
            link = Moved(link, &Shift::Marriage, shift);
        }
        for (auto& link : expected.MessageLinks) {
            link = Moved(link, &Shift::Message, shift);
        }
        EXPECT_EQ(database::ToBytes(db.person(moved)), database::ToBytes(expected)) << n;
    }
    for (int m = 1; m <= static_cast<int>(fresh.marriages.size()); ++m) {
        database::MarriageRecord expected = fresh.marriage(m);
        expected.Number = database::FormatNumberText(shift.Marriage(m));
        expected.Husband = Moved(expected.Husband, &Shift::Person, shift);
        expected.Wife = Moved(expected.Wife, &Shift::Person, shift);
        for (int k = 1; k <= 2; ++k) {
            expected.EventPlace(k) = Moved(expected.EventPlace(k), &Shift::Location, shift);
        }
        for (auto& link : expected.Children) {
            link = Moved(link, &Shift::Person, shift);
        }
        EXPECT_EQ(database::ToBytes(db.marriage(shift.Marriage(m))), database::ToBytes(expected))
            << m;
    }
    int text_files = 0;
    for (int n = 1; n <= static_cast<int>(fresh.messages.size()); ++n) {
        const database::MessageLine& was = fresh.message(n);
        const int owner = std::stoi(Text(was.Owner));
        std::string text = Text(was.Text);
        if (const std::optional<std::string> name = database::PersonTextFileName(was)) {
            // The text file is named by the owner's new number; it holds the
            // same lines.
            const std::string kind = name->substr(4, 3);  // "F1N" or "F2N"
            text = "$$MSG\\" + kind + std::to_string(shift.Person(owner)) + ".TXT";
            EXPECT_EQ(dir.Read("MSG/" + text.substr(6)), alone.Read("MSG/" + name->substr(4)));
            ++text_files;
        }
        EXPECT_EQ(database::ToBytes(db.message(shift.Message(n))),
                  database::ToBytes(
                      database::NewMessageLine(shift.Message(n), shift.Person(owner), text)))
            << n;
    }
    for (int n = 1; n <= static_cast<int>(fresh.locations.size()); ++n) {
        const database::LocationRecord& was = fresh.location(n);
        const int owner = std::stoi(Text(was.Owner));
        const int slot = was.DateSlot[0] - '0';
        const int moved_owner =
            slot >= database::kFirstMarriageSlot ? shift.Marriage(owner) : shift.Person(owner);
        EXPECT_EQ(database::ToBytes(db.location(shift.Location(n))),
                  database::ToBytes(database::NewLocationRecord(shift.Location(n), moved_owner,
                                                                slot, Text(was.Place))))
            << n;
    }
    // The file has long notes, so the moved text files were compared.
    EXPECT_GT(text_files, 0);
}

// --- import, export, import again ---------------------------------------------

// A database described by content, not by record number: the persons that
// the export writes (valid persons, in record order) with their fields,
// notes and families, and the couples with their children. A family is
// named by its husband, wife and children (each as the person's place among
// the valid persons, "?" for a placeholder), its date and its place.
struct Described {
    struct Person {
        std::string name, sex, ref, occupation, parents;
        std::vector<std::string> dates, places, notes, marriages;
    };
    std::vector<Person> persons;
    std::vector<std::string> families;  // sorted
};

// What the dialect cannot carry, and so is not compared:
// - Places: the blank that each import adds after a comma. "Boston,Suffolk"
//   is stored "Boston, Suffolk" by the first import and "Boston,  Suffolk"
//   by the second. Blanks after commas are left out of the comparison.
// - Places whose first part is empty (", , , Ireland"): the first import
//   removes the leading comma and keeps the blank behind it; the export
//   writes that blank, and the second import, which trims the value first,
//   removes the next comma. Blanks and commas in front are not compared.
// - Names: "_" stands both for a missing part of a name ("_____", five of
//   them) and, in the export, for the joints of the fourth and later given
//   names ("A B C D" is written "A_B C D"). Where the two meet, or where the
//   40-character field cut a "_____" short, the second import cannot tell
//   them apart. Names are compared with "_" read as a blank and runs of
//   blanks as one.
std::string ComparablePlace(const std::string& place) {
    std::size_t start = 0;
    while (start < place.size() && (place[start] == ' ' || place[start] == ',')) {
        ++start;
    }
    std::string out;
    for (std::size_t i = start; i < place.size(); ++i) {
        out += place[i];
        if (place[i] == ',') {
            while (i + 1 < place.size() && place[i + 1] == ' ') {
                ++i;
            }
        }
    }
    return out;
}

std::string ComparableName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const char d = c == '_' ? ' ' : c;
        if (d != ' ' || (!out.empty() && out.back() != ' ')) {
            out += d;
        }
    }
    return std::string(database::TrimRight(out));
}

// The note lines of a person, message lines and person text files in turn,
// as the sequence of their non-blank lines.
std::vector<std::string> NoteLines(const DatabaseContents& db, platform::DosFileSystem& files,
                                   const database::PersonRecord& p) {
    std::vector<std::string> lines;
    for (const auto& link : p.MessageLinks) {
        const int n = Link(link);
        if (n == 0 || n > static_cast<int>(db.messages.size())) {
            continue;
        }
        const database::MessageLine& line = db.message(n);
        if (const std::optional<std::string> name = database::PersonTextFileName(line)) {
            auto file = database::OpenPersonTextFile(files, *name);
            EXPECT_TRUE(file.ok()) << *name;
            if (!file.ok()) {
                continue;
            }
            std::string text;
            while (file.value().ReadLine(text)) {
                if (!database::IsBlank(text)) {
                    lines.emplace_back(database::TrimRight(text));
                }
            }
        } else if (!database::IsBlank(database::View(line.Text))) {
            lines.push_back(Text(line.Text));
        }
    }
    return lines;
}

Described Describe(const DatabaseContents& db, const TempDir& dir) {
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    std::map<int, std::string> ids;  // person number -> place among the valid persons
    for (int n = 1; n <= static_cast<int>(db.persons.size()); ++n) {
        if (IsValidPerson(db.person(n))) {
            ids[n] = std::to_string(ids.size() + 1);
        }
    }
    auto id = [&](const database::PackedNumber& link) -> std::string {
        const int n = Link(link);
        if (n == 0) {
            return "";
        }
        const auto found = ids.find(n);
        return found == ids.end() ? "?" : found->second;
    };
    auto family = [&](int m) -> std::string {
        if (m == 0 || m > static_cast<int>(db.marriages.size())) {
            return "";
        }
        const database::MarriageRecord& r = db.marriage(m);
        std::string key = "husband " + id(r.Husband) + ", wife " + id(r.Wife) + ", children";
        for (const auto& child : r.Children) {
            if (child != database::kNoLink) {
                key += " " + id(child);
            }
        }
        return key + ", married " + Text(r.EventDate(1)) + " in " +
               ComparablePlace(db.Place(r.EventPlace(1)));
    };
    Described out;
    for (const auto& [n, person_id] : ids) {
        const database::PersonRecord& p = db.person(n);
        Described::Person d;
        d.name = ComparableName(Text(p.Name));
        d.sex = std::string(1, p.Sex);
        d.ref = Text(p.RefNumber);
        d.occupation = Text(p.Occupation);
        for (int k = 1; k <= 4; ++k) {
            d.dates.push_back(Text(p.EventDate(k)));
            d.places.push_back(ComparablePlace(db.Place(p.EventPlace(k))));
        }
        d.notes = NoteLines(db, files, p);
        d.parents = family(Link(p.ParentsLink));
        for (const auto& link : p.MarriageLinks) {
            if (link != database::kNoLink) {
                d.marriages.push_back(family(Link(link)));
            }
        }
        out.persons.push_back(d);
    }
    for (int m = 1; m <= static_cast<int>(db.marriages.size()); ++m) {
        const database::MarriageRecord& r = db.marriage(m);
        if (r.Husband != database::kNoLink || r.Wife != database::kNoLink) {
            out.families.push_back(family(m));
        }
    }
    std::sort(out.families.begin(), out.families.end());
    return out;
}

TEST(ImportRealFiles, ImportExportImportKeepsPersonsCouplesChildrenAndNotes) {
    for (const char* name : {"royal92.ged", "kennedy.ged"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        for (const char* sub : {"DBA", "AMSG", "DBB", "BMSG"}) {
            dir.MakeDir(sub);
        }
        dir.Write("IN.GED", TestDataFile("gedcom/" + std::string(name)));
        ImportAnswers first;
        first.data_path = "DBA\\";
        first.message_dir = "AMSG\\";
        first.title_placement = 2;
        {
            ConverterRig rig(dir.path());
            ASSERT_EQ(RunImport(rig, first), Ending::Ended);
        }
        {
            ConverterRig rig(dir.path());
            ASSERT_EQ(rig.Run("C\nC\nDBA\nOUT.GED\nY\n", RunConverter), Ending::Ended);
        }
        ImportAnswers second = first;
        second.gedcom_file = "OUT.GED";
        second.data_path = "DBB\\";
        second.message_dir = "BMSG\\";
        {
            ConverterRig rig(dir.path());
            ASSERT_EQ(RunImport(rig, second), Ending::Ended);
        }
        const DatabaseContents a = ReadDatabase(dir, "DBA");
        const DatabaseContents b = ReadDatabase(dir, "DBB");
        EXPECT_EQ(SoundnessProblems(b, dir), std::vector<std::string>{});
        const Described before = Describe(a, dir);
        const Described after = Describe(b, dir);
        ASSERT_GT(before.persons.size(), 100u);
        ASSERT_EQ(after.persons.size(), before.persons.size());
        int differences = 0;
        for (std::size_t i = 0; i < before.persons.size() && differences < 20; ++i) {
            const Described::Person& x = before.persons[i];
            const Described::Person& y = after.persons[i];
            const int failures = ::testing::UnitTest::GetInstance()->failed_test_count();
            SCOPED_TRACE("person " + std::to_string(i + 1) + " " + x.name);
            EXPECT_EQ(y.name, x.name);
            EXPECT_EQ(y.sex, x.sex);
            EXPECT_EQ(y.ref, x.ref);
            EXPECT_EQ(y.occupation, x.occupation);
            EXPECT_EQ(y.dates, x.dates);
            EXPECT_EQ(y.places, x.places);
            EXPECT_EQ(y.notes, x.notes);
            EXPECT_EQ(y.parents, x.parents);
            EXPECT_EQ(y.marriages, x.marriages);
            if (::testing::UnitTest::GetInstance()->failed_test_count() != failures ||
                y.name != x.name || y.places != x.places || y.notes != x.notes ||
                y.marriages != x.marriages || y.parents != x.parents) {
                ++differences;
            }
        }
        EXPECT_EQ(after.families, before.families);
    }
}

}  // namespace
}  // namespace gedcom
