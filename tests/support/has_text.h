// Whether a long text (a transcript, a screen, a file, a terminal's output)
// holds a part, said in a way that helps when the check fails: instead of
// the whole text, the message tells how much of the part the text does hold,
// where that is, what stands there instead, and the lines around it; or,
// when the part must not be there, where it is.
//
//     EXPECT_TRUE(HasText(transcript, "\nAll done!\n"));
//     EXPECT_FALSE(HasText(screen, "cannot be used"));
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

testing::AssertionResult HasText(std::string_view text, std::string_view part);
