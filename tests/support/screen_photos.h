// A scripted keyboard and a virtual clock that keep the screen as it was at
// each key read, each pause and each short step of a screen effect, so that
// a dialogue can be checked step by step after the run. Either can be told
// to keep nothing, for runs where nobody looks back.
#pragma once

#include <string>
#include <vector>

#include "platform/scripted.h"

// Row `row` (1-25) of a screen's text; "" past the last.
inline std::string ScreenRow(const std::string& text, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The screen at one moment: its text, its cells and its cursor.
struct ScreenPhoto {
    std::string text;
    platform::Page page;
    int row = 1, col = 1;
    int cursor_start = 0, cursor_end = 0;
    bool cursor_visible = false;
    // Taken at the first key of an answer: the first key read, or the one
    // after an Enter.
    bool answer_start = false;
};

inline ScreenPhoto PhotoOf(const platform::Screen& screen) {
    ScreenPhoto photo;
    photo.text = screen.Text();
    photo.page = screen.page();
    photo.row = screen.row();
    photo.col = screen.col();
    photo.cursor_start = screen.cursor_start();
    photo.cursor_end = screen.cursor_end();
    photo.cursor_visible = screen.cursor_visible();
    return photo;
}

inline std::vector<std::string> Texts(const std::vector<ScreenPhoto>& photos) {
    std::vector<std::string> texts;
    for (const ScreenPhoto& photo : photos)
        texts.push_back(photo.text);
    return texts;
}

class PhotoKeyboard : public platform::ScriptedKeyboard {
public:
    explicit PhotoKeyboard(const platform::Screen& screen, bool taking = true)
        : screen_(screen), taking_(taking) {}
    platform::Key ReadKey() override {
        if (taking_) {
            photos.push_back(PhotoOf(screen_));
            photos.back().answer_start = answer_starts_;
        }
        const platform::Key key = ScriptedKeyboard::ReadKey();
        answer_starts_ = !key.IsExtended() && key.IsChar(platform::kEnter);
        return key;
    }
    // The screen before each key, in order, as photos and as texts.
    std::vector<ScreenPhoto> photos;
    std::vector<std::string> Screens() const { return Texts(photos); }

    // The screen's text at the start of each answer, and the cursor's row
    // then (the prompt).
    std::vector<std::string> AnswerScreens() const {
        std::vector<std::string> screens;
        for (const ScreenPhoto& photo : photos) {
            if (photo.answer_start)
                screens.push_back(photo.text);
        }
        return screens;
    }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const ScreenPhoto& photo : photos) {
            if (photo.answer_start)
                prompts.push_back(ScreenRow(photo.text, photo.row));
        }
        return prompts;
    }

private:
    const platform::Screen& screen_;
    bool taking_;
    bool answer_starts_ = true;
};

class PhotoClock : public platform::VirtualClock {
public:
    explicit PhotoClock(const platform::Screen& screen, bool taking = true)
        : screen_(screen), taking_(taking) {}
    void Pause(int seconds, platform::Keyboard& keyboard) override {
        if (taking_)
            photos.push_back(PhotoOf(screen_));
        VirtualClock::Pause(seconds, keyboard);
    }
    void Delay(int milliseconds) override {
        if (taking_) {
            step_photos.push_back(PhotoOf(screen_));
            steps_ms.push_back(milliseconds);
        }
        VirtualClock::Delay(milliseconds);
    }
    // The screen at each pause, in order, as photos and as texts.
    std::vector<ScreenPhoto> photos;
    std::vector<std::string> Screens() const { return Texts(photos); }
    // The screen at each short step of a screen effect, and the step's
    // length in milliseconds.
    std::vector<ScreenPhoto> step_photos;
    std::vector<int> steps_ms;

private:
    const platform::Screen& screen_;
    bool taking_;
};
