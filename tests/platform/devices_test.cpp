// Printer ports mapped to files, commands, nothing, or a test's capture.
#include "platform/devices.h"
#include "support/port_print.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <atomic>
#include <thread>

#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(Devices, DeviceNames) {
    struct Case {
        const char* name;
        DeviceName device;
    } cases[] = {
        {"LPT1:", DeviceName::Lpt1},     {"lpt1", DeviceName::Lpt1},  {"PRN", DeviceName::Lpt1},
        {"LPT2:", DeviceName::Lpt2},     {"SCRN:", DeviceName::Scrn}, {"scrn:", DeviceName::Scrn},
        {"NUL:", DeviceName::Nul},       {"nul", DeviceName::Nul},    {"LPT3:", DeviceName::None},
        {"CHART.TXT", DeviceName::None}, {"B:NUL", DeviceName::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDeviceName(c.name), c.device) << c.name;
}

TEST(Devices, Lpt1AppendsToLpt1PrnByDefaultAndLpt2IsAbsent) {
    TempDir dir;
    Devices devices(HostSettings::Defaults(dir.path()), RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));  // asking for the status leaves nothing behind
    ASSERT_TRUE(PrintOnPort(devices, 1, "\x1b@first\f").ok());
    ASSERT_TRUE(PrintOnPort(devices, 1, "second\f").ok());
    EXPECT_EQ(dir.Read("LPT1.PRN"), "\x1b@first\fsecond\f");

    EXPECT_FALSE(devices.PortPresent(2));
    EXPECT_EQ(devices.PortStatus(2), 2);
    EXPECT_FALSE(devices.OpenPort(2).ok());
}

TEST(Devices, APortMappedToAFileOrToNothing) {
    TempDir dir;
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[1] = dir / "second-printer.out";
    settings.printers[0] = "";
    Devices devices(settings, RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), 2);
    EXPECT_EQ(devices.PortStatus(2), Devices::kPortReady);
    ASSERT_TRUE(PrintOnPort(devices, 2, "bytes\r\n").ok());
    EXPECT_EQ(dir.Read("second-printer.out"), "bytes\r\n");
}

TEST(Devices, ADestinationThatCannotBeOpenedIsNotReady) {
    TempDir dir;
    dir.MakeDir("a-directory");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string destination;
        bool can_open;  // a pipe without a reader is not ready, but can still be waited on
    } cases[] = {
        {dir / "no-such-dir/printer", false},
        {dir / "a-directory", false},
        {dir / "fifo", true},
    };
    for (const Case& c : cases) {
        HostSettings settings = HostSettings::Defaults(dir.path());
        settings.printers[0] = c.destination;
        Devices devices(settings, RealHostIo());
        EXPECT_EQ(devices.PortStatus(1), Devices::kPortNotReady) << c.destination;
        if (!c.can_open) {
            EXPECT_FALSE(devices.OpenPort(1).ok()) << c.destination;
        }
    }

    // The existing file LPT1.PRN that the host refuses to open.
    dir.Write("LPT1.PRN", "old");
    FaultyHostIo io;
    io.FailOpen("LPT1.PRN", EACCES);
    Devices refused(HostSettings::Defaults(dir.path()), io);
    EXPECT_EQ(refused.PortStatus(1), Devices::kPortNotReady);
    auto sink = refused.OpenPort(1);
    ASSERT_FALSE(sink.ok());
    EXPECT_EQ(sink.fault(), Fault::AccessDenied);
    EXPECT_EQ(dir.Read("LPT1.PRN"), "old");
}

TEST(Devices, AFullDiskBehindAPortIsAFailedWrite) {
    TempDir dir;
    FaultyHostIo io;
    Devices devices(HostSettings::Defaults(dir.path()), io);
    auto sink = devices.OpenPort(1);
    ASSERT_TRUE(sink.ok());
    io.FailWritesAfter(2);
    EXPECT_EQ(sink.value()->Write("abcd").fault(), Fault::DiskFull);
    EXPECT_TRUE(sink.value()->Close().ok());
    EXPECT_EQ(dir.Read("LPT1.PRN"), "ab");
}

