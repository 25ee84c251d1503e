// The options screens as they stand: screen 1's data path field alone, saved
// with F1 and nothing else changed.
#include "options/options_screens.h"

#include <gtest/gtest.h>

#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "options/scripted_host_pc.h"
#include "support/temp_dir.h"

namespace options {
namespace {

TEST(RunOptionsScreens, EditsThePathInGreyAndBlackAndSavesItWithF1) {
    TempDir dir;
    OptionsFile o;
    SetDefaultOptions(o, /*colour=*/true);
    o.SetPathF("C:\\OLD");
    o[Setting::Comp4] = 33;
    dir.Write("FOPTIONS.DT4", EncodeOptionsFile(o));
    ScriptedHostPc box(dir.path(), platform::RealHostIo(), "{End}\\NEW{Tab}{Enter}{F1}");
    console::EditorState editor;
    editor.colours = console::FieldColours{3, 1, 7};
    RunOptionsScreens(box.con, editor);

    ASSERT_EQ(box.keyboard.pages.size(), 8u);  // End \ N E W Tab Enter F1
    const std::string& first = box.keyboard.screens[0];
    EXPECT_EQ(first.substr(0, first.find('\n')), std::string(19, ' ') + "Options - Screen 1");
    const platform::Page& editing = box.keyboard.pages[0];
    EXPECT_EQ(editing[16 * 80 + 35].ch, 'C');
    EXPECT_EQ(editing[16 * 80 + 35].attr, platform::MakeAttribute(0, 7)) << "black on grey";
    EXPECT_EQ(editing[16 * 80 + 0].attr, platform::MakeAttribute(7, 0));
    EXPECT_EQ(box.screen.At(17, 36).attr, platform::MakeAttribute(7, 0)) << "grey on black after";
    EXPECT_EQ(box.Row(24).substr(1),
              "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change");

    o.SetPathF("C:\\OLD\\NEW");
    EXPECT_EQ(dir.Read("FOPTIONS.DT4"), EncodeOptionsFile(o)) << "only the path changed";
    EXPECT_EQ(editor.colours.FormF, 3);
    EXPECT_EQ(editor.colours.FormB, 1);
    EXPECT_EQ(editor.colours.DataF, 7);
}

}  // namespace
}  // namespace options
