// Loading the Alt-key macros from ALTKEYS.DT4.
#include "console/alt_key_macros.h"

#include <gtest/gtest.h>

#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace console {
namespace {

// The resize pads a short text and cuts a long one, so a record is 43 bytes in the file: 40 of
// text, the asterisk, carriage return and line feed.
std::string Record(const std::string& text) {
    std::string record = text;
    record.resize(40, ' ');
    return record + "*\r\n";
}

std::string BlankFile() {
    std::string file;
    for (int k = 0; k < 35; ++k)
        file += Record("<");
    return file;
}

TEST(LoadAltKeyMacros, CreatesAMissingFileWith35EmptyMacros) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    AltKeyMacros macros;
    // Set before the load so that the loop below also shows that loading replaces a macro already
    // in memory.
    macros.Set(16, "OLD<");
    ASSERT_TRUE(LoadAltKeyMacros(box.files(), "", macros).ok());
    EXPECT_EQ(dir.Read("ALTKEYS.DT4"), BlankFile());
    EXPECT_EQ(dir.Read("ALTKEYS.DT4").size(), 1505u);
    // A key code is its record number plus 15, so codes 16 to 50 cover records 1 to 35.
    for (int code = 16; code <= 50; ++code)
        EXPECT_EQ(macros.Text(static_cast<std::uint8_t>(code)), Record("<").substr(0, 40));
}

TEST(LoadAltKeyMacros, RewritesAFileOf1504BytesOrLessButKeepsACompleteOne) {
    const struct {
        std::size_t length;
        bool rewritten;
    } cases[] = {{0, true}, {43, true}, {1504, true}, {1505, false}, {1600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        TempDir dir;
        // Record 1 (Alt-Q) holds a macro; the rest is filler of the length.
        std::string file = Record("QUEEN<");
        // The 37 records make 1591 bytes, so the resize cuts the file in every case but 1600,
        // where it adds nine dots. At 1504 only the last line feed is missing, and still the whole
        // file is replaced.
        for (int k = 2; k <= 37; ++k)
            file += Record(k == 16 ? "SMITH<" : "X" + std::to_string(k) + "<");
        file.resize(c.length, '.');
        dir.Write("altkeys.dt4", file);
        platform::ScriptedPc box(dir.path());
        AltKeyMacros macros;
        ASSERT_TRUE(LoadAltKeyMacros(box.files(), "", macros).ok());
        if (c.rewritten) {
            EXPECT_EQ(dir.Read("altkeys.dt4"), BlankFile());
            // Record 1 was intact in the 43 and 1504 byte files, so a blank macro here means that
            // nothing is salvaged from a short file.
            EXPECT_EQ(macros.Text(16).substr(0, 2), "< ");
        } else {
            EXPECT_EQ(dir.Read("altkeys.dt4"), file) << "a complete file is only read";
            EXPECT_EQ(macros.Text(16), Record("QUEEN<").substr(0, 40));  // Alt-Q, record 1
            EXPECT_EQ(macros.Text(31), Record("SMITH<").substr(0, 40));  // Alt-S, record 16
            EXPECT_EQ(macros.Text(50), Record("X35<").substr(0, 40));    // Alt-M, record 35
        }
    }
}

TEST(LoadAltKeyMacros, ReportsADirectoryThatIsNotThere) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    AltKeyMacros macros;
    const platform::Status status = LoadAltKeyMacros(box.files(), "C:\\NONE\\", macros);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.fault(), platform::Fault::PathNotFound);
}

}  // namespace
}  // namespace console
