// A whole PC for one run of a program inside a fuzz target: drive C: is the
// scratch directory, the files go through the given host, keys come from a
// key script, pauses take no time, both printer ports are kept in memory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/pc.h"
#include "platform/scripted.h"
#include "platform/screen.h"

namespace fuzz {

enum class Ending {
    Returned,     // the body came back
    Ended,        // the program ended (status 0)
    InputRanOut,  // it waited for a key the script did not have (status 3)
};

class ScriptedRun {
public:
    ScriptedRun(const std::string& drive_c, platform::HostIo& io);

    // Runs `body` with the keys of `script`. Anything else that comes out of
    // the body (an exception of the library, an out-of-range access) is left
    // to reach the fuzzer, which reports it.
    Ending Run(std::string_view script, const std::function<void(platform::Pc&)>& body);

    platform::Pc& pc() { return pc_; }
    platform::Screen& screen() { return screen_; }
    // The lines that scrolled off the screen, then the screen's rows.
    std::string Transcript() const;

private:
    platform::HostSettings settings_;
    platform::Screen screen_;
    platform::RecordingDisplay display_;
    platform::ScriptedKeyboard keyboard_;
    platform::VirtualClock clock_;
    platform::DosFileSystem files_;
    platform::Devices devices_;
    platform::Bios bios_;
    platform::Pc pc_;
    std::string scrolled_;
};

}  // namespace fuzz
