// DOS names on host directories, and the record and text files.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Drive C: is `c`, drive B: is `b`; the other letters are not ready.
struct Drives {
    TempDir c;
    TempDir b;
    HostSettings settings;
    Drives() {
        settings = HostSettings::Defaults(c.path());
        settings.drives['B' - 'A'] = b.path();
    }
};

TEST(DosPaths, ResolveTable) {
    Drives d;
    d.c.MakeDir("SW/Data");
    d.c.Write("SW/Data/FamlFile.dt4", "x");
    d.c.Write("readme.txt", "x");
    d.c.Write("A Long Host Name.gedcom", "x");
    d.b.Write("SMITH.GED", "x");
    DosFileSystem files(d.settings, RealHostIo());

    struct Case {
        const char* dos;
        bool create;
        std::string host;  // empty: an error is expected
        Fault fault;
    } cases[] = {
        {"README.TXT", false, d.c / "readme.txt", {}},
        {"C:README.TXT", false, d.c / "readme.txt", {}},
        {"c:\\readme.txt", false, d.c / "readme.txt", {}},
        {"C:\\SW\\DATA\\FAMLFILE.DT4", false, d.c / "SW/Data/FamlFile.dt4", {}},
        {"C:/sw/data/famlfile.dt4", false, d.c / "SW/Data/FamlFile.dt4", {}},
        {"\\SW\\DATA\\", false, d.c / "SW/Data", {}},
        {"B:SMITH.GED", false, d.b / "SMITH.GED", {}},
        {"b:\\smith.ged", false, d.b / "SMITH.GED", {}},
        {"a long host name.GEDCOM", false, d.c / "A Long Host Name.gedcom", {}},
        {"SW\\..\\..\\..\\README.TXT", false, d.c / "readme.txt", {}},
        {"C:\\SW\\.\\DATA\\marrfile.dt4", true, d.c / "SW/Data/MARRFILE.DT4", {}},
        {"new.ged", true, d.c / "NEW.GED", {}},
        {"B:", false, d.b.path(), {}},
        {"missing.txt", false, "", Fault::NotFound},
        {"C:\\NODIR\\FILE.TXT", true, "", Fault::PathNotFound},
        {"C:\\README.TXT\\FILE", true, "", Fault::PathNotFound},
        {"A:FILE.TXT", false, "", Fault::DriveNotReady},
        {"D:\\", false, "", Fault::DriveNotReady},
        {"", false, "", Fault::BadName},
    };
    for (const Case& c : cases) {
        auto host = files.Resolve(c.dos, c.create);
        if (c.host.empty()) {
            ASSERT_FALSE(host.ok()) << c.dos;
            EXPECT_EQ(host.fault(), c.fault) << c.dos << ": " << host.error().detail;
        } else {
            ASSERT_TRUE(host.ok()) << c.dos << ": " << host.error().detail;
            EXPECT_EQ(host.value(), c.host) << c.dos;
        }
    }
}

// A name that begins with "/" is a path of this machine, whatever drive C:
// is; its parts are matched as a drive's are, and a new file gets capitals.
// "\" at the start and "C:/" stay on drive C:.
TEST(DosPaths, ANameBeginningWithSlashIsAHostPath) {
    Drives d;
    d.b.MakeDir("Royal Family");
    d.b.Write("Royal Family/famlfile.dt4", "x");
    d.c.MakeDir("SW");
    DosFileSystem files(d.settings, RealHostIo());
    const std::string dir = d.b / "Royal Family";  // absolute, outside drive C:
    ASSERT_EQ(dir.front(), '/');

    EXPECT_EQ(files.Resolve(dir + "/FAMLFILE.DT4").value(), dir + "/famlfile.dt4");
    EXPECT_EQ(files.Resolve(dir + "/famlfile.dt4").value(), dir + "/famlfile.dt4");
    EXPECT_EQ(files.Resolve(dir + "/").value(), dir);
    EXPECT_EQ(files.Resolve(dir + "/marrfile.dt4", true).value(), dir + "/MARRFILE.DT4");
    EXPECT_EQ(files.Resolve("/").value(), "/");
    EXPECT_EQ(files.Resolve(dir + "/../Royal Family/famlfile.dt4").value(), dir + "/famlfile.dt4");
    EXPECT_EQ(files.Resolve(dir + "/NOFILE.DT4").fault(), Fault::NotFound);
    EXPECT_EQ(files.Resolve(dir + "/nodir/FAMLFILE.DT4", true).fault(), Fault::PathNotFound);
    EXPECT_EQ(files.Resolve("\\SW").value(), d.c / "SW");
    EXPECT_EQ(files.Resolve("C:/SW").value(), d.c / "SW");

    // Opened, written and read back there.
    ASSERT_TRUE(files.ReplaceFile(dir + "/ALTKEYS.DT4", "macros").ok());
    EXPECT_EQ(files.ReadAll(dir + "/altkeys.dt4").value(), "macros");
    EXPECT_TRUE(d.b.Exists("Royal Family/ALTKEYS.DT4"));
}

