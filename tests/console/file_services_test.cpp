// The file existence codes, Caps Lock, the printer port status and the
// character replacement.
#include <gtest/gtest.h>

#include "console/caps_lock.h"
#include "console/file_exists.h"
#include "console/printer_port.h"
#include "console/replace_char.h"
#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace console {
namespace {

TEST(FileExists, GivesTheDirectorySearchCodes) {
    TempDir dir;
    dir.MakeDir("Data");
    dir.Write("Data/famlfile.dt4", "");
    platform::ScriptedPc box(dir.path());
    const struct {
        const char* path;
        int code;
    } cases[] = {
        {"C:\\DATA\\FAMLFILE.DT4", kFileFound},  // any letter case matches
        {"C:\\DATA\\", kFileFound},              // a directory matches too
        {"C:\\DATA", kFileFound},
        {"DATA\\famlfile.DT4", kFileFound},
        {"C:\\DATA\\MARRFILE.DT4", kFileNotFound},
        {"C:\\NODIR\\FAMLFILE.DT4", kPathNotFound},
        {"DFAMLFILE.DT4", kFileNotFound},    // a lone "D" in front of the name
        {"Q:FAMLFILE.DT4", kDriveNotReady},  // an unmapped drive, nothing asked
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(box.files(), c.path), c.code) << c.path;
    EXPECT_EQ(box.pc().KeyWaiting(), false);
}

TEST(ForceCapsLock, SetsBit40hAndKeepsTheOthers) {
    for (const int before : {0x00, 0x40, 0x13, 0xBF, 0xFF}) {
        platform::Bios bios;
        bios.keyboard_flags = static_cast<std::uint8_t>(before);
        ForceCapsLock(bios);
        EXPECT_EQ(bios.keyboard_flags, before | 0x40) << before;
        EXPECT_TRUE(bios.CapsLock());
    }
}

TEST(PrinterPortStatus, IsTwoForAPortTheBiosDoesNotList) {
    TempDir dir;
    platform::ScriptedPc one_port(dir.path());  // LPT1 only
    EXPECT_EQ(PrinterPortStatus(one_port.pc(), 2), 2);
    EXPECT_EQ(PrinterPortStatus(one_port.pc(), 1), platform::Devices::kPortReady);
    one_port.bios().printer_ports[0] = 0;  // the BIOS table decides
    EXPECT_EQ(PrinterPortStatus(one_port.pc(), 1), 2);

    platform::ScriptedPc two_ports(dir.path(), "", /*lpt2_present=*/true);
    two_ports.bios().printer_ports[1] = 0x278;
    EXPECT_EQ(PrinterPortStatus(two_ports.pc(), 2), platform::Devices::kPortReady);
}

TEST(ReplaceChar, ReplacesTheFirstCharacterOfFromByTheFirstOfTo) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"a-b-c", "-x", "+y", "a+b+c"},  // only the first characters count
        {"a-b-c", "", "+", "a-b-c"},
        {"a-b-c", "-", "", "a-b-c"},
        {"", "-", "+", ""},
        {"\xC4\xC4\xB3", "\xC4", "-", "--\xB3"},  // box-drawing bytes as plain bytes
        {"abc", "z", "+", "abc"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceChar(text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text << " " << c.from << " " << c.to;
    }
}

}  // namespace
}  // namespace console
