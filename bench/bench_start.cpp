// Wall time of SWBOX's start to its main menu: the options file read, the
// four database files opened and counted, the name index read into memory,
// on a scripted PC (pauses take no time, the screen is in memory). The same
// start runs on a database of 6000 persons with a full name index (the most
// the index takes) and on an empty database; the figure that matters is how
// much longer the full one takes.
//
// Each run presses Enter at "Push enter to start" and S Enter at the menu.
// The program's screen texts come from both runs alike; what the full
// database adds is the loading of its files.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boxchart/start_up.h"
#include "database/name_key.h"
#include "database/person_record.h"
#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "options/save_options.h"
#include "platform/scripted.h"

namespace {

constexpr int kPersons = 6000;
constexpr int kRuns = 41;

// The options file of a colour screen with the database in the directory
// the program starts in.
bool WriteOptions(const std::string& dir) {
    platform::ScriptedPc pc(dir);
    options::OptionsFile file;
    options::SetDefaultOptions(file, /*colour=*/true);
    return options::SaveOptions(pc.files(), pc.bios(), file).ok();
}

// 6000 persons with names, dates and a marriage link each, and the name
// index that covers them; the other files empty.
void WriteFullDatabase(const std::string& dir) {
    std::string persons;
    std::string index;
    for (int n = 1; n <= kPersons; ++n) {
        database::PersonRecord person = database::BlankPersonRecord(n);
        database::SetText(person.Name, "Given" + std::to_string(n) + " Middle Surname" +
                                           std::to_string(n % 97));
        person.Sex = n % 2 == 1 ? 'M' : 'F';
        database::SetText(person.EventDate(1), std::to_string(1 + n % 28) + " MAY 1850");
        persons += database::ToBytes(person);
        index += std::string(database::View(database::BuildNameKey(person.Name)));
    }
    std::ofstream(dir + "/FAMLFILE.DT4", std::ios::binary) << persons;
    std::ofstream(dir + "/ALPHFILE.DT4", std::ios::binary) << index;
    for (const char* name : {"MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"})
        std::ofstream(dir + "/" + name, std::ios::binary);
}

// One start to the menu and the stop; the wall time in milliseconds, or a
// negative value when the program did not get there.
double TimedStart(const std::string& dir) {
    platform::ScriptedPc pc(dir, "{Enter}S{Enter}");
    const auto start = std::chrono::steady_clock::now();
    bool stopped = false;
    try {
        boxchart::RunSwBox(pc.pc());
    } catch (const platform::ProgramEnded& end) {
        stopped = end.status() == 0 && pc.keyboard().remaining() == 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_start: %s\n", failure.what());
    }
    const auto stop = std::chrono::steady_clock::now();
    return stopped ? std::chrono::duration<double, std::milli>(stop - start).count() : -1;
}

struct Times {
    double best = 0;
    double median = 0;
};

// Runs alternate between the two databases, so that a busy moment of the
// machine falls on both alike.
bool TimeBoth(const std::string& empty, const std::string& full, Times& empty_times,
              Times& full_times) {
    std::vector<double> of_empty;
    std::vector<double> of_full;
    for (int run = 0; run < kRuns; ++run) {
        const double e = TimedStart(empty);
        const double f = TimedStart(full);
        if (e < 0 || f < 0)
            return false;
        of_empty.push_back(e);
        of_full.push_back(f);
    }
    const auto summary = [](std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        return Times{times.front(), times[times.size() / 2]};
    };
    empty_times = summary(of_empty);
    full_times = summary(of_full);
    return true;
}

}  // namespace

int main() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bench_start.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_start: mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    const std::string empty = root + "/empty";
    const std::string full = root + "/full";
    std::filesystem::create_directory(empty);
    std::filesystem::create_directory(full);
    WriteFullDatabase(full);
    Times empty_times;
    Times full_times;
    const bool ran = WriteOptions(empty) && WriteOptions(full) &&
                     TimeBoth(empty, full, empty_times, full_times);
    std::filesystem::remove_all(root);
    if (!ran) {
        std::fprintf(stderr, "bench_start: a start did not reach the menu\n");
        return 1;
    }
    std::printf(
        "swbox start to the menu and stop, %d runs each\n"
        "  empty database:      best %.3f ms, median %.3f ms\n"
        "  %d names:          best %.3f ms, median %.3f ms\n"
        "  ratio of the medians: %.2f\n",
        kRuns, empty_times.best, empty_times.median, kPersons, full_times.best,
        full_times.median, full_times.median / empty_times.median);
    return 0;
}
