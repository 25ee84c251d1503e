// Headless runs of a real program: keys from standard input, the transcript
// on standard output, the orderly end when the input runs out.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/has_text.h"
#include "support/temp_dir.h"

// Runs the built sw_probe program through the shell and compares its exit status, standard output
// and standard error with what a given key script should produce. RunProbe writes the script into
// the test's temporary directory, waits for the program to end and reads the captured files back
// into a ProbeRun. A second run in the same directory overwrites those files, so each result is
// copied into strings before the next run starts.
extern char** environ;

namespace {

struct ProbeRun {
    // Stays -1 unless the run ended by an ordinary exit, so a probe killed by a signal matches no
    // expected status.
    int status = -1;
    std::string out;
    std::string err;
    double seconds = 0;
};

// Runs the probe in `dir` with `input` as its standard input.
ProbeRun RunProbe(const TempDir& dir, const std::string& input, std::vector<std::string> args = {}) {
    dir.Write("input.keys", input);
    // The single quotes keep blanks and shell signs in the paths and arguments literal, so none of
    // these may itself contain a single quote.
    std::string command = "cd '" + dir.path() + "' && '" + SW_BUILD_DIR + "/tests/sw_probe'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " < input.keys > out.txt 2> err.txt";
    const auto start = std::chrono::steady_clock::now();
    ProbeRun run;
    const int raw = system(command.c_str());
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // system() returns a wait status, not the exit code: the code has to be unpacked, and only
    // exists when the shell exited normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = dir.Read("out.txt");
    run.err = dir.Read("err.txt");
    return run;
}

TEST(Headless, KeysArriveInTheScriptNotationAndTheFinalScreenIsWritten) {
    TempDir dir;
    // The newline arrives as Enter (13), "{{" stands for one "{" (123), and the q ends the run
    // without a KEY line of its own.
    ProbeRun run = RunProbe(dir, "a{F9}{Alt-S}\n{{q");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "PROBE READY\n"
              "KEY 'a' 97 0\n"
              "KEY F9 0 67\n"
              "KEY Alt-S 0 31\n"
              "KEY Enter 13 0\n"
              "KEY '{' 123 0\n");
}

TEST(Headless, PausesTakeNoTimeAndPollsSeeOnlyTypedAheadKeys) {
    TempDir dir;
    // Only a key marked with "~" counts as typed ahead: the plain p after the first p leaves
    // waiting=no, while {~x} turns the first poll into yes. Once x is read, the second poll says
    // no.
    ProbeRun run = RunProbe(dir, "ppw{~x}wpq");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.seconds, 3.0);  // four 5-second pauses would take 20
    EXPECT_EQ(run.out,
              "PROBE READY\n"
              "PAUSED waiting=no\n"
              "PAUSED waiting=no\n"
              "WAITING yes\n"     // the x is typed ahead once 'w' is read
              "KEY 'x' 120 0\n"
              "WAITING no\n"
              "PAUSED waiting=no\n");
}

TEST(Headless, ATypedAheadKeyEndsAPauseAndStaysWaiting) {
    TempDir dir;
    ProbeRun run = RunProbe(dir, "p{~Esc}q");
    // The Esc is waiting as soon as 'p' has been read, so the pause ends
    // early and the key is still there to read.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "PROBE READY\nPAUSED waiting=yes\nKEY Esc 27 0\n");
}

TEST(Headless, ScrolledLinesGoToStandardOutputBeforeTheFinalScreen) {
    TempDir dir;
    ProbeRun run = RunProbe(dir, "sq");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected = "PROBE READY\n";
    // Each line is expected once and in order, though the first ones come from scrolling and the
    // rest from the final screen; a row lost or repeated between the two would show here.
    for (int i = 1; i <= 30; ++i) expected += "LINE " + std::to_string(i) + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST(Headless, InputRunningOutEndsWithStatus3AndClosesFiles) {
    TempDir dir;
    // The script has no q, so the probe asks for another key after the a and finds the input at
    // its end.
    ProbeRun run = RunProbe(dir, "fa");
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(HasText(run.err, "input ended"));
    EXPECT_EQ(run.out, "PROBE READY\nFILE open\nKEY 'a' 97 0\n");
    EXPECT_EQ(dir.Read("PROBE.TXT"), "written before the end\r\n");
    EXPECT_LT(run.seconds, 3.0);
}

TEST(Headless, AnUnknownKeyNameEndsTheRunWithAMessage) {
    TempDir dir;
    ProbeRun run = RunProbe(dir, "a{Bogus}q");
    EXPECT_EQ(run.status, 3);
    // Status 3 also stands for input running out, so the name in the message is what tells the two
    // endings apart.
    EXPECT_TRUE(HasText(run.err, "{Bogus}"));
}

TEST(CommandLine, HelpVersionAndRefusedArguments) {
    TempDir dir;
    ProbeRun help = RunProbe(dir, "", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("SW_DRIVE_A"), std::string::npos);
    EXPECT_NE(help.out.find("SW_LPT1"), std::string::npos);
    EXPECT_NE(help.out.find("SW_ESC_MS"), std::string::npos);
    EXPECT_NE(help.out.find("NO_COLOR"), std::string::npos);

    ProbeRun version = RunProbe(dir, "", {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "sw_probe 1.0\n");

    // The q would let the probe end normally if it took -x, so status 2 and the empty output show
    // that it stopped before starting.
    ProbeRun refused = RunProbe(dir, "q", {"-x"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("SW_DRIVE_A"), std::string::npos);
    EXPECT_EQ(refused.out, "");
}

}  // namespace
