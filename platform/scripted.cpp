// The scripted back end of tests.
#include "platform/scripted.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

// Feeds queued script keys to the program: polling reports only a front key marked typed ahead,
// while a blocking read takes the front key whatever its mark.
void ScriptedKeyboard::Add(std::string_view script) {
    auto keys = ParseKeyScript(script);
    if (!keys.ok()) {
        std::fprintf(stderr, "bad key script: %s\n", keys.error().detail.c_str());
        std::abort();
    }
    for (const ScriptKey& key : keys.value()) keys_.push_back(key);
}

bool ScriptedKeyboard::KeyWaiting() {
    if (keys_.empty()) Refill();
    // A front key not typed ahead hides typed-ahead keys behind it until ReadKey takes it.
    return !keys_.empty() && keys_.front().typed_ahead;
}

Key ScriptedKeyboard::ReadKey() {
    // Refill may return true yet add nothing, so the queue is tested again before front() is used.
    while (keys_.empty()) {
        if (!Refill()) throw InputEnded();
    }
    const Key key = keys_.front().key;
    keys_.pop_front();
    read_.push_back(key);
    return key;
}

bool ScriptedKeyboard::WaitForKey(int) { return KeyWaiting(); }

ScriptedPc::ScriptedPc(const std::string& drive_c, std::string_view keys, bool lpt2_present)
    : settings_([&] {
          HostSettings s = HostSettings::Defaults(drive_c);
          // LPT2 is entry 1 here but port 2 for CapturePort.
          if (lpt2_present) s.printers[1] = drive_c + "/LPT2.PRN";
          return s;
      }()),
      files_(settings_, RealHostIo()),
      devices_(settings_, RealHostIo()),
      pc_(screen_, display_, keyboard_, clock_, files_, devices_, bios_) {
    devices_.CapturePort(1);
    if (lpt2_present) devices_.CapturePort(2);
    keyboard_.Add(keys);
}

}  // namespace platform
