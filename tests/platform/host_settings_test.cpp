// Host settings from the environment.
#include "platform/host_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace platform {
namespace {

// Checks the default host settings and how environment variables replace them. A test sets its
// variables through an Environment object before it calls FromEnvironment, and the object's
// destructor removes them, so they do not reach later tests in the same process.
class Environment {
public:
    ~Environment() {
        // A name set twice is listed twice, which does no harm: removing an absent variable
        // succeeds.
        for (const std::string& name : set_)
            unsetenv(name.c_str());
    }
    void Set(const std::string& name, const std::string& value) {
        // The 1 replaces a value that is already there.
        setenv(name.c_str(), value.c_str(), 1);
        set_.push_back(name);
    }

private:
    std::vector<std::string> set_;
};

TEST(HostSettings, DefaultsMapCToTheStartDirectoryAndLpt1ToLpt1Prn) {
    HostSettings s = HostSettings::Defaults("/home/ann/tree");
    // Drives are indexed by letter from A, so C is entry 2.
    EXPECT_EQ(s.drives['C' - 'A'], "/home/ann/tree");
    for (char letter : {'A', 'B', 'D', 'Z'})
        EXPECT_EQ(s.drives[static_cast<std::size_t>(letter - 'A')], "") << letter;
    EXPECT_EQ(s.printers[0], "/home/ann/tree/LPT1.PRN");
    EXPECT_EQ(s.printers[1], "");
    EXPECT_EQ(s.esc_ms, 60);
    EXPECT_FALSE(s.no_color);
}

TEST(HostSettings, EnvironmentVariablesOverride) {
    Environment env;
    env.Set("SW_DRIVE_B", "/mnt/floppy");
    env.Set("SW_DRIVE_C", "/srv/sw");
    // Set but empty differs from unset: it replaces the default LPT1.PRN path with nothing.
    env.Set("SW_LPT1", "");
    env.Set("SW_LPT2", "|lp -o raw");
    env.Set("SW_ESC_MS", "25");
    env.Set("NO_COLOR", "1");
    HostSettings s = HostSettings::FromEnvironment();
    EXPECT_EQ(s.drives['B' - 'A'], "/mnt/floppy");
    EXPECT_EQ(s.drives['C' - 'A'], "/srv/sw");
    EXPECT_EQ(s.printers[0], "");
    EXPECT_EQ(s.printers[1], "|lp -o raw");
    EXPECT_EQ(s.esc_ms, 25);
    EXPECT_TRUE(s.no_color);
}

TEST(HostSettings, BadValuesKeepTheDefaults) {
    Environment env;
    env.Set("SW_ESC_MS", "soon");
    env.Set("NO_COLOR", "");
    HostSettings s = HostSettings::FromEnvironment();
    EXPECT_EQ(s.esc_ms, 60);
    EXPECT_FALSE(s.no_color);
    // With a null buffer getcwd allocates the result, which the test must free.
    char* cwd = getcwd(nullptr, 0);
    EXPECT_EQ(s.drives['C' - 'A'], cwd);
    free(cwd);
}

}  // namespace
}  // namespace platform
