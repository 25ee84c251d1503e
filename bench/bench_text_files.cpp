// What one person text file costs, and whether that cost stays the same as
// the directory fills up.
//
// Two measures, each at 1000 and at 5000 text files in one directory:
//   * an import: SWGEDCOM (on a scripted PC, pauses take no time) imports a
//     GEDCOM file of N individuals, each with eight note lines, so that each
//     one gets a person text file F1Nn.TXT beside the database; the same
//     import with two note lines per individual (no text files) is timed too,
//     and the difference per individual is the cost of one text file;
//   * the file layer alone: N text files created one after the other
//     through DosFileSystem in an empty directory, each looked up first as
//     the import does (is it there already?), then created and closed.
// Each figure is the best of several runs; the ratio 5000 : 1000 of the cost
// per file says whether the cost grows with the directory.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gedcom/converter_program.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/scripted.h"

namespace {

constexpr int kRuns = 5;
constexpr int kSizes[] = {1000, 5000};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start, Clock::time_point stop) {
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

// N individuals and no families; each has `notes` note lines (more than
// five open a person text file).
void WriteGedcom(const std::string& path, int individuals, int notes) {
    std::string text;
    auto line = [&](const std::string& l) {
        text += l;
        text += "\r\n";
    };
    line("0 HEAD");
    line("1 SOUR BENCH");
    line("1 CHAR ANSI");
    for (int n = 1; n <= individuals; ++n) {
        const std::string id = std::to_string(n);
        line("0 @I" + id + "@ INDI");
        line("1 NAME Given" + id + " /Surname" + std::to_string(n % 97) + "/");
        line(n % 2 == 1 ? "1 SEX M" : "1 SEX F");
        for (int k = 1; k <= notes; ++k) {
            line((k == 1 ? "1 NOTE " : "2 CONT ") + std::string("A note line of person ") + id +
                 ", number " + std::to_string(k));
        }
    }
    line("0 TRLR");
    std::ofstream(path, std::ios::binary) << text;
}

// Everything in the directory but the GEDCOM file.
void EmptyDirectory(const std::string& dir, const std::string& keep) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() != keep)
            std::filesystem::remove(entry.path());
    }
}

// One import from the menu to the end into an empty database; the wall time
// in milliseconds, or a negative value when it did not finish.
double TimedImport(const std::string& dir) {
    EmptyDirectory(dir, "IN.GED");
    // Import; continue; the current directory; the file; text files in the
    // current directory; the 2.1 dialect; titles into the occupation; ready.
    platform::ScriptedPc pc(dir, "A\nC\n\nIN.GED\n\n1\n3\nY\n");
    const auto start = Clock::now();
    bool finished = false;
    try {
        gedcom::RunConverter(pc.pc());
    } catch (const platform::ProgramEnded&) {
        finished = pc.ScreenText().find("structure is ok.") != std::string::npos;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_text_files: %s\n", failure.what());
    }
    const auto stop = Clock::now();
    return finished ? Milliseconds(start, stop) : -1;
}

double BestImport(const std::string& dir, int individuals, int notes) {
    WriteGedcom(dir + "/IN.GED", individuals, notes);
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = TimedImport(dir);
        if (ms < 0)
            return -1;
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

// N text files made through the file layer in an empty directory.
double BestCreates(const std::string& dir, int files) {
    double best = -1;
    for (int run = 0; run < kRuns; ++run) {
        EmptyDirectory(dir, "");
        platform::DosFileSystem dos(platform::HostSettings::Defaults(dir), platform::RealHostIo());
        const auto start = Clock::now();
        for (int n = 1; n <= files; ++n) {
            const std::string name = "F1N" + std::to_string(n) + ".TXT";
            if (dos.Exists(name))
                return -1;  // the directory was emptied
            auto text = dos.CreateText(name);
            if (!text.ok() || !text.value().WriteLine("  ").ok() || !text.value().Close().ok())
                return -1;
        }
        const double ms = Milliseconds(start, Clock::now());
        best = best < 0 ? ms : std::min(best, ms);
    }
    return best;
}

}  // namespace

int main() {
    std::string pattern =
        std::filesystem::temp_directory_path().string() + "/bench_text_files.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_text_files: mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    double import_per_file[2] = {};
    double create_per_file[2] = {};
    std::printf("person text files in one directory (best of %d runs)\n", kRuns);
    for (int i = 0; i < 2; ++i) {
        const int n = kSizes[i];
        const double with_files = BestImport(dir, n, 8);
        const double without = BestImport(dir, n, 2);
        const double creates = BestCreates(dir, n);
        if (with_files < 0 || without < 0 || creates < 0) {
            std::fprintf(stderr, "bench_text_files: a run did not finish\n");
            std::filesystem::remove_all(dir);
            return 1;
        }
        import_per_file[i] = (with_files - without) / n * 1000.0;
        create_per_file[i] = creates / n * 1000.0;
        std::printf(
            "  %d files: import %.1f ms (%.1f us per individual), without text files %.1f ms;\n"
            "    cost of one text file in the import %.1f us; file layer alone %.1f ms, "
            "%.1f us per file\n",
            n, with_files, with_files / n * 1000.0, without, import_per_file[i], creates,
            create_per_file[i]);
    }
    std::filesystem::remove_all(dir);
    std::printf("  per file, 5000 against 1000: import %.2fx, file layer %.2fx\n",
                import_per_file[1] / import_per_file[0], create_per_file[1] / create_per_file[0]);
    return 0;
}
