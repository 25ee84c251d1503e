// The headless transcript: each row as UTF-8 without its trailing blanks,
// gathered and written in pieces, and out before the program waits for a
// key, so that whoever types can see what it answers to.
#include "platform/headless_transcript.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/temp_dir.h"

extern char** environ;

namespace platform {
namespace {

// A row of cells: `text` from column 1 (code page 437 bytes), the rest
// `fill`.
std::array<Cell, kCols> Row(const std::string& text, std::uint8_t fill = ' ') {
    std::array<Cell, kCols> row;
    row.fill(Cell{fill, 0x07});
    for (std::size_t i = 0; i < text.size(); ++i) row[i].ch = static_cast<std::uint8_t>(text[i]);
    return row;
}

TEST(HeadlessTranscript, RowsAreUtf8WithoutTrailingBlanksAndTheFinalScreenEndsAtItsLastText) {
    TempDir dir;
    const int fd = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    {
        HeadlessTranscript transcript(fd);
        transcript.AddRow(Row("plain text").data());
        // A smiling face and a line glyph; a NUL inside shows as a blank, the
        // NULs after the text are blanks at the end.
        transcript.AddRow(Row(std::string("\x01\xC4x\0y", 5), 0).data());
        transcript.AddRow(Row("").data());
        transcript.AddRow(Row(std::string(80, '=')).data());
        Screen screen;
        screen.Clear();
        screen.PutText(1, 1, "top", 0x07);
        screen.PutText(3, 1, "third \x82t\x82", 0x07);  // e-acute twice
        transcript.AddFinalScreen(screen);
    }
    ::close(fd);
    EXPECT_EQ(dir.Read("out.txt"),
              "plain text\n"
              "\u263A\u2500x y\n"
              "\n" +
                  std::string(80, '=') +
                  "\n"
                  "top\n"
                  "\n"
                  "third \u00E9t\u00E9\n");
}

TEST(HeadlessTranscript, AFlushWritesWhatIsGatheredAndALongRunIsWrittenOnTheWay) {
    TempDir dir;
    const int fd = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    HeadlessTranscript transcript(fd);
    const auto row = Row(std::string(40, 'r'));
    std::string all;
    for (int n = 0; n < 5000; ++n) {
        transcript.AddRow(row.data());
        all += std::string(40, 'r') + "\n";
    }
    // 205,000 bytes: far more than is kept back.
    const std::string on_the_way = dir.Read("out.txt");
    EXPECT_GT(on_the_way.size(), all.size() / 2);
    EXPECT_LT(on_the_way.size(), all.size());
    transcript.Flush();
    EXPECT_EQ(dir.Read("out.txt"), all);
    ::close(fd);
}

// A row of 80 double lines takes three bytes of UTF-8 a cell, the most a
// row can take. Such rows after short rows of each length from 0 to 79 come
// to the point where the gathered rows are written at every place a row can
// start, and all of them come out whole.
TEST(HeadlessTranscript, RowsOfTheLongestTextComeOutWholeWhereverAWriteFalls) {
    const auto lines = Row(std::string(80, '\xCD'));
    std::string line_text;
    for (int i = 0; i < 80; ++i) line_text += "\u2550";
    for (std::size_t length = 0; length < kCols; ++length) {
        SCOPED_TRACE("short rows of " + std::to_string(length));
        TempDir dir;
        const int fd = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string short_text(length, 'a');
        std::string all;
        {
            HeadlessTranscript transcript(fd);
            for (int n = 0; n < 150; ++n) {
                transcript.AddRow(Row(short_text).data());
                transcript.AddRow(lines.data());
                all += short_text + "\n" + line_text + "\n";
            }
        }
        ::close(fd);
        ASSERT_EQ(dir.Read("out.txt"), all);
    }
}

// The probe program reading keys from a pipe that the test writes as it
// goes, its standard output another pipe.
class ProbeOnPipes {
public:
    explicit ProbeOnPipes(const TempDir& dir) {
        int to_probe[2];
        int from_probe[2];
        if (::pipe(to_probe) != 0 || ::pipe(from_probe) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_probe[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, from_probe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, to_probe[1]);
        posix_spawn_file_actions_addclose(&actions, from_probe[0]);
        const std::string command = "cd '" + dir.path() + "' && exec '" + SW_BUILD_DIR + "/tests/sw_probe'";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        if (::posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(to_probe[0]);
        ::close(from_probe[1]);
        keys_ = to_probe[1];
        output_ = from_probe[0];
    }
    ~ProbeOnPipes() {
        CloseKeys();
        if (output_ >= 0) ::close(output_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0; }
    void Type(const std::string& keys) { (void)!::write(keys_, keys.data(), keys.size()); }
    void CloseKeys() {
        if (keys_ >= 0) ::close(keys_);
        keys_ = -1;
    }
    // Reads the output until it holds `wanted` or `seconds` have passed.
    bool WaitFor(const std::string& wanted, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (got_.find(wanted) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0) return false;
            got_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    const std::string& got() const { return got_; }

private:
    pid_t pid_ = -1;
    int keys_ = -1;
    int output_ = -1;
    std::string got_;
};

TEST(HeadlessTranscript, ScrolledLinesAreOutBeforeTheProgramWaitsForTheNextKey) {
    TempDir dir;
    ProbeOnPipes probe(dir);
    ASSERT_TRUE(probe.started());
    // Thirty lines after the first: the first eight scroll off, and the
    // probe then waits for a key with the input still open.
    probe.Type("s");
    EXPECT_TRUE(probe.WaitFor("LINE 7\n", 10)) << "only this came: " << probe.got();
    EXPECT_EQ(probe.got(), "PROBE READY\nLINE 1\nLINE 2\nLINE 3\nLINE 4\nLINE 5\nLINE 6\nLINE 7\n");
    probe.Type("q");
    probe.CloseKeys();
    EXPECT_TRUE(probe.WaitFor("LINE 30\n", 10));
    std::string expected = "PROBE READY\n";
    for (int i = 1; i <= 30; ++i) expected += "LINE " + std::to_string(i) + "\n";
    EXPECT_EQ(probe.got(), expected);
}

}  // namespace
}  // namespace platform