TEST(DosPaths, AnExactMatchWinsOverOneThatDiffersInCase) {
    Drives d;
    d.c.Write("notes.txt", "small");
    d.c.Write("NOTES.TXT", "capital");
    DosFileSystem files(d.settings, RealHostIo());
    EXPECT_EQ(files.Resolve("notes.txt").value(), d.c / "notes.txt");
    EXPECT_EQ(files.Resolve("NOTES.TXT").value(), d.c / "NOTES.TXT");
}

TEST(DosPaths, WithoutAnExactMatchTheFirstNameInSortedOrderIsTaken) {
    Drives d;
    d.c.Write("notes.txt", "small");
    d.c.Write("NOTES.TXT", "capital");
    d.c.Write("Notes.Txt", "mixed");
    d.c.Write("letter.txt", "small");
    d.c.Write("Letter.TXT", "mixed");
    DosFileSystem files(d.settings, RealHostIo());
    // Capitals sort before small letters, so the name in capitals wins
    // where there is one, and otherwise the mixed one before the small one.
    EXPECT_EQ(files.Resolve("notes.TXT").value(), d.c / "NOTES.TXT");
    EXPECT_EQ(files.Resolve("notes.TXT", true).value(), d.c / "NOTES.TXT");
    EXPECT_EQ(files.Resolve("LETTER.txt").value(), d.c / "Letter.TXT");
    EXPECT_EQ(files.Resolve("LETTER.TXT", true).value(), d.c / "Letter.TXT");
}

// Counts the directory listings the file layer asks for and its looks at
// names (those that found nothing apart); the directory `unreadable` can be
// searched but not listed.
class ListingCountingHostIo : public FaultyHostIo {
public:
    int listings = 0;
    int stats = 0;
    int stats_that_found_nothing = 0;
    std::string unreadable;
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
        ++listings;
        if (path == unreadable)
            return -EACCES;
        return FaultyHostIo::ListDirectory(path, names);
    }
    int Stat(const std::string& path, struct stat* info) override {
        ++stats;
        const int got = FaultyHostIo::Stat(path, info);
        if (got != 0)
            ++stats_that_found_nothing;
        return got;
    }
};

