// A scripted PC whose files go through a host that a test chooses (such as
// a FaultyHostIo that fills the disk), for the options and chart-program
// tests. Like platform::ScriptedPc otherwise: C: is the test's directory,
// keys come from a script, pauses take no time, beeps are counted. The
// keyboard and the clock also keep the screen as it was at each key read and
// each pause.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/scripted.h"
#include "support/screen_photos.h"

struct ScriptedHostPc {
    ScriptedHostPc(const std::string& drive_c, platform::HostIo& io, std::string_view keys = {})
        : settings(platform::HostSettings::Defaults(drive_c)),
          keyboard(screen),
          clock(screen),
          files(settings, io),
          devices(settings, io),
          pc(screen, display, keyboard, clock, files, devices, bios),
          con(pc) {
        devices.CapturePort(1);
        keyboard.Add(keys);
    }
    std::string Row(int row) const { return screen.RowText(row); }

    platform::HostSettings settings;
    platform::Screen screen;
    platform::RecordingDisplay display;
    PhotoKeyboard keyboard;
    PhotoClock clock;
    platform::DosFileSystem files;
    platform::Devices devices;
    platform::Bios bios;
    platform::Pc pc;
    console::Console con;
};
