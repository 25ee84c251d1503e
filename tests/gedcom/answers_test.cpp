// Reading answers: numbers, the two path answers, the header date and the
// NAME and TITL values.
#include <gtest/gtest.h>

#include <string>

#include "console/number_value.h"
#include "gedcom/answers.h"
#include "gedcom/header_date.h"
#include "gedcom/name_lines.h"
#include "gedcom/run_setup.h"

namespace gedcom {
namespace {

// The two numeric questions refuse a text that does not begin with a
// number; every answer is read by the one number rule.
TEST(NumberReading, LeadingNumbers) {
    struct Case {
        const char* text;
        bool is_number;
        double value;
    };
    const Case cases[] = {
        {"12 Smith", true, 12}, {"1 2", true, 12},  {"2.1", true, 2.1}, {"x", false, 0},
        {"", false, 0},         {"   ", false, 0},  {"-3", true, -3},   {"+4", true, 4},
        {".5", true, 0.5},      {"1e5", true, 1},   {"- 1", true, -1},  {"--1", false, 0},
        {"1.2.3", true, 1.2},   {"  7  ", true, 7}, {".", false, 0},    {"-", false, 0},
        {"0", true, 0},         {"3.", true, 3},    {"x1", false, 0},   {"6 .5", true, 6.5},
        {". 5", true, 0.5},     {"+.", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(BeginsWithNumber(c.text), c.is_number);
        EXPECT_DOUBLE_EQ(console::NumberValue(c.text), c.value);
    }
}

TEST(SetupAnswers, DataPathAndMessageFileDirAreNormalisedDifferently) {
    struct Case {
        const char* answer;
        const char* data_path;
        const char* message_dir;
    };
    const Case cases[] = {
        {"", "", ""},
        {"A", "A:\\", "A:"},
        {"B", "B:\\", "B:"},
        {"B:", "B:\\", "B:"},
        {"C:\\PATH", "C:\\PATH\\", "C:\\PATH\\"},
        {"C:\\PATH\\", "C:\\PATH\\", "C:\\PATH\\"},
        {"C:\\TXT", "C:\\TXT\\", "C:\\TXT\\"},
        {"sub", "sub\\", "sub\\"},
        {"AB", "AB\\", "AB"},
        // A directory of this machine, as typed, closed with "/" at the data
        // path; the message-file answer is stored for the suite's DOS
        // programs and closed with "\\" as any other.
        {"/home/Me/royal", "/home/Me/royal/", "/home/Me/royal\\"},
        {"/home/me/royal/", "/home/me/royal/", "/home/me/royal/\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.answer + "\"");
        EXPECT_EQ(NormaliseDataPath(c.answer), c.data_path);
        EXPECT_EQ(NormaliseMessageFileDir(c.answer), c.message_dir);
    }
    EXPECT_EQ(NormaliseMessageFileDir("  C:\\TXT  "), "C:\\TXT\\");
    EXPECT_EQ(NormaliseMessageFileDir(" b "), "b:");
}

TEST(HeaderDate, DayMonthAndYear) {
    struct Case {
        platform::Date date;
        const char* text;
    };
    const Case cases[] = {
        {{5, 5, 1994}, "05 MAY 1994"},  {{12, 21, 1993}, "21 DEC 1993"},
        {{1, 31, 2024}, "31 JAN 2024"}, {{2, 1, 2000}, "01 FEB 2000"},
        {{3, 9, 1999}, "09 MAR 1999"},  {{4, 10, 1980}, "10 APR 1980"},
        {{6, 1, 1981}, "01 JUN 1981"},  {{7, 1, 1982}, "01 JUL 1982"},
        {{8, 1, 1983}, "01 AUG 1983"},  {{9, 1, 1984}, "01 SEP 1984"},
        {{10, 1, 1985}, "01 OCT 1985"}, {{11, 1, 1986}, "01 NOV 1986"},
        {{13, 1, 1987}, "01 ___ 1987"}, {{0, 2, 1988}, "02 ___ 1988"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderDate(c.date), c.text);
    }
}

TEST(NameLines, GivenNamesFillThreeParts) {
    struct Case {
        const char* given;
        const char* written;
    };
    const Case cases[] = {
        {"John", "John  "},
        {"John Henry", "John Henry "},
        {"John Henry Paul", "John Henry Paul"},
        {"A B C D", "A_B C D"},
        {"A B C D E", "A_B_C D E"},
        {"A B C D E F G", "A_B_C_D_E F G"},
        {"", "  "},
        {"   John   ", "John  "},
        {"John  Henry", "John  Henry"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillGivenNames(c.given), c.written) << "\"" << c.given << "\"";
    }
}

TEST(NameLines, NameAndTitleValues) {
    struct Case {
        const char* name;
        const char* name_value;
        const char* title;
    };
    const Case cases[] = {
        {"John Henry Smith", "John Henry /Smith/", ""},
        {"Mary Jones", "Mary  /Jones/", ""},
        {"Smith", "Smith  //", ""},
        {"Smith Jr.", "Smith Jr. //", ""},
        {"John Smith Jr.", "John  /Smith/", "Jr."},
        {"John Smith, Jr.", "John  /Smith/", "Jr."},
        {"John Smith, Jr. M.D.", "John  /Smith/", "Jr. M.D."},
        {"John Smith III", "John  /Smith/", "III"},
        {"Mary Van Buren", "Mary  /Van Buren/", ""},
        {"A B C D Smith", "A_B C D/Smith/", ""},
        {"", "  //", ""},
        // Blanks before, between and after the words.
        {"  John  Henry  Smith", "John  Henry/Smith/", ""},
        {"  A B C D  Smith", "A_B C D/Smith/", ""},
        // A comma after a surname prefix: the blank before it is trimmed.
        {"John Van ,", "John  /Van/", ""},
        // A comma in the last column has no blank after it, and stays.
        {"Abcdefghijklmnopqrstuvwxyz Abcdefghijkl,", "Abcdefghijklmnopqrstuvwxyz  /Abcdefghijkl/",
         ","},
        {"Jos\x82 M\xA0ller", "Jos\x82  /M\xA0ller/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NameLines lines =
            MakeNameLines(std::string(c.name) + std::string(40 - std::string(c.name).size(), ' '));
        EXPECT_EQ(lines.name, c.name_value);
        EXPECT_EQ(lines.title, c.title);
    }
}

}  // namespace
}  // namespace gedcom
