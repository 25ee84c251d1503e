// Wall time of the GEDCOM 5.5.1 export next to the menu's PAF export, on
// the same database: the generated file of 6000 individuals and 3000
// families (places, dates, note lines, person text files for the long
// notes) imported by the menu's 2.1 import into a scratch directory. The
// PAF export runs from SWGEDCOM's menu to "FINISHED" on a scripted PC
// (pauses take no time), as a headless run does; the 5.5.1 export opens
// the database, writes the whole file and puts it in place, as a command
// line would. Both are timed with the opening of the database.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/generated_gedcom.h"
#include "database/database_files.h"
#include "gedcom/converter_program.h"
#include "gedcom/export_modern.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/scripted.h"

namespace {

constexpr int kRuns = 7;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The menu's import of IN.GED: add; continue; the current directory; the
// file; text files in the current directory; the 2.1 dialect; titles into
// the occupation; ready.
bool Import(const std::string& dir) {
    platform::ScriptedPc pc(dir, "A\nC\n\nIN.GED\n\n1\n3\nY\n");
    try {
        gedcom::RunConverter(pc.pc());
    } catch (const platform::ProgramEnded&) {
        return pc.ScreenText().find("structure is ok.") != std::string::npos;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_export_modern: %s\n", failure.what());
    }
    return false;
}

// One PAF export from the menu to the end; its wall time in milliseconds,
// or a negative value when it did not finish.
double TimedPafExport(const std::string& dir) {
    std::filesystem::remove(dir + "/PAF.GED");
    platform::ScriptedPc pc(dir, "C\nC\n\nPAF.GED\nY\n");
    const auto start = Clock::now();
    bool finished = false;
    try {
        gedcom::RunConverter(pc.pc());
    } catch (const platform::ProgramEnded&) {
        finished = pc.ScreenText().find("FINISHED") != std::string::npos;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "bench_export_modern: %s\n", failure.what());
    }
    const double ms = Milliseconds(start);
    return finished ? ms : -1;
}

// One 5.5.1 export; its wall time in milliseconds, or a negative value
// when it failed. `summary` gets what it wrote.
double TimedModernExport(const std::string& dir, gedcom::ModernExportSummary& summary) {
    const auto start = Clock::now();
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir), platform::RealHostIo());
    auto db = database::OpenDatabase(files, "", database::FileAccess::ReadOnly);
    if (!db) {
        std::fprintf(stderr, "bench_export_modern: cannot open the database\n");
        return -1;
    }
    auto out = files.CreateReplacement("MODERN.GED");
    if (!out) {
        std::fprintf(stderr, "bench_export_modern: cannot create MODERN.GED\n");
        return -1;
    }
    gedcom::ModernExportOptions options;
    options.program_version = "bench";
    options.file_name = "MODERN.GED";
    auto written = gedcom::ExportModernGedcom(db.value(), files, out.value(), options);
    if (!written) {
        out->Abandon();
        std::fprintf(stderr, "bench_export_modern: the export failed\n");
        return -1;
    }
    if (!out->Commit()) {
        std::fprintf(stderr, "bench_export_modern: MODERN.GED could not be put in place\n");
        return -1;
    }
    const double ms = Milliseconds(start);
    summary = written.value();
    return ms;
}

struct Times {
    std::vector<double> ms;
    void Print(const char* what, std::uintmax_t bytes) {
        std::sort(ms.begin(), ms.end());
        std::printf("  %-6s %9llu bytes; wall time over %d runs: best %.1f ms, median %.1f ms, "
                    "worst %.1f ms\n",
                    what, static_cast<unsigned long long>(bytes), static_cast<int>(ms.size()),
                    ms.front(), ms[ms.size() / 2], ms.back());
    }
};

}  // namespace

int main() {
    std::string pattern =
        std::filesystem::temp_directory_path().string() + "/bench_export_modern.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_export_modern: mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    bench::WriteGeneratedGedcom(dir + "/IN.GED");
    if (!Import(dir)) {
        std::fprintf(stderr, "bench_export_modern: the import did not finish\n");
        std::filesystem::remove_all(dir);
        return 1;
    }
    Times paf;
    Times modern;
    gedcom::ModernExportSummary summary;
    // The two exports take turns, so that neither has the warmer cache.
    for (int run = 0; run < kRuns; ++run) {
        const double paf_ms = TimedPafExport(dir);
        const double modern_ms = TimedModernExport(dir, summary);
        if (paf_ms < 0 || modern_ms < 0) {
            std::fprintf(stderr, "bench_export_modern: an export did not finish\n");
            std::filesystem::remove_all(dir);
            return 1;
        }
        paf.ms.push_back(paf_ms);
        modern.ms.push_back(modern_ms);
    }
    const auto paf_bytes = std::filesystem::file_size(dir + "/PAF.GED");
    const auto modern_bytes = std::filesystem::file_size(dir + "/MODERN.GED");
    std::filesystem::remove_all(dir);
    std::printf("exports of the generated file's database (%d individuals, %d families imported), "
                "the 5.5.1 export writing %d INDI and %d FAM records:\n",
                bench::kIndividuals, bench::kFamilies, summary.persons, summary.families);
    paf.Print("PAF", paf_bytes);
    modern.Print("5.5.1", modern_bytes);
    return 0;
}
