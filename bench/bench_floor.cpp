// The import and the export against the I/O floor, in one run on one disk.
//
// The import reads a generated GEDCOM file of 6000 individuals and 3000
// families into an empty database; the export writes that database back to
// a GEDCOM file. Both run as swgedcom runs without a terminal: through
// platform::RunProgram, keys from a file on standard input, the transcript
// of scrolled lines and the final screen written to standard output, which
// is /dev/null here.
//
// Two workloads are measured in the same run. The compact one (about
// 1.25 MB, a short note line per individual) makes no person text files:
// the database is the five DT4 files alone. The full one (about 2.9 MB)
// gives every tenth individual notes long enough to go to a person text
// file, 600 in all, which the import creates and writes and the export
// reads.
//
// The floor of each program is the least any program could do on the same
// disk to get the same bytes there: for the import, one read of the GEDCOM
// file, one write of each DT4 file of the import's final bytes and, for
// each person text file, its creation and one write of its final bytes;
// for the export, one read of each DT4 file and of each person text file
// and one write of the GEDCOM file. The floor also makes the same syncs as
// the program: a first, untimed run of each on a host that counts its
// calls tells how many file syncs, directory syncs and file system syncs it
// makes, in which order, and the floor makes them in that order after its
// writes (file syncs over its DT4 or GEDCOM files in turn).
//
// Each round runs, for each workload, the import and its floor, then the
// export and its floor, so that a busy disk weighs on all of them alike;
// every other round runs each floor before its program instead of after
// it. Before each timed run the disk is settled (one untimed sync): the
// deletions that clear a directory for the run, and the writes of the run
// before, would otherwise be committed in the first sync of whichever run
// comes next. The best and the median of the rounds are printed, with the
// program's time over the floor's.
//
//   bench_floor                           the benchmark
//   bench_floor --gedcom FILE             only writes the full GEDCOM file
//   bench_floor --compact-gedcom FILE     only writes the compact one
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/counting_host_io.h"
#include "bench/generated_gedcom.h"
#include "gedcom/converter_program.h"
#include "platform/clock.h"
#include "platform/program.h"
#include "platform/scripted.h"

namespace {

constexpr int kRounds = 24;  // even, so that each order runs as often

// Import; continue; the current directory; the file; text files in the
// current directory; the 2.1 dialect; titles into the occupation; ready.
constexpr const char* kImportKeys = "A\nC\n\nIN.GED\n\n1\n3\nY\n";
// Export; continue; the current directory; the file; ready.
constexpr const char* kExportKeys = "C\nC\n\nOUT.GED\nY\n";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_floor: %s\n", what.c_str());
    std::exit(1);
}

std::string ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("open " + path + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        Fail("stat " + path + ": " + std::strerror(errno));
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail("read " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

void WriteWhole(int fd, const std::string& bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail("write " + path + ": " + std::strerror(errno));
        done += static_cast<std::size_t>(n);
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("create " + path + ": " + std::strerror(errno));
    WriteWhole(fd, bytes, path);
    ::close(fd);
}

// The files in `dir` whose names end in `suffix`, by name, with their bytes.
std::map<std::string, std::string> FilesEndingIn(const std::string& dir,
                                                 const std::string& suffix) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            files[name] = ReadWhole(entry.path().string());
        }
    }
    return files;
}

std::map<std::string, std::string> DatabaseFiles(const std::string& dir) {
    return FilesEndingIn(dir, ".DT4");
}

std::map<std::string, std::string> TextFiles(const std::string& dir) {
    return FilesEndingIn(dir, ".TXT");
}

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
    std::vector<std::string> names;
    for (const auto& entry : files)
        names.push_back(entry.first);
    return names;
}

std::size_t Bytes(const std::map<std::string, std::string>& files) {
    std::size_t bytes = 0;
    for (const auto& entry : files)
        bytes += entry.second.size();
    return bytes;
}

void RemoveAllBut(const std::string& dir, const std::string& keep) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() != keep)
            std::filesystem::remove_all(entry.path());
    }
}

// Commits what is still to be committed on the disk that holds `dir`: the
// deletions of the set-up and the writes of the run before. Every timed run
// starts after this, so that none pays in its first sync for work that is
// not its own: a deletion's commit frees the file's blocks (on a disk
// mounted with discard it also tells the device of them), and the program's
// directory loses more bytes in its set-up than the floor's.
void SettleDisk(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail("open " + dir + ": " + std::strerror(errno));
    ::syncfs(fd);
    ::close(fd);
}