// Sets the directory's modification time to `seconds` after the epoch, as a
// change by another program would move it on.
void SetModified(const std::string& dir, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

TEST(DosPaths, NewFilesInOneDirectoryListItOnceAndChangesByOthersAreSeen) {
    Drives d;
    d.c.MakeDir("Notes");
    d.c.Write("Notes/old.txt", "old");
    ListingCountingHostIo io;
    DosFileSystem files(d.settings, io);
    for (int n = 1; n <= 50; ++n) {
        const std::string name = "C:\\NOTES\\f" + std::to_string(n) + ".txt";
        auto text = files.CreateText(name);
        ASSERT_TRUE(text.ok()) << name;
        EXPECT_EQ(files.Resolve(name).value(),
                  d.c / ("Notes/F" + std::to_string(n) + ".TXT"));
    }
    EXPECT_EQ(io.listings, 2) << "the drive's root once for Notes, and Notes once";
    EXPECT_EQ(files.Resolve("C:\\NOTES\\OLD.TXT").value(), d.c / "Notes/old.txt");

    // Another program adds a file and removes one: the directory's time moves
    // on, and the next look lists it again.
    d.c.Write("Notes/added.txt", "x");
    ASSERT_EQ(std::remove((d.c / "Notes/F7.TXT").c_str()), 0);
    SetModified(d.c / "Notes", 1000000);
    EXPECT_EQ(files.Resolve("C:\\NOTES\\ADDED.TXT").value(), d.c / "Notes/added.txt");
    EXPECT_EQ(files.Resolve("C:\\NOTES\\f7.txt").fault(), Fault::NotFound);
    EXPECT_EQ(io.listings, 3);

    // A file removed through the layer is gone at once, whatever the time.
    ASSERT_TRUE(files.Delete("C:\\NOTES\\added.TXT").ok());
    SetModified(d.c / "Notes", 1000000);
    EXPECT_EQ(files.Resolve("C:\\NOTES\\Added.txt").fault(), Fault::NotFound);
}

// The import's way with a person text file: is it there already? then
// create it. The kept listing answers the first question, so no name is
// looked for on the host only to find nothing, and each file costs the same
// few looks however many came before it.
TEST(DosPaths, NewFilesAreMadeWithoutLooksThatFindNothing) {
    Drives d;
    d.c.Write("FamlFile.dt4", "x");
    ListingCountingHostIo io;
    DosFileSystem files(d.settings, io);
    ASSERT_EQ(files.Resolve("FAMLFILE.DT4").value(), d.c / "FamlFile.dt4");
    const int stats_before = io.stats;
    constexpr int kFiles = 300;
    for (int n = 1; n <= kFiles; ++n) {
        const std::string name = "f1n" + std::to_string(n) + ".txt";
        ASSERT_FALSE(files.Exists(name)) << name;
        ASSERT_TRUE(files.CreateText(name).ok()) << name;
    }
    EXPECT_EQ(io.stats_that_found_nothing, 0);
    // The directory at each of the two lookups, and once more after the
    // file was made.
    EXPECT_EQ(io.stats - stats_before, 3 * kFiles);
    EXPECT_EQ(io.listings, 1);
    EXPECT_TRUE(d.c.Exists("F1N300.TXT"));
    EXPECT_EQ(files.Resolve("F1n17.Txt").value(), d.c / "F1N17.TXT");
    EXPECT_EQ(files.Resolve("famlfile.DT4").value(), d.c / "FamlFile.dt4");

    // An empty directory is listed once too.
    d.c.MakeDir("Empty");
    EXPECT_EQ(files.Resolve("EMPTY\\NONE.TXT").fault(), Fault::NotFound);
    const int listings_before = io.listings;
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(files.Resolve("EMPTY\\NONE.TXT").fault(), Fault::NotFound);
    EXPECT_EQ(io.listings, listings_before);
}

TEST(DosPaths, InADirectoryThatCannotBeListedOnlyExactNamesAndCapitalsAreFound) {
    Drives d;
    d.c.MakeDir("Locked");
    d.c.Write("Locked/readme.txt", "x");
    d.c.Write("Locked/DATA.DT4", "x");
    d.c.Write("Locked/Mixed.Txt", "x");
    ListingCountingHostIo io;
    io.unreadable = d.c / "Locked";
    DosFileSystem files(d.settings, io);
    EXPECT_EQ(files.Resolve("C:\\LOCKED\\readme.txt").value(), d.c / "Locked/readme.txt");
    EXPECT_EQ(files.Resolve("C:\\LOCKED\\data.Dt4").value(), d.c / "Locked/DATA.DT4");
    EXPECT_EQ(files.Resolve("C:\\LOCKED\\mixed.txt").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.Resolve("C:\\LOCKED\\NEW.TXT", true).fault(), Fault::AccessDenied);
}

TEST(DosPaths, AMappedDirectoryThatIsGoneIsADriveNotReady) {
    Drives d;
    d.settings.drives['E' - 'A'] = d.c / "unplugged";
    DosFileSystem files(d.settings, RealHostIo());
    EXPECT_EQ(files.Resolve("E:X").fault(), Fault::DriveNotReady);
}

TEST(DosFiles, FindFirstCodes) {
    Drives d;
    d.c.MakeDir("SW");
    d.c.Write("SW/FAMLFILE.DT4", "");
    DosFileSystem files(d.settings, RealHostIo());
    struct Case {
        const char* dos;
        int code;
    } cases[] = {
        {"C:\\SW\\FAMLFILE.DT4", 0},
        {"c:\\sw\\famlfile.dt4", 0},
        {"C:\\SW\\", 0},  // a directory matches too
        {"C:\\SW", 0},
        {"C:\\SW\\NOFILE.DT4", 258},
        {"C:\\NOSW\\FAMLFILE.DT4", 259},
        {"A:\\FAMLFILE.DT4", 2},  // drive not ready: the hardware error code
        {"Q:", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files.FindFirst(c.dos), c.code) << c.dos;
}

TEST(DosFiles, RandomFilesReadAndWriteAtOffsets) {
    Drives d;
    DosFileSystem files(d.settings, RealHostIo());
    auto file = files.OpenRandom("data.dt4");
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(d.c.Exists("DATA.DT4"));  // created, with its name in capitals
    EXPECT_EQ(file->Length().value(), 0u);
    ASSERT_TRUE(file->WriteAt(0, "0123456789").ok());
    ASSERT_TRUE(file->WriteAt(5, "abc").ok());
    ASSERT_TRUE(file->WriteAt(10, "XY").ok());
    EXPECT_EQ(file->Length().value(), 12u);
    char buffer[8] = {};
    EXPECT_EQ(file->ReadAt(8, buffer, 8).value(), 4u);  // short at the end
    EXPECT_EQ(std::string(buffer, 4), "89XY");
    ASSERT_TRUE(file->Close().ok());
    EXPECT_EQ(d.c.Read("DATA.DT4"), "01234abc89XY");

    // An existing file is opened as it is, not emptied.
    auto again = files.OpenRandom("DATA.DT4");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->Length().value(), 12u);
}

std::vector<std::string> ReadLines(DosFileSystem& files, const char* name) {
    auto reader = files.OpenText(name);
    EXPECT_TRUE(reader.ok());
    std::vector<std::string> lines;
    std::string line;
    while (reader->ReadLine(line))
        lines.push_back(line);
    EXPECT_TRUE(reader->status().ok());
    return lines;
}

TEST(DosFiles, TextLinesEndAtCrLfLfOrALoneCr) {
    Drives d;
    DosFileSystem files(d.settings, RealHostIo());
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"0 HEAD\r\n1 SOUR X\r\n0 TRLR\r\n", {"0 HEAD", "1 SOUR X", "0 TRLR"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},  // mixed, last line without an end
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"", {}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        d.c.Write("T.TXT", c.bytes);
        EXPECT_EQ(ReadLines(files, "t.txt"), c.lines) << c.bytes;
    }
}

