// The GEDCOM 5.5.1 export read back by the import: each real file imported
// into an empty database, that database exported, and the export imported
// into another empty database, which must hold the same persons,
// marriages, messages and places.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/fixed_text.h"
#include "database/person_markers.h"
#include "database/person_text_file.h"
#include "gedcom/date_value.h"
#include "gedcom/export_modern.h"
#include "import_test_rig.h"

namespace gedcom {
namespace {

using namespace import_test;

// The only differences allowed between the two databases, as rules on the
// texts compared.
struct Normalisation {
    // Blanks at both ends of dates and places.
    bool trim_dates_and_places = true;
    // Blanks after commas in places: the import puts one after each comma
    // while the place is short enough, the export writes one.
    bool drop_blanks_after_commas = true;
    // The "*Unknown" partners are named by their marriage and role, not by
    // number: the export leaves them out and the import adds them again.
    bool placeholders_by_marriage = true;
};
constexpr Normalisation kNormalisation;

// Where the imports put the person text files.
constexpr const char* kMessageDir = "MSG\\";

// What the first database must look like after the round trip beyond the
// normalisations: the losses of today's 2.1 import and the export's own
// writing, each exact, so that any other difference still fails. The import
// stores a date phrase "(text)" without its parentheses, reads note records
// and reads the export's doubled "@@" as one "@", so no date phrase, note
// pointer or at sign differs any more.
struct Expected {
    // A date that is not a GEDCOM date is written as a phrase "(text)"; an
    // import that stored it as it stands would keep the parentheses.
    bool date_phrases_keep_parentheses = false;
    // A note line that is a bare cross-reference "@X@" (the pointer of a
    // note record an import did not read) is not written, so it would not
    // come back.
    bool note_pointers_left_out = false;
    // The export ends a note at each blank line of a person text file and
    // starts the next line as a new note; the import lays the note lines
    // out again, and a note that starts at line 25 gets no separator, so a
    // blank line there is lost and the lines after it move up.
    bool notes_laid_out_again = true;
    // The import takes the comma off the front of a place ("no comma in
    // front"), on each import.
    bool leading_comma_dropped = true;
    // Names are written with single blanks and none at their ends, and the
    // import reads each "_" of a name as a blank, except in the five that
    // mark a missing part.
    bool names_as_written_and_read = true;
    // A sex that is neither "M", "F" nor the import's "?" is written "U".
    bool unknown_sex_comes_back_as_u = true;
    // The import numbers families in the order the persons first name them,
    // and a person's second "1 FAMC" leaves no trace in the database but
    // its number; families are compared by the order in which the persons
    // name them.
    bool families_by_first_mention = true;
};
constexpr Expected kExpected;

std::string DateText(std::string_view date) {
    return std::string(kNormalisation.trim_dates_and_places ? database::Trim(date)
                                                            : database::TrimRight(date));
}

std::string PlaceText(std::string text) {
    if (kNormalisation.trim_dates_and_places) {
        text = std::string(database::Trim(text));
    }
    if (kNormalisation.drop_blanks_after_commas) {
        std::string out;
        for (char c : text) {
            if (c == ' ' && !out.empty() && (out.back() == ',')) {
                continue;
            }
            out += c;
        }
        text = out;
    }
    return text;
}

// The database as lines of text, one per record, with every link shown as
// what it points to. `round_trip`: as the round trip must give it back.
class Description {
public:
    Description(const DatabaseContents& db, const TempDir& dir, bool round_trip)
        : db_(db), dir_(dir), round_trip_(round_trip) {
        const int persons = static_cast<int>(db.persons.size());
        const int marriages = static_cast<int>(db.marriages.size());
        for (int n = 1; n <= persons; ++n) {
            for (const auto& link : db.person(n).MarriageLinks) {
                Mention(Link(link));
            }
            Mention(Link(db.person(n).ParentsLink));
        }
        for (int m = 1; m <= marriages; ++m) {
            Mention(m);
        }
        for (int m = 1; m <= marriages; ++m) {
            const database::MarriageRecord& marriage = db.marriage(m);
            NamePlaceholder(Link(marriage.Husband), "husband of " + FamilyRef(m));
            NamePlaceholder(Link(marriage.Wife), "wife of " + FamilyRef(m));
        }
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        lines.push_back("persons " + std::to_string(db_.persons.size()));
        lines.push_back("marriages " + std::to_string(db_.marriages.size()));
        std::vector<std::string> placeholders;
        for (int n = 1; n <= static_cast<int>(db_.persons.size()); ++n) {
            const std::string person = Person(n);
            (IsPlaceholder(n) ? placeholders : lines).push_back(person);
        }
        std::sort(placeholders.begin(), placeholders.end());
        lines.insert(lines.end(), placeholders.begin(), placeholders.end());
        for (int m : family_order_) {
            lines.push_back(Marriage(m));
        }
        return lines;
    }

private:
    void Mention(int m) {
        if (m > 0 && m <= static_cast<int>(db_.marriages.size()) && family_index_.count(m) == 0) {
            family_index_[m] = kExpected.families_by_first_mention
                                   ? static_cast<int>(family_order_.size()) + 1
                                   : m;
            family_order_.push_back(m);
        }
    }

