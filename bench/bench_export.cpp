// Wall time of a whole export: a database of 6000 persons and 3000
// marriages with places, message lines and person text files is built in a
// scratch directory, then SWGEDCOM runs on a scripted PC (pauses take no
// time) from its menu to "FINISHED", as a headless run does.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/database_files.h"
#include "gedcom/converter_program.h"
#include "platform/scripted.h"

namespace {

// Builds one database in a scratch directory and times repeated exports of it. All records are
// first assembled in memory, because marriages, places and note lines write their numbers back
// into persons that already exist, and each record type then goes to its own DT4 file. Every timed
// run reads that same database and leaves an OUT.GED, the last of which is measured before the
// directory is deleted. A run that does not finish ends the benchmark without figures.
constexpr int kPersons = 6000;
// Marriage m takes persons 2m - 1 and 2m, so kPersons must be at least twice this; with fewer,
// BuildDatabase would index past the end of its persons.
constexpr int kMarriages = 3000;
constexpr int kTextFileEvery = 10;  // every tenth person has a person text file
// Odd, so that the sorted times have a true middle: index 7 / 2 = 3 is the fourth of seven.
constexpr int kRuns = 7;

template <class Record>
void WriteRecords(const std::string& path, const std::vector<Record>& records) {
    // The whole file is gathered in one string and written at once; the records stand in vector
    // order with nothing between them.
    std::string bytes;
    bytes.reserve(records.size() * Record::kLength);
    for (const Record& record : records) {
        bytes += database::ToBytes(record);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

// Totals that the constants do not state directly. With 6000 persons and 3000 marriages they come
// to 12600 message lines (two per person and 600 file references), 15000 locations (two per
// person, one per marriage) and 600 text files.
struct Counts {
    std::size_t messages = 0;
    std::size_t locations = 0;
    int text_files = 0;
};

Counts BuildDatabase(const std::string& dir) {
    using database::EncodePackedNumber;
    std::vector<database::PersonRecord> persons;
    std::vector<database::MarriageRecord> marriages;
    std::vector<database::MessageLine> messages;
    std::vector<database::LocationRecord> locations;
    Counts counts;
    for (int n = 1; n <= kPersons; ++n) {
        database::PersonRecord person = database::BlankPersonRecord(n);
        database::SetText(person.Name, "Given" + std::to_string(n) + " Middle Surname" +
                                           std::to_string(n % 97) + (n % 13 == 0 ? " Jr." : ""));
        person.Sex = n % 2 == 1 ? 'M' : 'F';
        // 1 + n % 28 stays within 1 to 28, so the day exists in whichever month follows it.
        database::SetText(person.EventDate(1), std::to_string(1 + n % 28) + " MAY 1850");
        database::SetText(person.EventDate(3), std::to_string(1 + n % 28) + " JUN 1920");
        database::SetText(person.Occupation, "Farmer");
        database::SetText(person.RefNumber, "R" + std::to_string(n));
        for (int slot : {1, 3}) {
            // Numbers count from 1 in the order of appending, so the number must be taken before
            // the push_back. Person 1 gets locations 1 and 2, person 2 gets 3 and 4.
            const int l = static_cast<int>(locations.size()) + 1;
            locations.push_back(
                database::NewLocationRecord(l, n, slot, "Parish of Somewhere, County"));
            person.EventPlace(slot) = EncodePackedNumber(l);
        }
        for (int k = 0; k < 2; ++k) {
            const int m = static_cast<int>(messages.size()) + 1;
            messages.push_back(database::NewMessageLine(
                m, n, "A note line of person " + std::to_string(n) + " that runs on for a while"));
            person.MessageLinks[static_cast<std::size_t>(k)] = EncodePackedNumber(m);
        }
        if (n % kTextFileEvery == 0) {
            const std::string name = "F1N" + std::to_string(n) + ".TXT";
            const int m = static_cast<int>(messages.size()) + 1;
            // A message line of "$$" and the file name, such as "$$F1N10.TXT" for person 10,
            // refers to the text file. It takes the third link, after the two ordinary note lines.
            messages.push_back(database::NewMessageLine(m, n, "$$" + name));
            person.MessageLinks[2] = EncodePackedNumber(m);
            std::ofstream text(dir + "/" + name, std::ios::binary);
            for (int line = 1; line <= 5; ++line) {
                text << "Further note line " << line << " of person " << n << "\r\n";
            }
            ++counts.text_files;
        }
        persons.push_back(person);
    }
    // Marriage m joins persons 2m - 1 and 2m; the children are persons of
    // later marriages, up to three each.
    for (int m = 1; m <= kMarriages; ++m) {
        database::MarriageRecord marriage = database::BlankMarriageRecord(m);
        const int husband = 2 * m - 1;
        const int wife = 2 * m;
        marriage.Husband = EncodePackedNumber(husband);
        marriage.Wife = EncodePackedNumber(wife);
        // The vector holds copies indexed from 0, so person p is at p - 1 and the back link has to
        // be set there, before the persons are written out.
        persons[static_cast<std::size_t>(husband - 1)].MarriageLinks[0] = EncodePackedNumber(m);
        persons[static_cast<std::size_t>(wife - 1)].MarriageLinks[0] = EncodePackedNumber(m);
        database::SetText(marriage.EventDate(1), "12 JUN 1875");
        const int l = static_cast<int>(locations.size()) + 1;
        locations.push_back(database::NewLocationRecord(l, m, 6, "Church of Somewhere"));
        marriage.EventPlace(1) = EncodePackedNumber(l);
        for (int k = 0; k < 3; ++k) {
            // This equals 5m - 2 + k: marriage 1 gets persons 3 to 5, marriage 2 gets 8 to 10. The
            // ranges never overlap, so nobody has two sets of parents, and a child's number is
            // above both parents', so no one descends from themselves. Marriage 1200 takes 5998 to
            // 6000; later ones have no children.
            const int child = 2 * m + 1 + 3 * (m - 1) + k;
            if (child > kPersons) {
                break;
            }
            marriage.Children[static_cast<std::size_t>(k)] = EncodePackedNumber(child);
            persons[static_cast<std::size_t>(child - 1)].ParentsLink = EncodePackedNumber(m);
        }
        marriages.push_back(marriage);
    }
    WriteRecords(dir + "/FAMLFILE.DT4", persons);
    WriteRecords(dir + "/MARRFILE.DT4", marriages);
    WriteRecords(dir + "/MESSFILE.DT4", messages);
    WriteRecords(dir + "/LOCATEFL.DT4", locations);
    counts.messages = messages.size();
    counts.locations = locations.size();
    return counts;
}

// One run from the menu to the end; the wall time in milliseconds, or a
// negative value when the export did not finish.
double TimedExport(const std::string& dir) {
    // Each run starts without the previous run's output; on the first run there is nothing to
    // remove, which is no error.
    std::filesystem::remove(dir + "/OUT.GED");
    // The keys choose the export, continue, accept the current directory, name the file and
    // confirm. The PC is set up before the clock starts.
    platform::ScriptedPc pc(dir, "C\nC\n\nOUT.GED\nY\n");
    const auto start = std::chrono::steady_clock::now();
    bool finished = false;
    try {
        gedcom::RunConverter(pc.pc());
    } catch (const platform::ProgramEnded&) {
        // The program ends by throwing, so only this handler can report success; a plain return
        // from RunConverter counts as unfinished.
        finished = pc.ScreenText().find("FINISHED") != std::string::npos;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_export: %s\n", failure.what());
    }
    const auto stop = std::chrono::steady_clock::now();
    return finished ? std::chrono::duration<double, std::milli>(stop - start).count() : -1;
}

}  // namespace

int main() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bench_export.XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_export: mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    const Counts counts = BuildDatabase(dir);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = TimedExport(dir);
        if (ms < 0) {
            std::fprintf(stderr, "bench_export: the export did not finish\n");
            std::filesystem::remove_all(dir);
            return 1;
        }
        times.push_back(ms);
    }
    const auto gedcom_bytes = std::filesystem::file_size(dir + "/OUT.GED");
    std::filesystem::remove_all(dir);
    std::sort(times.begin(), times.end());
    std::printf(
        "export of %d persons, %d marriages, %zu message lines, %zu locations, %d text files\n"
        "  GEDCOM file %llu bytes; wall time over %d runs: best %.1f ms, median %.1f ms, worst "
        "%.1f ms\n",
        kPersons, kMarriages, counts.messages, counts.locations, counts.text_files,
        static_cast<unsigned long long>(gedcom_bytes), kRuns, times.front(),
        times[times.size() / 2], times.back());
    return 0;
}
