// The host clock and the virtual clock of tests and headless runs.
#include "platform/clock.h"

#include <time.h>

#include "platform/keyboard.h"

namespace platform {

Date RealClock::Today() {
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900, so June 1994 arrives as 5 and 94.
    return Date{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

void RealClock::Pause(int seconds, Keyboard& keyboard) {
    if (seconds <= 0) return;
    keyboard.WaitForKey(seconds * 1000);
}

void RealClock::Delay(int milliseconds) {
    if (milliseconds <= 0) return;
    struct timespec wait {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // A signal can cut the sleep short; nanosleep then leaves the remaining time in wait, so the
    // loop sleeps only the rest.
    while (nanosleep(&wait, &wait) != 0) {
    }
}

void VirtualClock::Pause(int seconds, Keyboard& keyboard) {
    pauses_.push_back(seconds);
    if (keyboard.KeyWaiting()) ++ended_by_key_;
}

}  // namespace platform
