// Which paper the printed pages and pictures use.
#include "platform/printer/paper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets PAPERSIZE (what libpaper reads first) for one test, and puts back
// what was there.
class PaperSizeVariable {
public:
    explicit PaperSizeVariable(const char* value) {
        if (const char* old = std::getenv("PAPERSIZE"))
            old_ = old;
        had_ = std::getenv("PAPERSIZE") != nullptr;
        ::setenv("PAPERSIZE", value, 1);
    }
    ~PaperSizeVariable() {
        if (had_)
            ::setenv("PAPERSIZE", old_.c_str(), 1);
        else
            ::unsetenv("PAPERSIZE");
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST(Paper, SwPaperWinsOverTheSystemsPaper) {
    PaperSizeVariable system("a4");
    struct Case {
        const char* sw_paper;
        const char* expected;
    };
    for (const Case& c : {Case{"letter", "letter"}, Case{"LEGAL", "legal"}, Case{"A4", "a4"},
                          Case{"", "a4"}, Case{"tabloid", "a4"}}) {
        SCOPED_TRACE(c.sw_paper);
        EXPECT_STREQ(platform::ChoosePaper(c.sw_paper).name, c.expected);
    }
}

TEST(Paper, ASystemPaperOtherThanTheThreeIsLetter) {
    PaperSizeVariable system("a5");
    EXPECT_STREQ(platform::ChoosePaper("").name, "letter");
}

TEST(Paper, SizesInPoints) {
    // Letter is 8.5 by 11 inches, Legal 8.5 by 14, A4 210 by 297 mm.
    EXPECT_DOUBLE_EQ(platform::kLetter.width, 8.5 * 72);
    EXPECT_DOUBLE_EQ(platform::kLegal.height, 14 * 72);
    EXPECT_NEAR(platform::kA4.width, 210 / 25.4 * 72, 0.001);
    EXPECT_NEAR(platform::kA4.height, 297 / 25.4 * 72, 0.001);
}

}  // namespace
