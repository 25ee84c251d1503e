// The scripted PC of the tests and the recipe it is built from. Drive C: is
// a directory the test made; the files and the printers go through the host
// the recipe names (the real one unless told); keys come from a key script
// and are handed over when the program waits for one; pauses take no time
// and are recorded; beeps are counted. On request the recipe adds a second
// drive B:, printer ports that write to a file, a command or nowhere, ports
// captured in memory, photos of the screen at every key read and pause, and
// a transcript of every line that scrolls off the top of the screen.
//
// Header only and free of the test framework, so that the fuzz targets run
// their programs on it too.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bios.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/pc.h"
#include "platform/screen.h"
#include "platform/scripted.h"
#include "tests/support/run_ending.h"
#include "tests/support/screen_photos.h"

class TestPcRecipe {
public:
    explicit TestPcRecipe(std::string drive_c) : drive_c_(std::move(drive_c)) {}

    TestPcRecipe& DriveB(std::string dir) {
        drive_b_ = std::move(dir);
        return *this;
    }
    // The host the files and the printers go through.
    TestPcRecipe& Host(platform::HostIo& io) {
        io_ = &io;
        return *this;
    }
    // Keys waiting before the run (more can be typed later).
    TestPcRecipe& Keys(std::string_view script) {
        keys_ = script;
        return *this;
    }
    // Printer port `port` (1 or 2) goes to `destination`: a file, "|command",
    // or "" for no printer at all.
    TestPcRecipe& Printer(int port, std::string destination) {
        printers_.emplace_back(port, std::move(destination));
        return *this;
    }
    // LPT1 writes to the file LPT1.PRN on drive C:, as a real port does by
    // default, or to `file` when one is given.
    TestPcRecipe& PrinterFile(const std::string& file = "") {
        return Printer(1, file.empty() ? drive_c_ + "/LPT1.PRN" : file);
    }
    // What port `port` receives is kept in memory (see TestPc::printed).
    TestPcRecipe& Capture(int port) {
        captured_.push_back(port);
        return *this;
    }
    // The keyboard and the clock keep the screen at every key read, pause
    // and step of a screen effect.
    TestPcRecipe& Photos() {
        photos_ = true;
        return *this;
    }
    // The lines that scroll off the top of the screen are kept for
    // TestPc::Transcript.
    TestPcRecipe& KeepTranscript() {
        transcript_ = true;
        return *this;
    }

    platform::HostSettings Settings() const {
        platform::HostSettings settings = platform::HostSettings::Defaults(drive_c_);
        if (!drive_b_.empty())
            settings.drives[1] = drive_b_;
        for (const auto& [port, destination] : printers_)
            settings.printers[static_cast<std::size_t>(port - 1)] = destination;
        return settings;
    }

private:
    friend class TestPc;
    std::string drive_c_, drive_b_;
    platform::HostIo* io_ = nullptr;
    std::string keys_;
    std::vector<std::pair<int, std::string>> printers_;
    std::vector<int> captured_;
    bool photos_ = false;
    bool transcript_ = false;
};

class TestPc {
public:
    explicit TestPc(const TestPcRecipe& recipe)
        : settings(recipe.Settings()),
          keyboard(screen, recipe.photos_),
          clock(screen, recipe.photos_),
          files(settings, recipe.io_ ? *recipe.io_ : platform::RealHostIo()),
          devices(settings, recipe.io_ ? *recipe.io_ : platform::RealHostIo()),
          pc(screen, display, keyboard, clock, files, devices, bios) {
        for (int port : recipe.captured_)
            devices.CapturePort(port);
        if (recipe.transcript_) {
            screen.SetScrollListener([this](const platform::Cell* row) {
                scrolled_ += platform::CellsToText(row, platform::kCols);
                scrolled_ += '\n';
            });
        }
        keyboard.Add(recipe.keys_);
    }
    TestPc(const TestPc&) = delete;
    TestPc& operator=(const TestPc&) = delete;

    void Type(std::string_view keys) { keyboard.Add(keys); }

    // Runs `body` with the keys of `script` added. Anything else that comes
    // out of the body than the program's end or the end of the keys is left
    // to the caller.
    RunEnding Run(std::string_view script, const std::function<void(platform::Pc&)>& body) {
        keyboard.Add(script);
        try {
            body(pc);
        } catch (const platform::ProgramEnded& ended) {
            return ended.status() == 0 ? RunEnding::Ended : RunEnding::Refused;
        } catch (const platform::InputEnded&) {
            return RunEnding::InputRanOut;
        }
        return RunEnding::Returned;
    }

    // Every line shown so far: those that scrolled away (when the recipe
    // kept them), then the screen's rows down to the last one that is not
    // blank, each ended by "\n".
    std::string Transcript() const {
        std::string text = scrolled_;
        const int last = screen.LastTextRow();
        for (int row = 1; row <= last; ++row) {
            text += screen.RowText(row);
            text += '\n';
        }
        return text;
    }

    std::string Row(int row) const { return screen.RowText(row); }
    int beeps() const { return display.beeps(); }
    const std::vector<int>& pauses() const { return clock.pauses(); }
    std::size_t keys_left() const { return keyboard.remaining(); }
    // What a captured port received.
    const std::string& printed(int port) const { return devices.Captured(port); }

    platform::HostSettings settings;
    platform::Screen screen;
    platform::RecordingDisplay display;
    PhotoKeyboard keyboard;
    PhotoClock clock;
    platform::DosFileSystem files;
    platform::Devices devices;
    platform::Bios bios;
    platform::Pc pc;

private:
    std::string scrolled_;
};
