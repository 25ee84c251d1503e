// Wall time of a whole import: a GEDCOM file of the 2.1 dialect with 6000
// individuals and 3000 families (the most the name index takes), with
// places, dates, note lines and long notes that go to person text files, is
// written to a scratch directory; then SWGEDCOM runs on a scripted PC
// (pauses take no time) from its menu through the three passes and the
// index rebuild into an empty database, as a headless run does.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gedcom/converter_program.h"
#include "platform/scripted.h"

namespace {

constexpr int kIndividuals = 6000;
constexpr int kFamilies = 3000;
constexpr int kLongNotesEvery = 10;  // every tenth individual has 8 note lines
constexpr int kRuns = 7;

struct Counts {
    int note_lines = 0;
    int places = 0;
    std::uintmax_t bytes = 0;
};

// Family m joins individuals 2m - 1 and 2m; its children are individuals of
// later families, up to three each.
Counts WriteGedcom(const std::string& path) {
    std::string text;
    Counts counts;
    auto line = [&](const std::string& l) {
        text += l;
        text += "\r\n";
    };
    line("0 HEAD");
    line("1 SOUR BENCH");
    line("1 CHAR ANSI");
    std::vector<int> parents(kIndividuals + 1, 0);
    for (int m = 1; m <= kFamilies; ++m) {
        for (int k = 0; k < 3; ++k) {
            const int child = 2 * m + 1 + 3 * (m - 1) + k;
            if (child <= kIndividuals) {
                parents[static_cast<std::size_t>(child)] = m;
            }
        }
    }
    for (int n = 1; n <= kIndividuals; ++n) {
        const std::string id = std::to_string(n);
        line("0 @I" + id + "@ INDI");
        line("1 NAME Given" + id + " Middle /Surname" + std::to_string(n % 97) + "/" +
             (n % 13 == 0 ? " Jr." : ""));
        line(n % 2 == 1 ? "1 SEX M" : "1 SEX F");
        line("1 BIRT");
        line("2 DATE " + std::to_string(1 + n % 28) + " MAY 1850");
        line("2 PLAC Parish of Somewhere,County,Country");
        line("1 DEAT");
        line("2 DATE " + std::to_string(1 + n % 28) + " JUN 1920");
        line("2 PLAC Town,County");
        counts.places += 2;
        line("1 OCCU Farmer");
        line("1 REFN R" + id);
        const int notes = n % kLongNotesEvery == 0 ? 8 : 2;
        for (int k = 1; k <= notes; ++k) {
            line((k == 1 ? "1 NOTE " : "2 CONT ") + std::string("A note line of person ") + id +
                 " that runs on for a while, number " + std::to_string(k));
        }
        counts.note_lines += notes;
        const int m = (n + 1) / 2;
        if (m <= kFamilies) {
            line("1 FAMS @F" + std::to_string(m) + "@");
        }
        if (parents[static_cast<std::size_t>(n)] > 0) {
            line("1 FAMC @F" + std::to_string(parents[static_cast<std::size_t>(n)]) + "@");
        }
    }
    for (int m = 1; m <= kFamilies; ++m) {
        line("0 @F" + std::to_string(m) + "@ FAM");
        line("1 HUSB @I" + std::to_string(2 * m - 1) + "@");
        line("1 WIFE @I" + std::to_string(2 * m) + "@");
        for (int k = 0; k < 3; ++k) {
            const int child = 2 * m + 1 + 3 * (m - 1) + k;
            if (child <= kIndividuals) {
                line("1 CHIL @I" + std::to_string(child) + "@");
            }
        }
        line("1 MARR");
        line("2 DATE 12 JUN 1875");
        line("2 PLAC Church of Somewhere,Town");
        ++counts.places;
    }
    line("0 TRLR");
    std::ofstream(path, std::ios::binary) << text;
    counts.bytes = text.size();
    return counts;
}

// Everything but the GEDCOM file, so that each run starts on an empty
// database.
void EmptyDatabase(const std::string& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() != "IN.GED") {
            std::filesystem::remove(entry.path());
        }
    }
}

// One run from the menu to the end; the wall time in milliseconds, or a
// negative value when the import did not finish.
double TimedImport(const std::string& dir) {
    EmptyDatabase(dir);
    // Import; continue; the current directory; the file; text files in the
    // current directory; the 2.1 dialect; titles into the occupation; ready.
    platform::ScriptedPc pc(dir, "A\nC\n\nIN.GED\n\n1\n3\nY\n");
    const auto start = std::chrono::steady_clock::now();
    bool finished = false;
    try {
        gedcom::RunConverter(pc.pc());
    } catch (const platform::ProgramEnded&) {
        finished = pc.ScreenText().find("structure is ok.") != std::string::npos;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_import: %s\n", failure.what());
    }
    const auto stop = std::chrono::steady_clock::now();
    return finished ? std::chrono::duration<double, std::milli>(stop - start).count() : -1;
}

}  // namespace

int main() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bench_import.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_import: mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    const Counts counts = WriteGedcom(dir + "/IN.GED");
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = TimedImport(dir);
        if (ms < 0) {
            std::fprintf(stderr, "bench_import: the import did not finish\n");
            std::filesystem::remove_all(dir);
            return 1;
        }
        times.push_back(ms);
    }
    const auto persons = std::filesystem::file_size(dir + "/FAMLFILE.DT4") / 230;
    const auto marriages = std::filesystem::file_size(dir + "/MARRFILE.DT4") / 98;
    const auto messages = std::filesystem::file_size(dir + "/MESSFILE.DT4") / 91;
    const auto locations = std::filesystem::file_size(dir + "/LOCATEFL.DT4") / 60;
    const auto index = std::filesystem::file_size(dir + "/ALPHFILE.DT4") / 10;
    std::filesystem::remove_all(dir);
    std::sort(times.begin(), times.end());
    std::printf(
        "import of %d individuals, %d families, %d note lines, %d places (GEDCOM file %ju bytes)\n"
        "  wrote %ju persons, %ju marriages, %ju message lines, %ju locations, %ju index keys\n"
        "  wall time over %d runs: best %.1f ms, median %.1f ms, worst %.1f ms\n",
        kIndividuals, kFamilies, counts.note_lines, counts.places, counts.bytes,
        static_cast<std::uintmax_t>(persons), static_cast<std::uintmax_t>(marriages),
        static_cast<std::uintmax_t>(messages), static_cast<std::uintmax_t>(locations),
        static_cast<std::uintmax_t>(index), kRuns, times.front(), times[times.size() / 2],
        times.back());
    return 0;
}
