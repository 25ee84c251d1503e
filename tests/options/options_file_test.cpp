// FOPTIONS.DT4 byte for byte: the value forms, the units, the captions with
// their widths, the NUL rule of Init1, and load-save round trips.
#include "options/options_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace options {
namespace {

// The field is three characters wide in each form. Plain keeps a place for the sign and cuts on
// the right, so 100 becomes " 10" and -100 becomes "-10". Code drops the sign and puts a single
// digit in the middle, and Character starts at the left edge. The cut values lose a digit for
// good.
TEST(FormatValue, ThePlainCodeAndCharacterForms) {
    const struct {
        int value;
        ValueForm form;
        const char* field;
    } cases[] = {
        {7, ValueForm::Plain, "  7"},      {15, ValueForm::Plain, " 15"},
        {-5, ValueForm::Plain, " -5"},     {0, ValueForm::Plain, "  0"},
        {99, ValueForm::Plain, " 99"},     {100, ValueForm::Plain, " 10"},
        {196, ValueForm::Plain, " 19"},    {-100, ValueForm::Plain, "-10"},
        {15, ValueForm::Code, "15 "},      {155, ValueForm::Code, "155"},
        {0, ValueForm::Code, " 0 "},       {5, ValueForm::Code, " 5 "},
        {27, ValueForm::Code, "27 "},      {-5, ValueForm::Code, " 5 "},
        {1000, ValueForm::Code, "100"},    {196, ValueForm::Character, "196"},
        {45, ValueForm::Character, "45 "}, {5, ValueForm::Character, "5  "},
        {0, ValueForm::Character, "0  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value, c.form), c.field)
            << c.value << " form " << static_cast<int>(c.form);
    }
}

// Blanks are skipped even between digits, so "1 2" is 12. A field with no digits reads as 0, which
// means that "x" cannot be told from a stored zero.
TEST(ReadValue, TakesTheFieldAsADecimalNumberIgnoringBlanks) {
    const struct {
        const char* field;
        int value;
    } cases[] = {
        {" 12", 12}, {"27 ", 27}, {"196", 196}, {"  7", 7}, {" -5", -5},
        {"5  ", 5},  {"   ", 0},  {"1 2", 12},  {"x", 0},   {"100", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadValue(c.field), c.value) << c.field;
}

// A file of the right shape, written by hand: line n's value field holds
// `values[n - 1]`.
std::string HandMadeFile(const std::vector<std::string>& values, const std::string& othr1,
                         const std::string& othr5, const std::string& init1) {
    // Five characters each, blanks included, since the equals sign must be the sixth. The order is
    // the order of the lines, and a value is found by its position.
    const char* labels[] = {"FormF", "FormB", "DataF", "Date ", "Clock", "Comp1", "Comp2", "Comp3",
                            "Comp4", "Comp5", "Comp6", "Comp7", "Reg1 ", "Reg2 ", "Reg3 ", "Reg4 ",
                            "Reg5 ", "Reg6 ", "Reg7 ", "Bold1", "Bold2", "Bold3", "Bold4", "Bold5",
                            "Bold6", "Bold7", "Boff1", "Boff2", "Boff3", "Boff4", "Boff5", "Boff6",
                            "Boff7", "Grfsp", "Pause", "Caplk", "Bo/cm", "Bcksp", "CRw/o", "CR&LF",
                            "Horz ", "Vert ", "Cor. ", "Right", "Down ", "ShoGN", "LPT  ", "HEAD ",
                            "CHECK", "Efcts", "Outpt", "Month", "Enter", "EXTR7"};
    std::string file;
    for (int i = 0; i < 54; ++i) {
        file += labels[i];
        file += "=";
        // Values not given become "  0", so an empty list makes a file of zeros. A value passed in
        // must be exactly 3 characters, or the units after it would shift.
        file += i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : "  0";
        file += "\r\n";
    }
    // Captions are 11 characters, and the 3 blanks added below fill the field of 14. The caller's
    // `othr1` and `othr5` must therefore be 11 long as well.
    const std::string captions[] = {
        othr1, "  Buried:  ", "   Other:  ", "     Ref:  ", othr5, "   Other:  "};
    const char* caption_labels[] = {"Othr1", "Othr2", "Othr3", "Othr4", "Othr5", "OthrM"};
    for (int i = 0; i < 6; ++i)
        file += std::string(caption_labels[i]) + "=" + captions[i] + "   \r\n";
    for (int i = 0; i < 3; ++i)
        file += "Othr =" + std::string(14, ' ') + "\r\n";
    // Each block is 42 characters before its 16 blanks, and `init1` must be given at that length.
    // Strings two and three are not blank, so a test can see when they are wiped.
    const std::string blocks[] = {"c:\\data" + std::string(35, ' '), init1,
                                  "string two" + std::string(32, ' '),
                                  "string three" + std::string(30, ' ')};
    const char* block_labels[] = {"PathF", "Init1", "Init2", "Init3"};
    for (int i = 0; i < 4; ++i)
        file += std::string(block_labels[i]) + "=" + blocks[i] + std::string(16, ' ') + "\r\n";
    file += "Othr =" + std::string(58, ' ') + "\r\n";
    return file;
}

// Each value is put in by its line number less one and read back by name, so a setting tied to the
// wrong line shows up.
TEST(DecodeOptionsFile, ReadsEachSettingFromItsUnit) {
    std::vector<std::string> values(54, "  0");
    values[0] = " 12";   // FormF: a blank and 12
    values[5] = "27 ";   // Comp1: 27 and a blank
    values[12] = "18 ";  // Reg1
    values[33] = "100";  // Grfsp
    values[40] = "196";  // Horz
    values[46] = "  2";  // LPT
    values[50] = "  2";  // Outpt
    values[52] = "  9";  // Enter, the last line read
    values[53] = "  7";  // EXTR7 is never read
    const std::string file =
        HandMadeFile(values, "ABCDEFGHIJK", "Occupation:", "ESC E" + std::string(37, ' '));
    // Guards the hand-made file itself: one wrong width would move the later units, and the checks
    // below would then fail for the wrong reason.
    ASSERT_EQ(file.size(), 1122u);
    const OptionsFile o = DecodeOptionsFile(file);
    EXPECT_EQ(o[Setting::FormF], 12);
    EXPECT_EQ(o[Setting::Comp1], 27);
    EXPECT_EQ(o[Setting::Reg1], 18);
    EXPECT_EQ(o[Setting::Grfsp], 100);
    EXPECT_EQ(o[Setting::Horz], 196);
    EXPECT_EQ(o[Setting::LPT], 2);
    EXPECT_EQ(o[Setting::Outpt], 2);
    EXPECT_EQ(o[Setting::Enter], 9);
    // Othr1 keeps 9 characters while Othr5 keeps 11, although both are stored in lines of the same
    // width.
    EXPECT_EQ(o[Caption::Othr1], "ABCDEFGHI") << "9 of the 11 characters";
    EXPECT_EQ(o[Caption::Othr2], "  Buried:");
    EXPECT_EQ(o[Caption::Othr5], "Occupation:") << "all 11";
    EXPECT_EQ(o[Caption::OthrM], "   Other:");
    EXPECT_EQ(o.PathF, "c:\\data" + std::string(35, ' ')) << "as stored";
    EXPECT_EQ(o.Init[0], "ESC E" + std::string(37, ' '));
    EXPECT_EQ(o.Init[2], "string three" + std::string(30, ' '));
}

TEST(DecodeOptionsFile, AnInit1StartingWithNulBlanksAllThreePrinterStrings) {
    // The NUL is built by count, because a literal "\0" turned into a string would be empty. The x
    // characters behind it would still show if only the first character were replaced.
    const std::string init1 = std::string(1, '\0') + std::string(41, 'x');
    const OptionsFile o = DecodeOptionsFile(HandMadeFile({}, "Baptized:  ", "Occupation:", init1));
    // Strings two and three held text in the file, so this shows that the first character of Init1
    // decides for them too.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(o.Init[static_cast<std::size_t>(k)], std::string(42, ' ')) << k;
    // A NUL elsewhere is kept.
    const std::string later = "x" + std::string(1, '\0') + std::string(40, ' ');
    EXPECT_EQ(DecodeOptionsFile(HandMadeFile({}, "Baptized:  ", "Occupation:", later)).Init[0],
              later);
}

// Saving can change a value once. Grfsp 100 is read correctly, is written as " 10" and comes back
// as 10. From then on the file stays the same.
TEST(EncodeOptionsFile, RoundTripsWithTheValueFormQuirks) {
    std::vector<std::string> values(54, "  0");
    values[33] = "100";  // Grfsp 100
    values[40] = "  5";  // Horz 5
    values[5] = "  0";   // Comp1 0
    const OptionsFile loaded =
        DecodeOptionsFile(HandMadeFile(values, "ABCDEFGHIJK", "Occupation:", std::string(42, ' ')));
    // Makes sure that 100 was really loaded, so that the loss seen below belongs to the saving.
    ASSERT_EQ(loaded[Setting::Grfsp], 100);
    const std::string saved = EncodeOptionsFile(loaded);
    ASSERT_EQ(saved.size(), 1122u);
    // Lines are 11-byte units: line n at (n - 1) x 11.
    EXPECT_EQ(saved.substr(33 * 11, 11), "Grfsp= 10\r\n") << "100 saved as a blank and 10";
    EXPECT_EQ(saved.substr(40 * 11, 11), "Horz =5  \r\n");
    EXPECT_EQ(saved.substr(5 * 11, 11), "Comp1= 0 \r\n");
    EXPECT_EQ(saved.substr(53 * 11, 11), "EXTR7=  0\r\n");
    // 22-byte unit 28 is lines 55-56; 66-byte unit 13 is lines 73-78.
    EXPECT_EQ(saved.substr(27 * 22, 22), "Othr1=ABCDEFGHI     \r\n");
    EXPECT_EQ(saved.substr(31 * 22, 22), "Othr5=Occupation:   \r\n");
    EXPECT_EQ(saved.substr(35 * 22, 22), "Othr =              \r\n");
    // The path has 7 characters, so 35 blanks complete its 42 and 16 more complete the 58.
    EXPECT_EQ(saved.substr(12 * 66, 66), "PathF=c:\\data" + std::string(35 + 16, ' ') + "\r\n");
    EXPECT_EQ(saved.substr(16 * 66, 66), "Othr =" + std::string(58, ' ') + "\r\n");

    const OptionsFile reloaded = DecodeOptionsFile(saved);
    EXPECT_EQ(reloaded[Setting::Grfsp], 10);
    EXPECT_EQ(reloaded[Setting::Horz], 5);
    EXPECT_EQ(reloaded[Caption::Othr1], "ABCDEFGHI");
    EXPECT_EQ(EncodeOptionsFile(reloaded), saved) << "a second round changes nothing more";
}

// The label with its equals sign takes 6 bytes, so short ones such as "Cor." carry a blank before
// the sign.
TEST(EncodeOptionsFile, WritesEveryLabelAsStored) {
    const std::string saved = EncodeOptionsFile(OptionsFile{});
    const struct {
        int line;
        const char* label;
    } cases[] = {{4, "Date ="},  {13, "Reg1 ="}, {37, "Bo/cm="}, {39, "CRw/o="},
                 {40, "CR&LF="}, {41, "Horz ="}, {42, "Vert ="}, {43, "Cor. ="},
                 {45, "Down ="}, {47, "LPT  ="}, {48, "HEAD ="}, {54, "EXTR7="}};
    for (const auto& c : cases) {
        EXPECT_EQ(saved.substr(static_cast<std::size_t>(c.line - 1) * 11, 6), c.label) << c.line;
    }
    // Single lines end in CR LF; a double line or block only at its end (the
    // CR LF of its first 11-byte line falls inside the text).
    for (std::size_t line = 0; line < 54; ++line) {
        EXPECT_EQ(saved.substr(line * 11 + 9, 2), "\r\n") << "line " << line + 1;
    }
    // Units 27 to 35 are the nine caption lines. Their CR LF stands at 20, after 6 bytes of label
    // and 14 of text.
    for (std::size_t unit = 27; unit < 36; ++unit)
        EXPECT_EQ(saved.substr(unit * 22 + 20, 2), "\r\n");
    // Units 12 to 16 are the path, the three printer strings and the spare line. The last one ends
    // at 17 x 66 = 1122, the end of the file.
    for (std::size_t unit = 12; unit < 17; ++unit)
        EXPECT_EQ(saved.substr(unit * 66 + 64, 2), "\r\n");
}

}  // namespace
}  // namespace options
