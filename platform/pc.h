// The PC that both programs run on: one object that hands every call to the
// back ends behind it. The programs' code talks to this (mostly through the
// console facade) and never to the host.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

// Thrown to end the program from wherever it decides to stop (the
// converter's stop routine, the chart program's Stop command). Files close
// as the stack unwinds; the program runner catches it and exits with
// `status()`: 0 for an ordinary end, 1 when the program refused to work on
// the database it was given.
class ProgramEnded : public std::exception {
public:
    explicit ProgramEnded(int status = 0) : status_(status) {}
    const char* what() const noexcept override { return "program ended"; }
    int status() const { return status_; }

private:
    int status_;
};

class Pc {
public:
    Pc(Screen& screen, Display& display, Keyboard& keyboard, Clock& clock,
       DosFileSystem& files, Devices& devices, Bios& bios)
        : screen_(screen), display_(display), keyboard_(keyboard), clock_(clock),
          files_(files), devices_(devices), bios_(bios) {}

    Screen& screen() { return screen_; }
    DosFileSystem& files() { return files_; }
    Devices& devices() { return devices_; }
    Bios& bios() { return bios_; }
    Clock& clock() { return clock_; }

    // The screen changed: lets the display batch its output.
    void Changed() {
        if (display_.watches_changes()) display_.Changed(screen_);
    }
    // Shows the screen now.
    void Present() { display_.Present(screen_); }

    bool KeyWaiting() { return keyboard_.KeyWaiting(); }
    // Shows the screen, waits for a key and reads it. With Caps Lock on,
    // letters a-z arrive as A-Z and A-Z as a-z.
    Key ReadKey();
    // Whole seconds; a waiting key ends it early and stays waiting.
    void Pause(int seconds);
    void Delay(int milliseconds);
    void Beep() { display_.Beep(); }
    Date Today() { return clock_.Today(); }

    bool MonochromeDisplay() const { return bios_.video_mode == Bios::kMonochromeMode; }

    // Opens an output by name: "SCRN:" writes teletype text on the screen,
    // "NUL:" swallows it, "LPT1:"/"LPT2:" are the printer ports; any other
    // name is a DOS file opened for appending.
    Result<std::unique_ptr<ByteSink>> OpenOutputDevice(std::string_view name);

    [[noreturn]] void EndProgram(int status = 0) { throw ProgramEnded(status); }

private:
    Screen& screen_;
    Display& display_;
    Keyboard& keyboard_;
    Clock& clock_;
    DosFileSystem& files_;
    Devices& devices_;
    Bios& bios_;
};

}  // namespace platform
