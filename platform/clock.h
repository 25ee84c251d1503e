// Time as the programs see it: today's date, pauses of whole seconds that a
// waiting key ends early, and the short steps of screen effects.
#pragma once

#include <vector>

namespace platform {

class Keyboard;

struct Date {
    int month = 1;
    int day = 1;
    int year = 1980;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Today() = 0;
    // Waits `seconds`, ending early when a key is waiting; the key stays
    // waiting.
    virtual void Pause(int seconds, Keyboard& keyboard) = 0;
    // A short wait of a screen effect's step.
    virtual void Delay(int milliseconds) = 0;
};

// The host's clock.
class RealClock : public Clock {
public:
    Date Today() override;
    void Pause(int seconds, Keyboard& keyboard) override;
    void Delay(int milliseconds) override;
};

// A clock for tests and headless runs: pauses take no time and are recorded.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(Date today = Date{6, 15, 1994}) : today_(today) {}
    Date Today() override { return today_; }
    void Pause(int seconds, Keyboard& keyboard) override;
    void Delay(int milliseconds) override { delays_ms_ += milliseconds; }

    void SetToday(Date today) { today_ = today; }
    // Every Pause, in seconds, in order.
    const std::vector<int>& pauses() const { return pauses_; }
    // How many pauses ended early because a key was waiting.
    int pauses_ended_by_key() const { return ended_by_key_; }
    long delays_ms() const { return delays_ms_; }

private:
    Date today_;
    std::vector<int> pauses_;
    int ended_by_key_ = 0;
    long delays_ms_ = 0;
};

}  // namespace platform