TEST(DosFiles, ACrLfSplitAcrossTheReadBufferIsOneLineEnd) {
    Drives d;
    DosFileSystem files(d.settings, RealHostIo());
    const std::size_t buffer = 64 * 1024;
    const std::string first(buffer - 1, 'x');  // the CR is the buffer's last byte
    d.c.Write("BIG.TXT", first + "\r\nsecond\r\n");
    auto lines = ReadLines(files, "BIG.TXT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "second");

    d.c.Write("BIG.TXT", first + "\rsecond");  // a lone CR there
    lines = ReadLines(files, "BIG.TXT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "second");
}

TEST(DosFiles, TextIsWrittenWithCrLfCreatedAnewOrAppended) {
    Drives d;
    DosFileSystem files(d.settings, RealHostIo());
    {
        auto out = files.CreateText("out.ged");
        ASSERT_TRUE(out.ok());
        ASSERT_TRUE(out->WriteLine("0 HEAD").ok());
        ASSERT_TRUE(out->WriteLine("0 TRLR").ok());
        ASSERT_TRUE(out->Close().ok());
    }
    EXPECT_EQ(d.c.Read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
    {
        auto out = files.AppendText("OUT.GED");
        ASSERT_TRUE(out.ok());
        ASSERT_TRUE(out->Write("raw").ok());
    }  // closed and flushed when it goes away
    EXPECT_EQ(d.c.Read("OUT.GED"), "0 HEAD\r\n0 TRLR\r\nraw");
    {
        auto out = files.CreateText("OUT.GED");
        ASSERT_TRUE(out.ok());
    }
    EXPECT_EQ(d.c.Read("OUT.GED"), "");
    EXPECT_EQ(files.FileLength("out.ged").value(), 0u);
    ASSERT_TRUE(files.Delete("out.ged").ok());
    EXPECT_FALSE(files.Exists("OUT.GED"));
    EXPECT_EQ(files.Delete("out.ged").fault(), Fault::NotFound);
}

TEST(DosFiles, AFullDiskIsReportedAndKeptByTheWriter) {
    Drives d;
    FaultyHostIo io;
    DosFileSystem files(d.settings, io);
    auto out = files.CreateText("full.txt");
    ASSERT_TRUE(out.ok());
    io.FailWritesAfter(10);
    ASSERT_TRUE(out->WriteLine("0123456789abcdef").ok());  // still in the buffer
    const Status closed = out->Close();
    EXPECT_EQ(closed.fault(), Fault::DiskFull);
    EXPECT_EQ(out->WriteLine("more").fault(), Fault::DiskFull);
    io.Heal();
    EXPECT_EQ(d.c.Read("FULL.TXT"), "0123456789");  // what fitted

    // A record write that runs into the full disk half way.
    auto file = files.OpenRandom("FAMLFILE.DT4");
    ASSERT_TRUE(file.ok());
    io.FailWritesAfter(4);
    EXPECT_EQ(file->WriteAt(0, "12345678").fault(), Fault::DiskFull);
    io.FailWritesAfter(0, EIO);
    EXPECT_EQ(file->WriteAt(0, "1").fault(), Fault::IoError);
}

// A record that cannot be written whole leaves no part of itself at the end
// of the file: readers would count a cut-short last record as a record.
TEST(DosFiles, ARecordWriteThatFailsHalfWayLeavesTheFileAsItWas) {
    const std::string old_file = "0123456789*\r\n";  // one record of 13 bytes
    const std::string record = "ABCDEFGHIJ*\r\n";
    const struct Case {
        const char* name;
        std::uint64_t offset;
        long bytes_that_fit;
        int error;
        Fault fault;
    } cases[] = {
        {"appended, disk full after 5 bytes", 13, 5, ENOSPC, Fault::DiskFull},
        {"appended, disk full at once", 13, 0, ENOSPC, Fault::DiskFull},
        {"appended, I/O error after 12 bytes", 13, 12, EIO, Fault::IoError},
        {"past a gap, disk full after 3 bytes", 39, 3, ENOSPC, Fault::DiskFull},
        {"over the last record and beyond it", 6, 9, ENOSPC, Fault::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drives d;
        d.c.Write("MARRFILE.DT4", old_file);
        FaultyHostIo io;
        DosFileSystem files(d.settings, io);
        auto file = files.OpenRandom("MARRFILE.DT4");
        ASSERT_TRUE(file.ok());
        io.FailWritesAfter(c.bytes_that_fit, c.error);
        EXPECT_EQ(file->WriteAt(c.offset, record).fault(), c.fault);
        io.Heal();
        const std::string now = d.c.Read("MARRFILE.DT4");
        ASSERT_EQ(now.size(), old_file.size()) << "a part of the record stayed at the end";
        if (c.offset >= old_file.size()) {
            EXPECT_EQ(now, old_file);
        }
        // The file takes whole records again once there is room.
        ASSERT_TRUE(file->WriteAt(13, record).ok());
        EXPECT_EQ(d.c.Read("MARRFILE.DT4").substr(13), record);
    }
}

std::vector<std::string> Listing(const TempDir& dir) {
    std::vector<std::string> names;
    EXPECT_EQ(RealHostIo().ListDirectory(dir.path(), names), 0);
    return names;
}

TEST(DosFiles, ReplaceFileKeepsTheOldFileWhenTheNewOneCannotBeWritten) {
    Drives d;
    d.c.Write("FOPTIONS.DT4", "old contents");
    FaultyHostIo io;
    DosFileSystem files(d.settings, io);
    const std::vector<std::string> only_the_old_file = {"FOPTIONS.DT4"};
    struct Case {
        long bytes_that_fit;
        int error;
        Fault fault;
    } cases[] = {
        {3, ENOSPC, Fault::DiskFull},
        {0, ENOSPC, Fault::DiskFull},
        {3, EIO, Fault::IoError},
    };
    for (const Case& c : cases) {
        io.FailWritesAfter(c.bytes_that_fit, c.error);
        const Status replaced = files.ReplaceFile("foptions.dt4", "new contents that do not fit");
        EXPECT_EQ(replaced.fault(), c.fault) << c.error;
        EXPECT_EQ(d.c.Read("FOPTIONS.DT4"), "old contents");
        EXPECT_EQ(Listing(d.c), only_the_old_file);  // the scratch file is gone
    }
    io.Heal();
    io.FailOpen(".$$$", EACCES);  // a read-only directory
    EXPECT_EQ(files.ReplaceFile("FOPTIONS.DT4", "new").fault(), Fault::AccessDenied);
    EXPECT_EQ(d.c.Read("FOPTIONS.DT4"), "old contents");
    EXPECT_EQ(Listing(d.c), only_the_old_file);
    io.Heal();
    ASSERT_TRUE(files.ReplaceFile("FOPTIONS.DT4", "new").ok());
    EXPECT_EQ(d.c.Read("FOPTIONS.DT4"), "new");
    EXPECT_EQ(Listing(d.c), only_the_old_file);
}

TEST(DosFiles, ReplaceFileWritesTheScratchFileBesideTheOldOne) {
    Drives d;
    d.c.MakeDir("SW");
    d.c.Write("SW/FOPTIONS.DT4", "old");
    ASSERT_EQ(::chmod((d.c / "SW/FOPTIONS.DT4").c_str(), 0600), 0);
    FaultyHostIo io;
    DosFileSystem files(d.settings, io);
    ASSERT_TRUE(files.ReplaceFile("C:\\SW\\FOPTIONS.DT4", "new").ok());
    struct stat info {};
    ASSERT_EQ(::stat((d.c / "SW/FOPTIONS.DT4").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the old file's permissions carry over

    // The scratch file is NAME.$$$ in the same directory: make exactly that
    // name unopenable and the replacement must fail.
    io.FailOpen(d.c / "SW/FOPTIONS.$$$", EACCES);
    EXPECT_EQ(files.ReplaceFile("C:\\SW\\FOPTIONS.DT4", "newer").fault(), Fault::AccessDenied);
    EXPECT_EQ(d.c.Read("SW/FOPTIONS.DT4"), "new");

    // A file that has no extension, and one that is itself NAME.$$$.
    io.Heal();
    ASSERT_TRUE(files.ReplaceFile("C:\\SW\\ALTKEYS", "keys").ok());
    EXPECT_EQ(d.c.Read("SW/ALTKEYS"), "keys");
    d.c.Write("SW/OLD.$$$", "old");
    io.FailWritesAfter(0);
    EXPECT_EQ(files.ReplaceFile("C:\\SW\\OLD.$$$", "new").fault(), Fault::DiskFull);
    EXPECT_EQ(d.c.Read("SW/OLD.$$$"), "old");  // its scratch file has another name
    io.Heal();
    ASSERT_TRUE(files.ReplaceFile("C:\\SW\\OLD.$$$", "new").ok());
    EXPECT_EQ(d.c.Read("SW/OLD.$$$"), "new");
}

TEST(DosFiles, HostFailuresOfAnOpenBecomeFaults) {
    Drives d;
    d.c.Write("FAMLFILE.DT4", "x");
    FaultyHostIo io;
    DosFileSystem files(d.settings, io);
    struct Case {
        int error;
        Fault fault;
    } cases[] = {
        {EACCES, Fault::AccessDenied}, {EPERM, Fault::AccessDenied}, {EROFS, Fault::AccessDenied},
        {ENOSPC, Fault::DiskFull},     {EIO, Fault::IoError},        {EMFILE, Fault::IoError},
    };
    for (const Case& c : cases) {
        io.FailNthOpen(1, c.error);
        EXPECT_EQ(files.OpenRandom("famlfile.dt4").fault(), c.fault) << c.error;
        EXPECT_TRUE(files.OpenRandom("famlfile.dt4").ok()) << "only the first open fails";
    }
    const int before = io.opens();
    io.FailNthOpen(2, EIO);
    EXPECT_TRUE(files.OpenText("FAMLFILE.DT4").ok());
    EXPECT_EQ(files.OpenText("FAMLFILE.DT4").fault(), Fault::IoError);
    EXPECT_TRUE(files.OpenText("FAMLFILE.DT4").ok());
    EXPECT_EQ(io.opens(), before + 3);
}

TEST(DosFiles, OpenFailuresAreResults) {
    Drives d;
    FaultyHostIo io;
    DosFileSystem files(d.settings, io);
    io.FailOpen("LOCKED", EACCES);
    EXPECT_EQ(files.OpenRandom("locked.dt4").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.OpenText("nothing.ged").fault(), Fault::NotFound);
    EXPECT_EQ(files.CreateText("Q:OUT.GED").fault(), Fault::DriveNotReady);
    EXPECT_EQ(files.ReadAll("nothing.ged").fault(), Fault::NotFound);
}

TEST(DosFiles, ADirectoryDoesNotOpenAsAFile) {
    Drives d;
    d.c.MakeDir("GEDCOM");
    DosFileSystem files(d.settings, RealHostIo());
    EXPECT_EQ(files.OpenText("gedcom").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.ReadAll("GEDCOM").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.OpenRandom("GEDCOM").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.CreateText("GEDCOM").fault(), Fault::AccessDenied);
    EXPECT_EQ(files.AppendText("gedcom").fault(), Fault::AccessDenied);
}

}  // namespace
}  // namespace platform
