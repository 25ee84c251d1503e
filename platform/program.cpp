// Running a program on the host: command line, back end, orderly end.
#include "platform/program.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/headless_transcript.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/scripted.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

// Keys typed on standard input in the key script notation, read as the
// program asks for them. The transcript so far goes out before each wait
// for input.
class HeadlessKeyboard : public ScriptedKeyboard {
public:
    HeadlessKeyboard(const char* program, HeadlessTranscript& transcript)
        : program_(program), transcript_(transcript) {}

protected:
    // Called for more keys, it returns true at once if keys_ already holds some. Otherwise it
    // reads until a chunk yields at least one key, because a chunk can end inside a name such as
    // {Esc} and add nothing yet. False means that the input is over.
    bool Refill() override {
        while (keys_.empty()) {
            if (ended_) return false;
            // This runs before the read blocks, so whoever feeds the input through a pipe can see
            // the output so far before choosing the next keys.
            transcript_.Flush();
            char buffer[4096];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            Status status;
            if (n > 0) {
                status = parser_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), keys_);
            } else if (n < 0 && errno == EINTR) {
                // A signal interrupted the read before data came. That is not the end of the
                // input, so the read is tried again.
                continue;
            } else {
                // End of file and read errors other than EINTR both end the input. Finish may
                // still put last keys into keys_; the loop then exits with true, and false comes
                // on a later call, once those keys are used up.
                ended_ = true;
                status = parser_.Finish(keys_);
            }
            if (!status.ok()) {
                std::fprintf(stderr, "%s: %s in the input\n", program_, status.error().detail.c_str());
                // Keys parsed before the bad spot are dropped too, so the program does not act on
                // part of a faulty script. Setting ended_ keeps later calls from reading on.
                keys_.clear();
                ended_ = true;
                return false;
            }
        }
        return true;
    }

private:
    const char* program_;
    HeadlessTranscript& transcript_;
    KeyScriptParser parser_;
    bool ended_ = false;
};

// Headless output: lines that scroll off the top go to the transcript on
// standard output, and the final screen at the end.
class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(HeadlessTranscript& transcript) : transcript_(transcript) {}
    // Nothing is drawn while the program runs: rows reach the transcript through the scroll
    // listener set in RunProgram, and what is still on the screen follows in Close.
    void Present(const Screen&) override {}
    void Beep() override {}
    void Close(const Screen& screen) override { transcript_.AddFinalScreen(screen); }

private:
    HeadlessTranscript& transcript_;
};

void PrintUsage(const ProgramInfo& info, const ProgramArguments& arguments, FILE* out) {
    if (arguments.usage.empty()) {
        std::fprintf(out, "Usage: %s [--help | --version]\n", info.name);
    } else {
        std::fputs(arguments.usage.c_str(), out);
    }
}

void PrintHelp(const ProgramInfo& info, const ProgramArguments& arguments, FILE* out) {
    PrintUsage(info, arguments, out);
    std::fprintf(out, "\n%s\n\n%s", info.summary, arguments.options_help.c_str());
    std::fprintf(out,
                 "When standard input is a terminal, %s runs full screen on it (80 x 25 at\n"
                 "least). Otherwise it runs headless: keys are read from standard input, each\n"
                 "line end is Enter, {Esc} {F1} {Alt-S} and the like name other keys, {{ is a\n"
                 "brace; pauses take no time; lines that scroll off the screen and the final\n"
                 "screen are written to standard output. When the input ends while the program\n"
                 "waits for a key, it stops with exit status 3.\n\n%s",
                 info.name, HostSettingsHelp());
}

// A command of the command line: no screen, its own output only.
int RunCommand(const ProgramInfo& info, const std::function<int(CommandContext&)>& command) {
    // The error_line lambda captures this copy by value, so the stored function owns the name it
    // prints.
    const std::string name = info.name;
    CommandContext context{HostSettings::FromEnvironment(),
                           RealHostIo(),
                           STDOUT_FILENO,
                           ::isatty(STDERR_FILENO) != 0,
                           [name](std::string_view line) {
                               // A string_view need not end in a null byte, so the length is
                               // passed as the precision of %.*s.
                               std::fprintf(stderr, "%s: %.*s\n", name.c_str(),
                                            static_cast<int>(line.size()), line.data());
                           },
                           [](std::string_view line) {
                               std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()),
                                            line.data());
                           },
                           RealClock().Today()};
    return command(context);
}

}  // namespace

