// The scripted back end: a whole PC for tests. Keys come from a key script
// (see key_script.h) and are handed over when the program waits to read one,
// as a person types after seeing the prompt; typed-ahead keys are waiting at
// once. Pauses take no time and are recorded. The screen, the beeps and what
// each printer port receives can be inspected afterwards.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/display.h"
#include "platform/dos_files.h"
#include "platform/host_settings.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/screen.h"

namespace platform {

// Keys from a queue. Used by the scripted back end and, fed from standard
// input, by headless runs.
class ScriptedKeyboard : public Keyboard {
public:
    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(std::deque<ScriptKey> keys) : keys_(std::move(keys)) {}

    void Add(std::string_view script);  // appends; a malformed script aborts the test
    bool KeyWaiting() override;
    Key ReadKey() override;
    bool WaitForKey(int milliseconds) override;

    std::size_t remaining() const { return keys_.size(); }
    // Every key handed over so far.
    const std::vector<Key>& read() const { return read_; }

protected:
    // Called when the queue is empty and more is needed; returns false when
    // no more input can come. The default has none.
    virtual bool Refill() { return false; }
    std::deque<ScriptKey> keys_;

private:
    std::vector<Key> read_;
};

// A display that only counts: beeps, presents, and the screen at each beep.
class RecordingDisplay : public Display {
public:
    void Present(const Screen&) override { ++presents_; }
    void Beep() override { ++beeps_; }
    void Close(const Screen&) override { closed_ = true; }

    int beeps() const { return beeps_; }
    int presents() const { return presents_; }
    bool closed() const { return closed_; }

private:
    int beeps_ = 0;
    int presents_ = 0;
    bool closed_ = false;
};

// A complete PC for one test: C: is `drive_c` (a directory the test made),
// both printer ports are captured in memory (LPT2 absent unless asked for).
class ScriptedPc {
public:
    explicit ScriptedPc(const std::string& drive_c, std::string_view keys = {},
                        bool lpt2_present = false);

    Pc& pc() { return pc_; }
    Screen& screen() { return screen_; }
    ScriptedKeyboard& keyboard() { return keyboard_; }
    VirtualClock& clock() { return clock_; }
    RecordingDisplay& display() { return display_; }
    DosFileSystem& files() { return files_; }
    Devices& devices() { return devices_; }
    Bios& bios() { return bios_; }
    HostSettings& settings() { return settings_; }

    void Type(std::string_view keys) { keyboard_.Add(keys); }
    int beeps() const { return display_.beeps(); }
    const std::vector<int>& pauses() const { return clock_.pauses(); }
    const std::string& printed(int port) const { return devices_.Captured(port); }
    std::string ScreenText() const { return screen_.Text(); }
    std::string Row(int row) const { return screen_.RowText(row); }

private:
    HostSettings settings_;
    Screen screen_;
    RecordingDisplay display_;
    ScriptedKeyboard keyboard_;
    VirtualClock clock_;
    DosFileSystem files_;
    Devices devices_;
    Bios bios_;
    Pc pc_;
};

}  // namespace platform
