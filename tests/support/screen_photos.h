// A scripted keyboard and a virtual clock that keep the screen as it was at
// each key read and at each pause, as text and as cells, so that a dialogue
// can be checked step by step after the run.
#pragma once

#include <string>
#include <vector>

#include "platform/scripted.h"

class PhotoKeyboard : public platform::ScriptedKeyboard {
public:
    explicit PhotoKeyboard(const platform::Screen& screen) : screen_(screen) {}
    platform::Key ReadKey() override {
        screens.push_back(screen_.Text());
        pages.push_back(screen_.page());
        return ScriptedKeyboard::ReadKey();
    }
    // The screen before each key, in order, as text and as cells.
    std::vector<std::string> screens;
    std::vector<platform::Page> pages;

private:
    const platform::Screen& screen_;
};

// A virtual clock that keeps the screen as it was at each pause.
class PhotoClock : public platform::VirtualClock {
public:
    explicit PhotoClock(const platform::Screen& screen) : screen_(screen) {}
    void Pause(int seconds, platform::Keyboard& keyboard) override {
        screens.push_back(screen_.Text());
        pages.push_back(screen_.page());
        VirtualClock::Pause(seconds, keyboard);
    }
    std::vector<std::string> screens;
    std::vector<platform::Page> pages;

private:
    const platform::Screen& screen_;
};