// The empty ProgramArguments has no parser, so arguments other than --help and --version end in
// status 2.
int RunProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Pc&)>& body) {
    return RunProgram(argc, argv, info, ProgramArguments{}, body);
}

// Settles the arguments first, and builds the machine only when the program is to run on a screen.
// It returns 0 for help, version or a normal end, 2 for bad usage, 3 when input ran out and 1 for
// another exception; a command or ProgramEnded supplies its own status.
int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramArguments& arguments,
               const std::function<void(Pc&)>& body) {
    // The whole line is searched before the parser sees it, so --help works after other arguments
    // too. The first match wins: "--version --help" prints the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp(info, arguments, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", info.name, info.version);
            return 0;
        }
    }
    if (argc > 1) {
        if (!arguments.parse) {
            std::fprintf(stderr, "%s: unknown argument '%s'\n\n", info.name, argv[1]);
            PrintHelp(info, arguments, stderr);
            return 2;
        }
        // The parser gets the arguments without argv[0]. Kind::Menu matches neither test below and
        // falls through to the full program.
        const ArgumentChoice choice = arguments.parse(std::vector<std::string>(argv + 1, argv + argc));
        if (choice.kind == ArgumentChoice::Kind::BadUsage) {
            std::fprintf(stderr, "%s: %s\n", info.name, choice.problem.c_str());
            PrintUsage(info, arguments, stderr);
            std::fprintf(stderr, "Try '%s --help' for more.\n", info.name);
            return 2;
        }
        if (choice.kind == ArgumentChoice::Kind::Command) {
            // A reader of standard output that ends early must not kill the
            // program; the write fails instead.
            ::signal(SIGPIPE, SIG_IGN);
            return RunCommand(info, choice.command);
        }
    }
    // A printer command that ends early must not kill the program.
    ::signal(SIGPIPE, SIG_IGN);

    const HostSettings settings = HostSettings::FromEnvironment();
    Screen screen;
    DosFileSystem files(settings, RealHostIo());
    Devices devices(settings, RealHostIo());
    Bios bios;
    bios.video_mode = settings.no_color ? Bios::kMonochromeMode : Bios::kColourMode;
    // A port that is not present gets 0 in its place: with only the first one there, the pair is
    // {0x378, 0}.
    bios.printer_ports = {static_cast<std::uint16_t>(devices.PortPresent(1) ? 0x378 : 0),
                          static_cast<std::uint16_t>(devices.PortPresent(2) ? 0x278 : 0)};

    std::unique_ptr<TerminalSession> terminal;
    // Both ends must be terminals, so redirecting just the output also selects headless mode. The
    // choices below test this pointer rather than isatty, so a null session leads to the headless
    // display, keyboard and clock together.
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) terminal = OpenTerminalSession(settings);

    // Declared before the keyboard and display that keep references to it, so it is destroyed
    // after them. The headless objects are built in terminal mode too, but are not chosen there.
    HeadlessTranscript transcript(STDOUT_FILENO);
    HeadlessKeyboard headless_keys(info.name, transcript);
    HeadlessDisplay headless_display(transcript);
    RealClock real_clock;
    VirtualClock virtual_clock(real_clock.Today());
    Display& display = terminal ? terminal->display() : headless_display;
    Keyboard& keyboard = terminal ? terminal->keyboard() : headless_keys;
    // The two clocks are different classes, so one arm is cast to Clock& to give the conditional a
    // common type; the result refers to the clock itself, not to a copy.
    Clock& clock = terminal ? static_cast<Clock&>(real_clock) : virtual_clock;
    // ScrollUp calls the listener before it blanks the leaving row, so the transcript still finds
    // the text there.
    if (!terminal) screen.SetScrollListener([&transcript](const Cell* row) { transcript.AddRow(row); });

    Pc pc(screen, display, keyboard, clock, files, devices, bios);
    int status = 0;
    try {
        body(pc);
    } catch (const ProgramEnded& ended) {
        status = ended.status();
    } catch (const InputEnded& ended) {
        display.Close(screen);
        // The session is destroyed before the message is printed, so the text does not go out
        // while the session still has the terminal. After this, display and keyboard may refer to
        // objects that are gone and must not be used.
        terminal.reset();
        std::fprintf(stderr, "%s: %s\n", info.name, ended.what());
        return 3;
    } catch (const std::exception& failure) {
        display.Close(screen);
        terminal.reset();
        std::fprintf(stderr, "%s: stopped: %s\n", info.name, failure.what());
        return 1;
    }
    display.Close(screen);
    return status;
}

}  // namespace platform
