// Whether a text for the terminal (a usage or help text) is whole lines, each
// ending in a line end, none of them wider than the screen; when it is not,
// the message names the first line at fault.
//
//     EXPECT_TRUE(LinesWithin(usage + help, 80));
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

testing::AssertionResult LinesWithin(std::string_view text, std::size_t columns);
