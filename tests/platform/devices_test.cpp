// Printer ports mapped to files, commands, nothing, or a test's capture.
#include "platform/devices.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

Status Print(Devices& devices, int port, std::string_view bytes) {
    auto sink = devices.OpenPort(port);
    if (!sink.ok()) return sink.error();
    if (Status written = sink.value()->Write(bytes); !written.ok()) return written;
    return sink.value()->Close();
}

TEST(Devices, DeviceNames) {
    struct Case {
        const char* name;
        DeviceName device;
    } cases[] = {
        {"LPT1:", DeviceName::Lpt1}, {"lpt1", DeviceName::Lpt1}, {"PRN", DeviceName::Lpt1},
        {"LPT2:", DeviceName::Lpt2}, {"SCRN:", DeviceName::Scrn}, {"scrn:", DeviceName::Scrn},
        {"NUL:", DeviceName::Nul},   {"nul", DeviceName::Nul},   {"LPT3:", DeviceName::None},
        {"CHART.TXT", DeviceName::None}, {"B:NUL", DeviceName::None},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDeviceName(c.name), c.device) << c.name;
}

TEST(Devices, Lpt1AppendsToLpt1PrnByDefaultAndLpt2IsAbsent) {
    TempDir dir;
    Devices devices(HostSettings::Defaults(dir.path()), RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    ASSERT_TRUE(Print(devices, 1, "\x1b@first\f").ok());
    ASSERT_TRUE(Print(devices, 1, "second\f").ok());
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
    ASSERT_TRUE(Print(devices, 2, "bytes\r\n").ok());
    EXPECT_EQ(dir.Read("second-printer.out"), "bytes\r\n");
}

TEST(Devices, ADestinationThatCannotBeOpenedIsNotReady) {
    TempDir dir;
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[0] = dir / "no-such-dir/printer";
    Devices devices(settings, RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortNotReady);
    EXPECT_FALSE(devices.OpenPort(1).ok());
}

TEST(Devices, APortMappedToACommandPipesTheBytesIntoIt) {
    TempDir dir;
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[0] = "|cat > '" + (dir / "spooled") + "'";
    Devices devices(settings, RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    ASSERT_TRUE(Print(devices, 1, std::string("\x1b" "E\0page\f", 8)).ok());
    EXPECT_EQ(dir.Read("spooled"), std::string("\x1b" "E\0page\f", 8));

    // A command that fails is reported when the port is closed.
    settings.printers[0] = "|exit 4";
    Devices failing(settings, RealHostIo());
    EXPECT_FALSE(Print(failing, 1, "x").ok());
}

TEST(Devices, CapturedPortsKeepTheirBytesInMemory) {
    TempDir dir;
    Devices devices(HostSettings::Defaults(dir.path()), RealHostIo());
    devices.CapturePort(2);
    EXPECT_EQ(devices.PortStatus(2), Devices::kPortReady);
    ASSERT_TRUE(Print(devices, 2, "abc").ok());
    ASSERT_TRUE(Print(devices, 2, "def").ok());
    EXPECT_EQ(devices.Captured(2), "abcdef");
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));
}

}  // namespace
}  // namespace platform
