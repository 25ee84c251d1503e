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

#include "bench/generated_gedcom.h"
#include "gedcom/converter_program.h"
#include "platform/scripted.h"

namespace {

using bench::kFamilies;
using bench::kIndividuals;
constexpr int kRuns = 7;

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
    const bench::GedcomCounts counts = bench::WriteGeneratedGedcom(dir + "/IN.GED");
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
