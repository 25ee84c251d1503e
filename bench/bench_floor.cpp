// The import and the export against the I/O floor, in one run on one disk.
//
// The import reads the generated GEDCOM file of 6000 individuals and 3000
// families into an empty database; the export writes that database back to
// a GEDCOM file. Both run as swgedcom runs without a terminal: through
// platform::RunProgram, keys from a file on standard input, the transcript
// of scrolled lines and the final screen written to standard output, which
// is /dev/null here.
//
// The floor of each is the least any program could do on the same disk to
// get the same bytes there: for the import, one read of the GEDCOM file and
// one write of each DT4 file of the import's final bytes; for the export,
// one read of each DT4 file and one write of the GEDCOM file. The floor
// also makes the same syncs as the program: a first, untimed run of each
// on a host that counts its calls tells how many file syncs, directory
// syncs and file system syncs it makes, in which order, and the floor makes
// them in that order after its writes (file syncs over its files in turn).
// The person text files the import writes and the export reads are not in
// either floor.
//
// Each round runs the import, its floor, the export and its floor, so that
// a busy disk weighs on all four alike; the best and the median of the
// rounds are printed, with the program's time over the floor's.
//
//   bench_floor                 the benchmark
//   bench_floor --gedcom FILE   only writes the generated GEDCOM file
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

constexpr int kRounds = 15;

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

// The database files in `dir` by name, with their bytes.
std::map<std::string, std::string> DatabaseFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".DT4") == 0) {
            files[name] = ReadWhole(entry.path().string());
        }
    }
    return files;
}

void RemoveAllBut(const std::string& dir, const std::string& keep) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename() != keep)
            std::filesystem::remove_all(entry.path());
    }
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
                      const std::string& gedcom, const std::vector<char>& syncs,
                      const std::string& dir) {
    FloorTime time;
    const auto start = Clock::now();
    std::size_t read = 0;
    for (const std::string& name : names)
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--gedcom") == 0) {
        const bench::GedcomCounts counts = bench::WriteGeneratedGedcom(argv[2]);
        std::printf("%s: %ju bytes\n", argv[2], counts.bytes);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: bench_floor [--gedcom FILE]\n");
        return 2;
    }
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bench_floor.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("mkdtemp: " + std::string(std::strerror(errno)));
    const std::string scratch = pattern;
    const std::string db = scratch + "/db";
    const std::string floor = scratch + "/floor";
    std::filesystem::create_directories(db);
    std::filesystem::create_directories(floor);
    const std::string gedcom_path = db + "/IN.GED";
    const bench::GedcomCounts counts = bench::WriteGeneratedGedcom(gedcom_path);
    WriteFile(scratch + "/import.keys", kImportKeys);
    WriteFile(scratch + "/export.keys", kExportKeys);

    // The counted runs: what the programs write and which syncs they make.
    bench::CountingHostIo import_io;
    int import_lines = 0;
    if (CountedRun(db, kImportKeys, import_io, import_lines).find("structure is ok.") ==
        std::string::npos) {
        Fail("the counted import did not finish");
    }
    const std::map<std::string, std::string> database = DatabaseFiles(db);
    int text_files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(db)) {
        text_files += entry.path().extension() == ".TXT" ? 1 : 0;
    }
    std::vector<std::string> database_names;
    std::size_t database_bytes = 0;
    for (const auto& [name, bytes] : database) {
        database_names.push_back(name);
        database_bytes += bytes.size();
    }
    bench::CountingHostIo export_io;
    int export_lines = 0;
    if (CountedRun(db, kExportKeys, export_io, export_lines).find("FINISHED") ==
        std::string::npos) {
        Fail("the counted export did not finish");
    }
    const std::string exported = ReadWhole(db + "/OUT.GED");

    Series import_time, import_floor, import_floor_syncs;
    Series export_time, export_floor, export_floor_syncs;
    for (int round = 0; round < kRounds; ++round) {
        RemoveAllBut(db, "IN.GED");
        import_time.values.push_back(HeadlessRun(db, scratch + "/import.keys"));
        if (DatabaseFiles(db) != database || std::filesystem::exists(db + "/SWIMPORT.JNL")) {
            Fail("the import did not end as at first");
        }
        RemoveAllBut(floor, "");
        const FloorTime imported = ImportFloor(gedcom_path, database, import_io.syncs(), floor);
        import_floor.values.push_back(imported.total);
        import_floor_syncs.values.push_back(imported.syncs);

        export_time.values.push_back(HeadlessRun(db, scratch + "/export.keys"));
        if (ReadWhole(db + "/OUT.GED") != exported)
            Fail("the export wrote another file");
        RemoveAllBut(floor, "");
        const FloorTime written =
            ExportFloor(db, database_names, exported, export_io.syncs(), floor);
        export_floor.values.push_back(written.total);
        export_floor_syncs.values.push_back(written.syncs);
    }
    std::filesystem::remove_all(scratch);

    std::printf(
        "import of %d individuals, %d families, %d note lines, %d places\n"
        "  GEDCOM file %ju bytes -> %zu DT4 files, %zu bytes, and %d person text files\n"
        "  (not in the floor); %d lines scrolled\n"
        "  host calls: %s\n",
        bench::kIndividuals, bench::kFamilies, counts.note_lines, counts.places, counts.bytes,
        database.size(), database_bytes, text_files, import_lines, import_io.Summary().c_str());
    std::printf(
        "export of that database\n"
        "  %zu DT4 files -> GEDCOM file %zu bytes; %d lines scrolled\n"
        "  host calls: %s\n",
        database.size(), exported.size(), export_lines, export_io.Summary().c_str());
    std::printf("wall times over %d rounds in %s (removed)\n", kRounds, scratch.c_str());
    PrintComparison("import", import_time, import_floor, import_floor_syncs, 3);
    PrintComparison("export", export_time, export_floor, export_floor_syncs, 2);
    return 0;
}