TEST(Devices, APortMappedToACommandPipesTheBytesIntoIt) {
    TempDir dir;
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[0] = "|cat > '" + (dir / "spooled") + "'";
    Devices devices(settings, RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    ASSERT_TRUE(PrintOnPort(devices, 1,
                      std::string("\x1b"
                                  "E\0page\f",
                                  8))
                    .ok());
    EXPECT_EQ(dir.Read("spooled"), std::string("\x1b"
                                               "E\0page\f",
                                               8));

    // A command that fails is reported when the port is closed.
    settings.printers[0] = "|exit 4";
    Devices failing(settings, RealHostIo());
    EXPECT_FALSE(PrintOnPort(failing, 1, "x").ok());
}

TEST(Devices, ACommandThatStopsReadingIsAFailedWriteNotTheEndOfTheProgram) {
    TempDir dir;
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[0] = "|exec 0<&-; sleep 0.1";  // closes its input at once
    Devices devices(settings, RealHostIo());
    auto sink = devices.OpenPort(1);
    ASSERT_TRUE(sink.ok());
    // More than a pipe holds, so the write meets the closed end (EPIPE).
    const std::string page(1024 * 1024, 'x');
    const Status written = sink.value()->Write(page);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.fault(), Fault::IoError);
    EXPECT_TRUE(sink.value()->Close().ok());  // the command itself ended well

    // The program goes on, and SIGPIPE is not left pending or blocked.
    sigset_t pending;
    sigemptyset(&pending);
    ASSERT_EQ(sigpending(&pending), 0);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    sigset_t mask;
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, nullptr, &mask), 0);
    EXPECT_FALSE(sigismember(&mask, SIGPIPE));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A destination that takes nothing never makes a call wait longer than it
// was told: the port opens at once, an offer comes back with nothing taken
// after its wait, and a command that never reads is stopped at once.
TEST(Devices, APortThatTakesNothingNeverWaitsLongerThanAsked) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string page(200 * 1024, 'x');
    const struct {
        const char* name;
        std::string destination;
        std::size_t taken_first;  // by the first offer: what fits into the pipe, at most
    } cases[] = {
        {"a FIFO without a reader", dir / "fifo", 0},
        {"a command that never reads", "|sleep 100", 64 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostSettings settings = HostSettings::Defaults(dir.path());
        settings.printers[0] = c.destination;
        Devices devices(settings, RealHostIo());
        auto start = std::chrono::steady_clock::now();
        auto sink = devices.OpenPort(1);
        ASSERT_TRUE(sink.ok()) << sink.error().detail;
        EXPECT_LT(SecondsSince(start), 0.5);
        auto first = sink.value()->WriteSome(page, 50);
        ASSERT_TRUE(first.ok());
        EXPECT_LE(first.value(), c.taken_first);
        // Once the pipe is full, nothing more goes in.
        start = std::chrono::steady_clock::now();
        auto next = sink.value()->WriteSome(std::string_view(page).substr(first.value()), 200);
        ASSERT_TRUE(next.ok());
        EXPECT_EQ(next.value(), 0u);
        const double waited = SecondsSince(start);
        EXPECT_GE(waited, 0.15);
        EXPECT_LT(waited, 1.0);
        // The command is still running after its input ended; giving up
        // stops it without a wait.
        auto finished = sink.value()->FinishWithin(100);
        ASSERT_TRUE(finished.ok());
        EXPECT_EQ(finished.value(), c.destination[0] != '|');
        start = std::chrono::steady_clock::now();
        sink.value()->Abandon();
        EXPECT_LT(SecondsSince(start), 1.0);
    }
}

TEST(Devices, AFifoThatASpoolerReadsGetsEveryByte) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string sent;
    for (int i = 0; sent.size() < 256 * 1024; ++i)
        sent += "line " + std::to_string(i) + "\r\n";
    std::string received;
    const int reader_fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_fd, 0);
    // A FIFO reads as ended while no writer has it open, which is so until
    // the port opens it: the spooler stops only at an end after the port
    // is closed again.
    std::atomic<bool> port_closed{false};
    std::thread reader([&] {
        char buffer[1000];
        for (;;) {
            const ssize_t n = ::read(reader_fd, buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 && port_closed) {
                break;
            } else {
                ::usleep(1000);
            }
        }
        ::close(reader_fd);
    });
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[0] = fifo;
    Devices devices(settings, RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    const Status printed = PrintOnPort(devices, 1, sent);
    port_closed = true;
    reader.join();
    EXPECT_TRUE(printed.ok()) << printed.error().detail;
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes";
}

TEST(Devices, CapturedPortsKeepTheirBytesInMemory) {
    TempDir dir;
    Devices devices(HostSettings::Defaults(dir.path()), RealHostIo());
    devices.CapturePort(2);
    EXPECT_EQ(devices.PortStatus(2), Devices::kPortReady);
    ASSERT_TRUE(PrintOnPort(devices, 2, "abc").ok());
    ASSERT_TRUE(PrintOnPort(devices, 2, "def").ok());
    EXPECT_EQ(devices.Captured(2), "abcdef");
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));
}

}  // namespace
}  // namespace platform
