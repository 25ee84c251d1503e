/*
 * Runs a program body against scripted keys and collects what it showed. Rows leaving the screen
 * gather in `scrolled_`, and `Transcript` puts the rows still on screen after them.
 */
#include "fuzz/scripted_run.h"

#include "platform/keyboard.h"

namespace fuzz {

ScriptedRun::ScriptedRun(const std::string& drive_c, platform::HostIo& io)
    : settings_(platform::HostSettings::Defaults(drive_c)),
      files_(settings_, io),
      devices_(settings_, io),
      pc_(screen_, display_, keyboard_, clock_, files_, devices_, bios_) {
    devices_.CapturePort(1);
    devices_.CapturePort(2);
    // The listener holds `this`, so the object must stay at its address while the screen can call
    // it.
    screen_.SetScrollListener([this](const platform::Cell* row) {
        scrolled_ += platform::CellsToText(row, platform::kCols);
        scrolled_ += '\n';
    });
}

Ending ScriptedRun::Run(std::string_view script,
                        const std::function<void(platform::Pc&)>& body) {
    // The keys must be queued before the body starts reading.
    keyboard_.Add(script);
    try {
        body(pc_);
    } catch (const platform::ProgramEnded&) {
        return Ending::Ended;
    } catch (const platform::InputEnded&) {
        return Ending::InputRanOut;
    }
    return Ending::Returned;
}

std::string ScriptedRun::Transcript() const {
    std::string text = scrolled_;
    int last = platform::kRows;
    // Only empty rows at the bottom are dropped; those between texts stay, keeping the layout.
    while (last > 0 && screen_.RowText(last).empty()) {
        --last;
    }
    for (int row = 1; row <= last; ++row) {
        text += screen_.RowText(row);
        text += '\n';
    }
    return text;
}

}  // namespace fuzz
