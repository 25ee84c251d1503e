// Only regular files open as files, without ever waiting; and a text line
// never grows past the longest line, however the file is made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "support/filling_disk_host_io.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

constexpr std::size_t kLongest = TextReader::kLongestLine;

// Runs `open` and gives its fault; an open that still waits after a few
// seconds fails the test (the FIFO at `fifo` is then opened at both ends
// so that the waiting open returns and the test can end).
Result<bool> OpenWithin(const std::function<Status()>& open, const std::string& fifo) {
    auto done = std::async(std::launch::async, open);
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_RDWR);
        done.wait();
        if (fd >= 0)
            ::close(fd);
        return Error{Fault::IoError, "the open waited"};
    }
    const Status status = done.get();
    if (status.ok())
        return true;
    return status.error();
}

// Makes a socket file at `path`; false when the host allows none here.
bool MakeSocket(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

TEST(RegularFiles, AFifoADeviceASocketOrADirectoryIsRefusedAtOnce) {
    TempDir c;
    HostSettings settings = HostSettings::Defaults(c.path());
    DosFileSystem files(settings, RealHostIo());
    ASSERT_EQ(::mkfifo((c / "PIPE.GED").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", (c / "ZERO.TXT").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", (c / "RANDOM.TXT").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", (c / "NULL.DT4").c_str()), 0);
    c.MakeDir("FOLDER.GED");
    // What a read is refused with: AccessDenied, as DOS says for a
    // directory; a socket does not even open on this host (IoError).
    struct Kind {
        std::string name;
        Fault fault;
    };
    std::vector<Kind> kinds = {{"PIPE.GED", Fault::AccessDenied},
                               {"ZERO.TXT", Fault::AccessDenied},
                               {"RANDOM.TXT", Fault::AccessDenied},
                               {"NULL.DT4", Fault::AccessDenied},
                               {"FOLDER.GED", Fault::AccessDenied}};
    if (MakeSocket(c / "SOCKET.TXT"))
        kinds.push_back({"SOCKET.TXT", Fault::IoError});
    const std::string fifo = c / "PIPE.GED";

    for (const Kind& kind : kinds) {
        const std::string& name = kind.name;
        SCOPED_TRACE(name);
        const std::function<Status()> reads[] = {
            [&] { auto r = files.OpenText(name); return r.ok() ? Status::Ok() : Status(r.error()); },
            [&] { auto r = files.ReadAll(name); return r.ok() ? Status::Ok() : Status(r.error()); },
            [&] { auto r = files.OpenRandom(name); return r.ok() ? Status::Ok() : Status(r.error()); },
        };
        for (const auto& read : reads) {
            const Result<bool> opened = OpenWithin(read, fifo);
            ASSERT_FALSE(opened.ok());
            EXPECT_EQ(opened.fault(), kind.fault) << opened.error().detail;
        }
        // Opens that write are refused too (a FIFO without a reader already
        // at the open), and nothing is written into the device or the pipe.
        const std::function<Status()> writes[] = {
            [&] { auto r = files.CreateText(name); return r.ok() ? Status::Ok() : Status(r.error()); },
            [&] { auto r = files.AppendText(name); return r.ok() ? Status::Ok() : Status(r.error()); },
            [&] {
                auto r = files.CreateReplacement(name);
                return r.ok() ? Status::Ok() : Status(r.error());
            },
        };
        for (const auto& write : writes) {
            const Result<bool> opened = OpenWithin(write, fifo);
            EXPECT_FALSE(opened.ok());
            if (!opened.ok()) {
                EXPECT_NE(opened.error().detail, "the open waited");
            }
        }
    }
    // The device links are still links to their devices.
    struct stat info {};
    ASSERT_EQ(::stat((c / "NULL.DT4").c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_FALSE(c.Exists("ZERO.TXT.$$$"));
}

// The real host, noting whether any read or write was made on a
// descriptor that does not wait.
class BlockingWatch : public FillingDiskHostIo {
public:
    long Read(int fd, void* buffer, std::size_t count) override {
        Note(fd);
        return FillingDiskHostIo::Read(fd, buffer, count);
    }
    long Write(int fd, const void* buffer, std::size_t count) override {
        Note(fd);
        return FillingDiskHostIo::Write(fd, buffer, count);
    }
    int calls = 0;
    int without_waiting = 0;

private:
    void Note(int fd) {
        ++calls;
        if ((::fcntl(fd, F_GETFL) & O_NONBLOCK) != 0)
            ++without_waiting;
    }
};

TEST(RegularFiles, ARegularFileOpenedThisWayReadsAndWritesAsBefore) {
    // The open is made without waiting; a regular file is switched back to
    // waiting reads and writes, and every byte goes through.
    TempDir c;
    HostSettings settings = HostSettings::Defaults(c.path());
    BlockingWatch io;
    DosFileSystem files(settings, io);
    // Four lines of 50000 characters: several write and read buffers.
    const std::string letters = "wxyz";
    auto writer = files.CreateText("BIG.TXT");
    ASSERT_TRUE(writer.ok());
    for (const char letter : letters)
        ASSERT_TRUE(writer->WriteLine(std::string(50000, letter)).ok());
    ASSERT_TRUE(writer->Close().ok());
    auto reader = files.OpenText("big.txt");
    ASSERT_TRUE(reader.ok());
    std::string line;
    for (const char letter : letters) {
        ASSERT_TRUE(reader->ReadLine(line));
        EXPECT_TRUE(line == std::string(50000, letter)) << letter;
        EXPECT_FALSE(reader->line_was_cut());
    }
    EXPECT_FALSE(reader->ReadLine(line));
    auto all = files.ReadAll("BIG.TXT");
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->size(), 4 * 50002u);
    EXPECT_GT(io.calls, 0);
    EXPECT_EQ(io.without_waiting, 0);
}

TEST(TextLines, ALineLongerThanTheLongestIsCutAndTheRestReadPast) {
    TempDir c;
    HostSettings settings = HostSettings::Defaults(c.path());
    DosFileSystem files(settings, RealHostIo());
    // Lines of 'a' to 'e', each of its own length, and the line ends that
    // follow them; a CR LF may fall across the reader's 64 KiB reads.
    const struct Line {
        std::size_t length;
        const char* end;
    } lines[] = {
        {kLongest, "\r\n"},          // the longest that is kept whole
        {kLongest + 1, "\n"},        // one more: cut
        {3 * kLongest + 5, "\r\n"},  // several reads long
        {10, "\r"},                  // a short line after the cut ones
        {2 * kLongest, ""},          // the last, without a line end
    };
    std::string bytes;
    char letter = 'a';
    for (const Line& line : lines) {
        bytes += std::string(line.length, letter++);
        bytes += line.end;
    }
    c.Write("LONG.TXT", bytes);

    auto reader = files.OpenText("LONG.TXT");
    ASSERT_TRUE(reader.ok());
    std::string text;
    letter = 'a';
    for (const Line& line : lines) {
        SCOPED_TRACE(std::string(1, letter));
        ASSERT_TRUE(reader->ReadLine(text));
        const std::size_t kept = line.length < kLongest ? line.length : kLongest;
        EXPECT_EQ(text, std::string(kept, letter));
        EXPECT_EQ(reader->line_was_cut(), line.length > kLongest);
        ++letter;
    }
    EXPECT_FALSE(reader->ReadLine(text));
    EXPECT_TRUE(reader->status().ok());
}

TEST(TextLines, AFileWithoutLineEndsIsOneCutLine) {
    // Made sparse: 200 MB that take no room on the disk and read as zero
    // bytes, with no line end anywhere.
    TempDir c;
    HostSettings settings = HostSettings::Defaults(c.path());
    DosFileSystem files(settings, RealHostIo());
    c.Write("HOLE.TXT", "");
    ASSERT_EQ(::truncate((c / "HOLE.TXT").c_str(), 200L * 1000 * 1000), 0);
    auto reader = files.OpenText("HOLE.TXT");
    ASSERT_TRUE(reader.ok());
    std::string text;
    ASSERT_TRUE(reader->ReadLine(text));
    EXPECT_EQ(text, std::string(kLongest, '\0'));
    EXPECT_TRUE(reader->line_was_cut());
    EXPECT_GE(text.capacity(), kLongest);
    EXPECT_LT(text.capacity(), 2 * kLongest) << "the rest was kept";
    EXPECT_FALSE(reader->ReadLine(text));
}

}  // namespace
}  // namespace platform
