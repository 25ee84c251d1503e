// Splitting a command line into "--name value" and "--name=value" options.
#include "platform/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The names the cases' program takes; "a" stands for a name without dashes.
bool Known(const std::string& name) {
    return name == "--one" || name == "--two" || name == "--three" || name == "a";
}

std::string Joined(const SplitOptions& split) {
    std::string text;
    for (const CommandOption& option : split.options)
        text += "[" + option.name + "|" + option.value + "]";
    return text;
}

TEST(CommandOptions, SplitsBothFormsInTheOrderGiven) {
    struct Case {
        std::vector<std::string> args;
        const char* options;
    };
    const Case cases[] = {
        {{"--one", "x", "--two=y=z", "--three="}, "[--one|x][--two|y=z][--three|]"},
        // The word after a name is its value, dashes or not.
        {{"--two", "--one"}, "[--two|--one]"},
        {{"--one", ""}, "[--one|]"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const SplitOptions split = SplitCommandOptions(c.args, Known);
        EXPECT_EQ(split.problem, "") << c.options;
        EXPECT_EQ(Joined(split), c.options);
    }
}

TEST(CommandOptions, SaysWhatIsWrongWithTheFirstBadArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    const Case cases[] = {
        // An unknown argument is named whole, as it was typed.
        {{"--four=1"}, "unknown argument '--four=1'"},
        {{"-one", "x"}, "unknown argument '-one'"},
        {{"--=x"}, "unknown argument '--=x'"},
        // Only a name with two dashes is split at '='.
        {{"a=b"}, "unknown argument 'a=b'"},
        // A name is told before its value is looked for.
        {{"--one=x", "--four"}, "unknown argument '--four'"},
        {{"--one", "x", "--two"}, "--two needs a value"},
        {{"--one=x", "--one", "y"}, "--one is given twice"},
        {{"--two", "1", "--two=1", "--five"}, "--two is given twice"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandOptions(c.args, Known).problem, c.problem);
}

}  // namespace
}  // namespace platform
