// A whole PC for running a program's dialogue from a key script: the files
// go through the given host, pauses take no time and are recorded, and every
// line that scrolls off the top of the screen is kept, so that the whole
// dialogue can be read back as a transcript.
//
// Header only and free of the test framework, so that the fuzz targets run
// their programs on it too.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/screen.h"
#include "platform/scripted.h"
#include "tests/support/run_ending.h"

class TranscriptPc {
public:
    TranscriptPc(const platform::HostSettings& settings, platform::HostIo& io)
        : settings_(settings),
          files_(settings_, io),
          devices_(settings_, io),
          pc_(screen_, display_, keyboard_, clock_, files_, devices_, bios_) {
        screen_.SetScrollListener([this](const platform::Cell* row) {
            scrolled_ += platform::CellsToText(row, platform::kCols);
            scrolled_ += '\n';
        });
    }
    TranscriptPc(const TranscriptPc&) = delete;
    TranscriptPc& operator=(const TranscriptPc&) = delete;

    // Runs `body` with the keys of `script`. Anything else that comes out of
    // the body than the program's end or the end of the keys is left to the
    // caller.
    RunEnding Run(std::string_view script, const std::function<void(platform::Pc&)>& body) {
        keyboard_.Add(script);
        try {
            body(pc_);
        } catch (const platform::ProgramEnded& ended) {
            return ended.status() == 0 ? RunEnding::Ended : RunEnding::Refused;
        } catch (const platform::InputEnded&) {
            return RunEnding::InputRanOut;
        }
        return RunEnding::Returned;
    }

    // Every line shown so far: those that scrolled away, then the screen's
    // rows down to the last one that is not blank, each ended by "\n".
    std::string Transcript() const {
        std::string text = scrolled_;
        int last = platform::kRows;
        while (last > 0 && screen_.RowText(last).empty()) {
            --last;
        }
        for (int row = 1; row <= last; ++row) {
            text += screen_.RowText(row);
            text += '\n';
        }
        return text;
    }

    platform::Pc& pc() { return pc_; }
    platform::Screen& screen() { return screen_; }
    const platform::Screen& screen() const { return screen_; }
    platform::VirtualClock& clock() { return clock_; }
    platform::DosFileSystem& files() { return files_; }
    platform::Devices& devices() { return devices_; }
    int beeps() const { return display_.beeps(); }
    const std::vector<int>& pauses() const { return clock_.pauses(); }
    std::size_t keys_left() const { return keyboard_.remaining(); }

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
