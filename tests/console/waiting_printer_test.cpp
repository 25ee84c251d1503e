// A printer that takes no data never freezes the program: a FIFO that nobody
// reads, a print command that never reads its input, a pipe that fills up.
// The message comes within a few seconds, Esc gives the print up at once, the
// message row shows again what it held, and a printer that starts taking data
// again gets every byte. Real FIFOs and commands; times are real and bounded.
#include "console/waiting_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "console/printer_port.h"
#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A scripted PC whose LPT1 goes to `destination`; the keyboard keeps the
// screen at each key read.
struct PortPc : TestPc {
    PortPc(const std::string& drive_c, const std::string& destination, std::string_view keys)
        : TestPc(TestPcRecipe(drive_c).Printer(1, destination).Keys(keys).Photos()), con(pc) {}
    Console con;
};

TEST(WaitingPrinter, APrinterThatTakesNothingShowsTheMessageAndEscGivesUp) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string page(200 * 1024, 'x');  // more than a pipe holds
    const struct {
        const char* name;
        std::string destination;
        std::string bytes;
        bool stalls_in_write;  // else the bytes fit and closing waits
    } cases[] = {
        {"a FIFO without a reader", dir / "fifo", "page\f", true},
        {"a command that never reads, small print", "|sleep 100", "page\f", false},
        {"a command that never reads, a full pipe", "|sleep 100", page, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PortPc t(dir.path(), c.destination, "{~Esc}");
        t.con.Locate(24, 1);
        t.con.Print("the row as it was");
        t.con.Locate(10, 5);
        const auto start = Clock::now();
        auto opened = OpenPrinterPort(t.con, 1);
        ASSERT_TRUE(opened.ok()) << opened.error().detail;
        EXPECT_LT(SecondsSince(start), 0.5) << "opening never waits";
        platform::ByteSink& printer = *opened.value();

        const platform::Status written = printer.Write(c.bytes);
        EXPECT_EQ(written.ok(), !c.stalls_in_write);
        const platform::Status closed = printer.Close();
        EXPECT_TRUE(closed.ok()) << "Esc is no failure";
        const double seconds = SecondsSince(start);
        EXPECT_TRUE(printer.Cancelled());
        EXPECT_FALSE(printer.Write("more").ok()) << "nothing is sent after Esc";

        // The one key read was Esc, with the message on the message row.
        ASSERT_EQ(t.keyboard.photos.size(), 1u);
        EXPECT_EQ(ScreenRow(t.keyboard.photos[0].text, 24),
                  " Printer not ready - press Esc to cancel");
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.display.beeps(), 1);
        // The message after about 1.5 seconds, and no wait after Esc: the
        // command is stopped at once.
        EXPECT_GE(seconds, 1.4);
        EXPECT_LT(seconds, 3.0);
        std::fprintf(stderr, "[ timing ] %s: message and Esc after %.2f s\n", c.name, seconds);
        // The row and the cursor as they were.
        EXPECT_EQ(t.screen.RowText(24).rfind("the row as it was", 0), 0u) << t.screen.RowText(24);
        EXPECT_EQ(t.screen.row(), 10);
        EXPECT_EQ(t.screen.col(), 5);
    }
}

TEST(WaitingPrinter, AReaderThatComesLateGetsEveryByte) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string sent;
    for (int i = 0; sent.size() < 300 * 1024; ++i)
        sent += std::to_string(i) + "\r\n";
    std::string received;
    // A spooler that starts after 2 seconds and then reads slowly at first.
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        int reads = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            received.append(buffer, static_cast<std::size_t>(n));
            if (++reads < 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::close(fd);
    });
    PortPc t(dir.path(), fifo, "");
    const auto start = Clock::now();
    auto opened = OpenPrinterPort(t.con, 1);
    ASSERT_TRUE(opened.ok());
    const platform::Status written = opened.value()->Write(sent);
    const platform::Status closed = opened.value()->Close();
    const double seconds = SecondsSince(start);
    reader.join();
    EXPECT_TRUE(written.ok()) << written.error().detail;
    EXPECT_TRUE(closed.ok());
    EXPECT_FALSE(opened.value()->Cancelled());
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "every byte, in order";
    // The message stood while nobody read, and went when the reader came.
    EXPECT_EQ(t.display.beeps(), 1);
    EXPECT_EQ(t.screen.RowText(24), "");
    EXPECT_LT(seconds, 5.0);
    std::fprintf(stderr, "[ timing ] late reader: all %zu bytes after %.2f s\n", sent.size(),
                 seconds);
}

TEST(WaitingPrinter, APrinterThatTakesDataAtOnceShowsNothing) {
    TempDir dir;
    PortPc t(dir.path(), "|cat > '" + (dir / "spooled") + "'", "");
    auto opened = OpenPrinterPort(t.con, 1);
    ASSERT_TRUE(opened.ok());
    const std::string page(200 * 1024, 'y');
    EXPECT_TRUE(opened.value()->Write(page).ok());
    EXPECT_TRUE(opened.value()->Close().ok());
    EXPECT_EQ(dir.Read("spooled"), page);
    EXPECT_EQ(t.display.beeps(), 0);
    EXPECT_EQ(t.screen.RowText(24), "");
}

}  // namespace
}  // namespace console