    std::string FamilyRef(int m) const {
        const auto found = family_index_.find(m);
        return found == family_index_.end() ? "F0" : "F" + std::to_string(found->second);
    }

    bool IsPlaceholder(int n) const {
        return kNormalisation.placeholders_by_marriage && placeholder_names_.count(n) > 0;
    }

    void NamePlaceholder(int n, const std::string& name) {
        if (n > 0 && n <= static_cast<int>(db_.persons.size()) &&
            database::IsUnknownPlaceholder(db_.person(n))) {
            placeholder_names_[n] = name;
        }
    }

    std::string PersonRef(int n) const {
        const auto found = placeholder_names_.find(n);
        return IsPlaceholder(n) ? "(" + found->second + ")" : "I" + std::to_string(n);
    }

    std::string Date(std::string_view date) const {
        std::string text = DateText(date);
        if (round_trip_ && kExpected.date_phrases_keep_parentheses && !text.empty() &&
            !IsGedcomDateValue(text)) {
            text = DateText(("(" + text + ")").substr(0, 15));
        }
        return text;
    }

    std::string Place(const database::PackedNumber& link) const {
        std::string text(database::Trim(db_.Place(link)));
        if (round_trip_ && kExpected.leading_comma_dropped && !text.empty() && text[0] == ',') {
            text.erase(0, 1);
        }
        return PlaceText(text);
    }

    std::string Events(const auto& record, int slots) const {
        std::string text;
        for (int k = 1; k <= slots; ++k) {
            text += " | " + Date(database::View(record.EventDate(k))) + " @ " +
                    Place(record.EventPlace(k));
        }
        return text;
    }

    std::string Name(std::string_view stored) const {
        std::string name(database::TrimRight(stored));
        if (!round_trip_ || !kExpected.names_as_written_and_read) {
            return name;
        }
        std::string out;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name.compare(i, 5, "_____") == 0) {
                out += "_____";
                i += 4;
            } else {
                out += name[i] == '_' ? ' ' : name[i];
            }
        }
        std::string single;
        for (char c : database::Trim(out)) {
            if (!(c == ' ' && !single.empty() && single.back() == ' ')) {
                single += c;
            }
        }
        return single;
    }

    char Sex(char sex) const {
        if (round_trip_ && kExpected.unknown_sex_comes_back_as_u && sex != 'M' && sex != 'F' &&
            sex != '?') {
            return 'U';
        }
        return sex;
    }

    static bool IsNotePointer(const std::string& text) {
        return text.size() > 2 && text.front() == '@' && text.back() == '@' &&
               text.find('@', 1) == text.size() - 1;
    }

    std::string Person(int n) const {
        const database::PersonRecord& p = db_.person(n);
        std::string text = PersonRef(n) + ": " + Name(database::View(p.Name)) + " | sex " + Sex(p.Sex) +
                           Events(p, 5) + " | ref " + Text(p.RefNumber) + " | occu " +
                           Text(p.Occupation) + " | parents " + FamilyRef(Link(p.ParentsLink)) +
                           " | marriages";
        for (const auto& link : p.MarriageLinks) {
            text += " " + FamilyRef(Link(link));
        }
        text += " | notes";
        if (round_trip_ && kExpected.notes_laid_out_again) {
            return text + NotesAgain(p);
        }
        for (const auto& link : p.MessageLinks) {
            const int m = Link(link);
            if (m == 0 || m > static_cast<int>(db_.messages.size())) {
                continue;
            }
            const database::MessageLine& line = db_.message(m);
            const std::string note = Text(line.Text);
            if (round_trip_ && kExpected.note_pointers_left_out && IsNotePointer(note)) {
                continue;
            }
            text += " [" + note + "]";
            if (const auto name = database::PersonTextFileName(line)) {
                text += " {" + TextFile(*name) + "}";
            }
        }
        return text;
    }

