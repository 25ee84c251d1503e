// The PC a command given on the command line runs the program's code on: a
// screen that no one sees, no keys to read, the host's files and printer
// ports as the settings map them, and the clock standing at one date.
#pragma once

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/pc.h"
#include "platform/screen.h"
#include "platform/scripted.h"

namespace platform {

// A display that shows nothing: what the program puts on the screen stays
// in the Screen for whoever wants to read it.
class UnseenDisplay : public Display {
public:
    void Present(const Screen&) override {}
    void Beep() override {}
    void Close(const Screen&) override {}
};

class CommandPc {
public:
    // The files and ports take `settings` as they stand now; `clock` is
    // used, not copied, and outlives the PC.
    CommandPc(const HostSettings& settings, HostIo& io, Clock& clock)
        : files_(settings, io),
          devices_(settings, io),
          pc_(screen_, display_, no_keys_, clock, files_, devices_, bios_) {}

    CommandPc(const CommandPc&) = delete;
    CommandPc& operator=(const CommandPc&) = delete;

    Pc& pc() { return pc_; }
    Screen& screen() { return screen_; }
    DosFileSystem& files() { return files_; }

private:
    DosFileSystem files_;
    Devices devices_;
    Bios bios_;
    Screen screen_;
    UnseenDisplay display_;
    ScriptedKeyboard no_keys_;
    Pc pc_;
};

}  // namespace platform