// One untimed run of the converter on a PC whose files go through `io`;
// the final screen.
std::string CountedRun(const std::string& dir, const char* keys, bench::CountingHostIo& io,
                       int& scrolled_lines) {
    const platform::HostSettings settings = platform::HostSettings::Defaults(dir);
    platform::Screen screen;
    platform::RecordingDisplay display;
    platform::ScriptedKeyboard keyboard;
    keyboard.Add(keys);
    platform::VirtualClock clock(platform::RealClock().Today());
    platform::DosFileSystem files(settings, io);
    platform::Devices devices(settings, io);
    platform::Bios bios;
    platform::Pc pc(screen, display, keyboard, clock, files, devices, bios);
    scrolled_lines = 0;
    screen.SetScrollListener([&](const platform::Cell*) { ++scrolled_lines; });
    try {
        gedcom::RunConverter(pc);
    } catch (const platform::ProgramEnded&) {
    } catch (const std::exception& failure) {
        Fail(std::string("counted run: ") + failure.what());
    }
    return screen.Text();
}

// One run of the converter in `dir` as the program runs without a
// terminal; the wall time in milliseconds.
double HeadlessRun(const std::string& dir, const std::string& key_file) {
    std::fflush(stdout);
    const int keys = ::open(key_file.c_str(), O_RDONLY | O_CLOEXEC);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int saved_in = ::dup(STDIN_FILENO);
    const int saved_out = ::dup(STDOUT_FILENO);
    if (keys < 0 || null < 0 || saved_in < 0 || saved_out < 0)
        Fail("cannot set up the run");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    ::dup2(keys, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    const platform::ProgramInfo info{"swgedcom", "bench", "the converter, timed"};
    char name[] = "swgedcom";
    char* argv[] = {name, nullptr};
    const auto start = Clock::now();
    const int status =
        platform::RunProgram(1, argv, info, [](platform::Pc& pc) { gedcom::RunConverter(pc); });
    const double ms = MillisecondsSince(start);
    ::dup2(saved_in, STDIN_FILENO);
    ::dup2(saved_out, STDOUT_FILENO);
    for (int fd : {keys, null, saved_in, saved_out})
        ::close(fd);
    std::filesystem::current_path(before);
    if (status != 0)
        Fail("the converter ended with status " + std::to_string(status));
    return ms;
}

// The program's syncs, made by the floor after its writes: file syncs on
// `fds` in turn, directory syncs on `dir`, file system syncs on the first
// of `fds`.
void ReplaySyncs(const std::vector<char>& syncs, const std::vector<int>& fds,
                 const std::string& dir) {
    std::size_t next = 0;
    for (char kind : syncs) {
        if (kind == bench::CountingHostIo::kFileSync) {
            ::fsync(fds[next]);
            next = (next + 1) % fds.size();
        } else if (kind == bench::CountingHostIo::kDirectorySync) {
            const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(fd);
            ::close(fd);
        } else {
            ::syncfs(fds.front());
        }
    }
}

struct FloorTime {
    double total = 0;  // milliseconds
    double syncs = 0;  // of which the syncs
};

FloorTime ImportFloor(const std::string& gedcom_path,
                      const std::map<std::string, std::string>& database,
                      const std::map<std::string, std::string>& text_files,
                      const std::vector<char>& syncs, const std::string& dir) {
    FloorTime time;
    const auto start = Clock::now();
    const std::string gedcom = ReadWhole(gedcom_path);
    std::vector<int> fds;
    for (const auto& [name, bytes] : database) {
        const std::string path = dir + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            Fail("create " + path + ": " + std::strerror(errno));
        WriteWhole(fd, bytes, path);
        fds.push_back(fd);
    }
    for (const auto& [name, bytes] : text_files)
        WriteFile(dir + "/" + name, bytes);
    const auto synced_from = Clock::now();
    ReplaySyncs(syncs, fds, dir);
    time.syncs = MillisecondsSince(synced_from);
    for (int fd : fds)
        ::close(fd);
    time.total = MillisecondsSince(start);
    if (gedcom.empty())
        Fail("empty GEDCOM file");
    return time;
}

FloorTime ExportFloor(const std::string& database_dir, const std::vector<std::string>& names,
                      const std::vector<std::string>& text_names, const std::string& gedcom,
                      const std::vector<char>& syncs, const std::string& dir) {
    FloorTime time;
    const auto start = Clock::now();
    std::size_t read = 0;
    for (const std::string& name : names)
        read += ReadWhole(database_dir + "/" + name).size();
    for (const std::string& name : text_names)
        read += ReadWhole(database_dir + "/" + name).size();
    const std::string path = dir + "/OUT.GED";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("create " + path + ": " + std::strerror(errno));
    WriteWhole(fd, gedcom, path);
    const auto synced_from = Clock::now();
    ReplaySyncs(syncs, {fd}, dir);
    time.syncs = MillisecondsSince(synced_from);
    ::close(fd);
    time.total = MillisecondsSince(start);
    if (read == 0)
        Fail("empty database");
    return time;
}

struct Series {
    std::vector<double> values;
    double Best() const { return *std::min_element(values.begin(), values.end()); }
    double Median() const {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

void PrintComparison(const char* what, const Series& program, const Series& floor,
                     const Series& floor_syncs, double target) {
    std::printf("  %-7s program: best %7.1f ms, median %7.1f ms\n", what, program.Best(),
                program.Median());
    std::printf("  %-7s floor:   best %7.1f ms, median %7.1f ms (syncs: median %.1f ms)\n", what,
                floor.Best(), floor.Median(), floor_syncs.Median());
    const double ratio = program.Median() / floor.Median();
    std::printf(
        "  %-7s program / floor: %.2fx of the medians, %.2fx of the best (target %.0fx: %s)\n",
        what, ratio, program.Best() / floor.Best(), target, ratio <= target ? "met" : "not met");
}

// One workload: its GEDCOM file, what the first, counted runs made of it
// and the times of the rounds.
struct Workload {
    Workload(const char* title, bench::GedcomShape shape, bool text_files_expected,
             const std::string& dir)
        : title(title),
          shape(shape),
          text_files_expected(text_files_expected),
          db(dir + "/db"),
          floor(dir + "/floor") {}

    const char* title;
    bench::GedcomShape shape;
    bool text_files_expected;
    std::string db;     // where the programs run
    std::string floor;  // where the floors write
    bench::GedcomCounts counts;
    std::map<std::string, std::string> database;    // the DT4 files the import ends with
    std::map<std::string, std::string> text_files;  // the person text files it ends with
    std::vector<std::string> database_names;
    std::vector<std::string> text_names;
    std::string exported;
    bench::CountingHostIo import_io;
    bench::CountingHostIo export_io;
    int import_lines = 0;
    int export_lines = 0;
    Series import_time, import_floor, import_floor_syncs;
    Series export_time, export_floor, export_floor_syncs;
};

// Writes the workload's GEDCOM file and makes the counted runs: what the
// programs write and which syncs they make.
void Prepare(Workload& work) {
    std::filesystem::create_directories(work.db);
    std::filesystem::create_directories(work.floor);
    work.counts = bench::WriteGeneratedGedcom(work.db + "/IN.GED", work.shape);
    if (CountedRun(work.db, kImportKeys, work.import_io, work.import_lines)
            .find("structure is ok.") == std::string::npos) {
        Fail(std::string(work.title) + ": the counted import did not finish");
    }
    work.database = DatabaseFiles(work.db);
    work.text_files = TextFiles(work.db);
    if (work.text_files.empty() == work.text_files_expected)
        Fail(std::string(work.title) + ": not the person text files expected");
    work.database_names = Names(work.database);
    work.text_names = Names(work.text_files);
    if (CountedRun(work.db, kExportKeys, work.export_io, work.export_lines).find("FINISHED") ==
        std::string::npos) {
        Fail(std::string(work.title) + ": the counted export did not finish");
    }
    work.exported = ReadWhole(work.db + "/OUT.GED");
}

// One round: the import and its floor, then the export and its floor, each
// floor after its program or, with `floor_first`, before it; each program
// run checked against what the counted runs made.
void RunRound(Workload& work, const std::string& scratch, bool floor_first) {
    const auto program_import = [&] {
        RemoveAllBut(work.db, "IN.GED");
        SettleDisk(work.db);
        work.import_time.values.push_back(HeadlessRun(work.db, scratch + "/import.keys"));
        if (DatabaseFiles(work.db) != work.database || TextFiles(work.db) != work.text_files ||
            std::filesystem::exists(work.db + "/SWIMPORT.JNL")) {
            Fail(std::string(work.title) + ": the import did not end as at first");
        }
    };
    const auto import_floor = [&] {
        RemoveAllBut(work.floor, "");
        SettleDisk(work.floor);
        const FloorTime imported = ImportFloor(work.db + "/IN.GED", work.database,
                                               work.text_files, work.import_io.syncs(), work.floor);
        work.import_floor.values.push_back(imported.total);
        work.import_floor_syncs.values.push_back(imported.syncs);
    };
    const auto program_export = [&] {
        SettleDisk(work.db);
        work.export_time.values.push_back(HeadlessRun(work.db, scratch + "/export.keys"));
        if (ReadWhole(work.db + "/OUT.GED") != work.exported)
            Fail(std::string(work.title) + ": the export wrote another file");
    };
    const auto export_floor = [&] {
        RemoveAllBut(work.floor, "");
        SettleDisk(work.floor);
        const FloorTime written = ExportFloor(work.db, work.database_names, work.text_names,
                                              work.exported, work.export_io.syncs(), work.floor);
        work.export_floor.values.push_back(written.total);
        work.export_floor_syncs.values.push_back(written.syncs);
    };
    // The export floor reads the database files, which the program's import
    // of this round or of the one before has left in place.
    if (floor_first) {
        import_floor();
        program_import();
        export_floor();
        program_export();
    } else {
        program_import();
        import_floor();
        program_export();
        export_floor();
    }
}

void PrintWorkload(const Workload& work) {
    std::printf(
        "%s\n"
        "  import of %d individuals, %d families, %d note lines, %d places\n"
        "    GEDCOM file %ju bytes -> %zu DT4 files, %zu bytes, and %zu person text files,\n"
        "    %zu bytes (in the floor); %d lines scrolled\n"
        "    host calls: %s\n",
        work.title, bench::kIndividuals, bench::kFamilies, work.counts.note_lines,
        work.counts.places, work.counts.bytes, work.database.size(), Bytes(work.database),
        work.text_files.size(), Bytes(work.text_files), work.import_lines,
        work.import_io.Summary().c_str());
    std::printf(
        "  export of that database\n"
        "    %zu DT4 files and %zu person text files -> GEDCOM file %zu bytes;\n"
        "    %d lines scrolled\n"
        "    host calls: %s\n",
        work.database.size(), work.text_files.size(), work.exported.size(), work.export_lines,
        work.export_io.Summary().c_str());
    PrintComparison("import", work.import_time, work.import_floor, work.import_floor_syncs, 3);
    PrintComparison("export", work.export_time, work.export_floor, work.export_floor_syncs, 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 &&
        (std::strcmp(argv[1], "--gedcom") == 0 || std::strcmp(argv[1], "--compact-gedcom") == 0)) {
        const bench::GedcomShape shape = std::strcmp(argv[1], "--gedcom") == 0
                                             ? bench::GedcomShape::kFull
                                             : bench::GedcomShape::kCompact;
        const bench::GedcomCounts counts = bench::WriteGeneratedGedcom(argv[2], shape);
        std::printf("%s: %ju bytes\n", argv[2], counts.bytes);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: bench_floor [--gedcom FILE | --compact-gedcom FILE]\n");
        return 2;
    }
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bench_floor.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("mkdtemp: " + std::string(std::strerror(errno)));
    const std::string scratch = pattern;
    WriteFile(scratch + "/import.keys", kImportKeys);
    WriteFile(scratch + "/export.keys", kExportKeys);

    Workload compact("compact: short notes only, no person text files",
                     bench::GedcomShape::kCompact, false, scratch + "/compact");
    Workload full("full: long notes of every tenth individual in person text files",
                  bench::GedcomShape::kFull, true, scratch + "/full");
    Workload* const workloads[] = {&compact, &full};
    for (Workload* work : workloads)
        Prepare(*work);
    for (int round = 0; round < kRounds; ++round) {
        for (Workload* work : workloads)
            RunRound(*work, scratch, round % 2 == 1);
    }
    std::filesystem::remove_all(scratch);

    std::printf("wall times over %d rounds in %s (removed)\n", kRounds, scratch.c_str());
    for (const Workload* work : workloads)
        PrintWorkload(*work);
    return 0;
}