    // The person's notes as the round trip lays them out: the lines the
    // export writes, each one that starts a note marked, read back by the
    // import's rules (five message lines, then the first text file from
    // line 6 and the second from line 26, a separator before each new note
    // except at line 25).
    std::string NotesAgain(const database::PersonRecord& p) const {
        std::vector<std::pair<bool, std::string>> written;
        bool open = false;
        const auto write = [&](std::string_view text) {
            if (!IsNotePointer(std::string(text))) {
                written.emplace_back(!open, std::string(text));
                open = true;
            }
        };
        for (const auto& link : p.MessageLinks) {
            const int m = Link(link);
            if (m == 0 || m > static_cast<int>(db_.messages.size())) {
                continue;
            }
            const database::MessageLine& line = db_.message(m);
            const auto name = database::PersonTextFileName(line);
            if (!name) {
                write(Text(line.Text));
                continue;
            }
            std::string path = *name;
            std::replace(path.begin(), path.end(), '\\', '/');
            if (!dir_.Exists(path)) {
                continue;
            }
            std::string bytes = dir_.Read(path);
            if (!bytes.empty() && bytes.back() != '\n') {
                bytes += '\n';
            }
            std::string file_line;
            for (char c : bytes) {
                if (c == '\n') {
                    const std::string_view trimmed = database::TrimRight(file_line);
                    if (trimmed.empty()) {
                        open = false;
                    } else {
                        write(trimmed);
                    }
                    file_line.clear();
                } else if (c != '\r') {
                    file_line += c;
                }
            }
        }
        std::string messages;
        std::string files[2];
        int file = -1;
        int count = 0;
        for (const auto& [starts, text] : written) {
            ++count;
            if (count <= 5) {
                messages += " [" + text + "]";
                continue;
            }
            if (count == 6 || count == 26) {
                ++file;
            }
            if (starts && count != 25) {
                files[file] += "/";
                ++count;
            }
            files[file] += text + "/";
        }
        const std::string number(database::TrimRight(database::View(p.Number)));
        const char* const kinds[] = {"F1N", "F2N"};
        for (int k = 0; k <= file; ++k) {
            const std::string name = "$$" + std::string(kMessageDir) + kinds[k] + number + ".TXT";
            messages += " [" + name + "] {" + files[k] + "}";
        }
        return messages;
    }

    // A person text file's lines; its trailing blanks are no part of a line.
    std::string TextFile(const std::string& name) const {
        std::string path = name;
        std::replace(path.begin(), path.end(), '\\', '/');
        if (!dir_.Exists(path)) {
            return "missing";
        }
        std::string text;
        std::string line;
        for (char c : dir_.Read(path)) {
            if (c == '\n') {
                text += std::string(database::TrimRight(line)) + "/";
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        return text + line;
    }

    std::string Marriage(int m) const {
        const database::MarriageRecord& r = db_.marriage(m);
        std::string text = FamilyRef(m) + ": " + PersonRef(Link(r.Husband)) + " + " +
                           PersonRef(Link(r.Wife)) + Events(r, 2) + " | children";
        for (const auto& link : r.Children) {
            if (Link(link) > 0) {
                text += " " + PersonRef(Link(link));
            }
        }
        return text;
    }

    const DatabaseContents& db_;
    const TempDir& dir_;
    const bool round_trip_;
    std::map<int, int> family_index_;
    std::vector<int> family_order_;
    std::map<int, std::string> placeholder_names_;
};

ImportAnswers Answers() {
    ImportAnswers answers;
    answers.message_dir = kMessageDir;
    answers.title_placement = 2;
    return answers;
}

// The export of the database in `dir`, as the bytes of the file.
std::string Export(const TempDir& dir) {
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    auto db = database::OpenDatabase(files, "", database::FileAccess::ReadOnly);
    EXPECT_TRUE(db.ok());
    auto out = files.CreateText("OUT.GED");
    EXPECT_TRUE(out.ok());
    ModernExportOptions options;
    options.program_version = "1.0";
    const auto summary = ExportModernGedcom(db.value(), files, out.value(), options);
    EXPECT_TRUE(summary.ok());
    EXPECT_TRUE(summary->missing_text_files.empty());
    EXPECT_TRUE(out->Close().ok());
    return dir.Read("OUT.GED");
}

std::vector<std::string> RealFileNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SW_TEST_DATA_DIR "/gedcom")) {
        if (entry.path().extension() == ".ged") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportRoundTrip, EachRealFileComesBackAsItWasImported) {
    const std::vector<std::string> names = RealFileNames();
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TempDir first;
        first.MakeDir("MSG");
        first.Write("IN.GED", TestDataFile("gedcom/" + name));
        {
            ConverterRig rig(first.path());
            ASSERT_EQ(RunImport(rig, Answers()), Ending::Ended);
        }
        const std::string exported = Export(first);

        TempDir second;
        second.MakeDir("MSG");
        second.Write("IN.GED", exported);
        {
            ConverterRig rig(second.path());
            ASSERT_EQ(RunImport(rig, Answers()), Ending::Ended);
        }
        const std::vector<std::string> before = Description(ReadDatabase(first), first, true).Lines();
        const std::vector<std::string> after = Description(ReadDatabase(second), second, false).Lines();
        int shown = 0;
        for (std::size_t i = 0; i < std::max(before.size(), after.size()) && shown < 400; ++i) {
            const std::string b = i < before.size() ? before[i] : "(none)";
            const std::string a = i < after.size() ? after[i] : "(none)";
            if (a != b) {
                ADD_FAILURE() << "imported:    " << b << "\nround trip:  " << a;
                ++shown;
            }
        }
    }
}

}  // namespace
}  // namespace gedcom
