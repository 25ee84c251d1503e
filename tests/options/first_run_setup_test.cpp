// The first-run set-up: the set-up screen as drawn, and the 1122 bytes of the
// new FOPTIONS.DT4 on a colour and a monochrome display and with a typed
// path.
#include "options/first_run_setup.h"

#include <gtest/gtest.h>

#include "console/screen_image.h"
#include "options/load_options.h"
#include "options/setup_screen.h"
#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace options {
namespace {

// The file the set-up writes, line by line as the options file table gives
// the defaults. Only the colours and the path differ between the cases.
std::string ExpectedFile(const char* form_f, const char* form_b, const char* data_f,
                         const std::string& path) {
    // Each text is 9 characters, a label of 5 with its equals sign and a value of 3, so with CR LF
    // a line takes 11 bytes and the 54 lines take 594. The position of a value within its three
    // characters matters: "  1", "18 " and " 0 " are different forms.
    const char* single_lines[] = {
        form_f,      form_b,      data_f,      "Date =  1", "Clock=  0", "Comp1=15 ", "Comp2= 0 ",
        "Comp3= 0 ", "Comp4= 0 ", "Comp5= 0 ", "Comp6= 0 ", "Comp7= 0 ", "Reg1 =18 ", "Reg2 = 0 ",
        "Reg3 = 0 ", "Reg4 = 0 ", "Reg5 = 0 ", "Reg6 = 0 ", "Reg7 = 0 ", "Bold1=27 ", "Bold2=69 ",
        "Bold3= 0 ", "Bold4= 0 ", "Bold5= 0 ", "Bold6= 0 ", "Bold7= 0 ", "Boff1=27 ", "Boff2=70 ",
        "Boff3= 0 ", "Boff4= 0 ", "Boff5= 0 ", "Boff6= 0 ", "Boff7= 0 ", "Grfsp= 18", "Pause=  0",
        "Caplk=  0", "Bo/cm=  0", "Bcksp=  0", "CRw/o=  1", "CR&LF=  0", "Horz =196", "Vert =179",
        "Cor. =192", "Right=195", "Down =194", "ShoGN=  1", "LPT  =  1", "HEAD =  1", "CHECK=  1",
        "Efcts=  1", "Outpt=  0", "Month=  0", "Enter=  0", "EXTR7=  0",
    };
    std::string file;
    for (const char* line : single_lines)
        file += std::string(line) + "\r\n";
    // Caption lines take 22 bytes: 6 of label, 14 of text and CR LF. With the three spare lines
    // below there are nine of them, 198 bytes.
    file += "Othr1=Baptized:     \r\n";
    file += "Othr2=  Buried:     \r\n";
    file += "Othr3=   Other:     \r\n";
    file += "Othr4=     Ref:     \r\n";
    file += "Othr5=Occupation:   \r\n";
    file += "OthrM=   Other:     \r\n";
    for (int i = 0; i < 3; ++i)
        file += "Othr =              \r\n";
    std::string path42 = path;
    // `resize` pads a short path with blanks and cuts a long one, so the same line gives the
    // expected field for both.
    path42.resize(42, ' ');
    // The path field of 42 and 16 blanks make 58. With the label and CR LF the line is 66 bytes.
    file += "PathF=" + path42 + std::string(16, ' ') + "\r\n";
    // Together with the path these four make 5 x 66 = 330 bytes, and 594 + 198 + 330 = 1122. The
    // printer strings start out blank.
    for (const char* label : {"Init1=", "Init2=", "Init3=", "Othr ="}) {
        file += label + std::string(58, ' ') + "\r\n";
    }
    return file;
}

// One run of the set-up. The three colour members are whole 9-character lines of the file, not
// bare numbers, because `ExpectedFile` puts them in as they stand.
struct SetupCase {
    const char* name;
    bool monochrome;
    const char* keys;
    const char* form_f;
    const char* form_b;
    const char* data_f;
    std::string path;
};

// On a colour display the first answer decides the colours: C or c gives 3 on 1 with data in 7,
// other answers give 7 on 0 with data in 15. A monochrome display gets no question, so its scripts
// hold only the answer for the path.
TEST(FirstRunSetup, WritesThe1122BytesOfTheDefaults) {
    const SetupCase cases[] = {
        {"colour monitor, C typed", false, "c{Enter}{Enter}", "FormF=  3", "FormB=  1", "DataF=  7",
         ""},
        {"colour display, no colour monitor", false, "{Enter}{Enter}", "FormF=  7", "FormB=  0",
         "DataF= 15", ""},
        {"colour display, another answer", false, "CC{Enter}{Enter}", "FormF=  7", "FormB=  0",
         "DataF= 15", ""},
        {"monochrome: no question", true, "{Enter}", "FormF=  7", "FormB=  0", "DataF= 15", ""},
        {"a typed path, kept as typed", false, "C{Enter}c:\\sw\\data{Enter}", "FormF=  3",
         "FormB=  1", "DataF=  7", "c:\\sw\\data"},
        {"a path longer than 42 characters is cut", true,
         "C:\\AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDEEEE{Enter}", "FormF=  7", "FormB=  0",
         "DataF= 15", "C:\\AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDD"},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // An older, shorter file is already there, so the case also shows that the set-up replaces
        // it instead of adding to it.
        dir.Write("FOPTIONS.DT4", "a short old file");
        platform::ScriptedPc box(dir.path(), c.keys);
        // The mode has to be set before the set-up runs, since it decides whether the question is
        // asked.
        if (c.monochrome)
            box.bios().video_mode = platform::Bios::kMonochromeMode;
        console::Console con(box.pc());
        OptionsFile options;
        FirstRunSetup(con, options);
        const std::string written = dir.Read("FOPTIONS.DT4");
        EXPECT_EQ(written.size(), 1122u);
        EXPECT_EQ(written, ExpectedFile(c.form_f, c.form_b, c.data_f, c.path));
        // A question too many or too few would show here as keys left over or as a script that ran
        // out.
        EXPECT_EQ(box.keyboard().remaining(), 0u);

        OptionsFile reloaded;
        // Two results are checked: `ok()` says that no disk fault occurred, and the value says
        // that a file of the right length was found and read.
        auto loaded = LoadOptions(box.files(), reloaded);
        ASSERT_TRUE(loaded.ok());
        EXPECT_TRUE(loaded.value());
    }
}

// The set-up lays its defaults over the options it is given. Settings without a default keep the
// caller's value and reach the disk with it, so what the caller passes in matters.
TEST(FirstRunSetup, KeepsTheCodesAndSettingsWithoutADefault) {
    TempDir dir;
    platform::ScriptedPc box(dir.path(), "{Enter}{Enter}");
    console::Console con(box.pc());
    OptionsFile options;
    options[Setting::Comp4] = 7;
    options[Setting::Boff7] = 9;
    options[Setting::Outpt] = 2;
    options[Setting::Month] = 3;
    options[Setting::Enter] = 1;
    // The opposite case: Comp2 and Grfsp do have defaults, so 5 and 30 must give way to 0 and 18.
    options[Setting::Comp2] = 5;  // codes 1-3 have their defaults
    options[Setting::Grfsp] = 30;
    FirstRunSetup(con, options);
    const std::string file = dir.Read("FOPTIONS.DT4");
    EXPECT_EQ(file.substr(8 * 11, 11), "Comp4= 7 \r\n");
    EXPECT_EQ(file.substr(32 * 11, 11), "Boff7= 9 \r\n");
    EXPECT_EQ(file.substr(50 * 11, 11), "Outpt=  2\r\n");
    EXPECT_EQ(file.substr(51 * 11, 11), "Month=  3\r\n");
    EXPECT_EQ(file.substr(52 * 11, 11), "Enter=  1\r\n");
    EXPECT_EQ(file.substr(6 * 11, 11), "Comp2= 0 \r\n");
    EXPECT_EQ(file.substr(33 * 11, 11), "Grfsp= 18\r\n");
}

// The set-up screen's rows as the options file Part lists them.
std::vector<std::string> SetupRows() {
    // Index 0 stays unused so that the index equals the screen row. Rows not set below are empty
    // and stand for blank rows.
    std::vector<std::string> rows(26);
    rows[1] = std::string(27, ' ') + "Creating new options file";
    rows[3] = "Be sure your PROGRAM disk is NOT write protected.  The options file will be";
    rows[4] = "written at the same location as your programs.  The options file will contain";
    rows[5] = "the drive letter or PATH for the location of your DATA files.";
    rows[8] = "If you have a SINGLE DRIVE computer, be sure your data disk is in,";
    rows[9] = "then push enter.";
    rows[12] = "If you have a 2 DRIVE computer, be sure your data disk is";
    rows[13] = "in the B: drive, then below type  B:  and push enter.";
    rows[16] = "If you have a HARD DISK system, and you started this program from within";
    rows[17] = "the subdirectory where you want the data files, just push enter.";
    rows[18] = "If you want the data files in a different subdirectory, type it below.";
    rows[20] = "For example:" + std::string(7, ' ') + "C:\\SW\\";
    rows[23] = std::string(24, ' ') + "Data Path is:";
    return rows;
}

TEST(SetupScreenImage, IsTheWholeScreenInGreyOnBlack) {
    auto image = console::DecodeScreenImage(SetupScreenImage());
    // Asserted first because the lines below reach into the decoded image, which exists only on
    // success.
    ASSERT_TRUE(image.ok()) << image.error().detail;
    EXPECT_EQ(image->row, 1);
    EXPECT_EQ(image->col, 1);
    EXPECT_EQ(image->width, 80);
    EXPECT_EQ(image->height, 25);
    const std::vector<std::string> rows = SetupRows();
    for (int row = 1; row <= 25; ++row) {
        std::string text;
        for (int col = 1; col <= 80; ++col) {
            const platform::Cell& cell =
                image->cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
            text.push_back(static_cast<char>(cell.ch));
            EXPECT_EQ(cell.attr, 0x07) << row << "," << col;
        }
        // A text in `SetupRows` may be at most 80 characters long: the subtraction is unsigned and
        // would wrap to a huge count.
        EXPECT_EQ(text, rows[static_cast<std::size_t>(row)] +
                            std::string(80 - rows[static_cast<std::size_t>(row)].size(), ' '))
            << "row " << row;
    }
}

TEST(FirstRunSetup, ShowsTheSetupScreenAndTakesThePathAfterPathIs) {
    TempDir dir;
    platform::ScriptedPc box(dir.path(), "c{Enter}B:{Enter}");
    console::Console con(box.pc());
    con.Colour(7, 0);
    con.Clear();
    OptionsFile options;
    FirstRunSetup(con, options);
    const std::vector<std::string> rows = SetupRows();
    for (int row = 1; row <= 25; ++row) {
        // Row 23 also holds the typed answer, so it is compared separately below.
        if (row == 23)
            continue;
        EXPECT_EQ(box.Row(row), rows[static_cast<std::size_t>(row)]) << "row " << row;
    }
    // "Path is: " written over the second word; the answer from column 39.
    EXPECT_EQ(box.Row(23), std::string(24, ' ') + "Data Path is: B:");
    // The 24 blanks and "Data Path is: " with its 14 characters fill columns 1 to 38.
    EXPECT_EQ(box.screen().At(23, 39).ch, 'B');
    EXPECT_GT(box.clock().delays_ms(), 0) << "revealed step by step";
    // The path is padded to its full 42 characters in memory as well, not only in the file.
    EXPECT_EQ(options.PathF, "B:" + std::string(40, ' '));
}

}  // namespace
}  // namespace options
