// A scripted PC for the tests of the chart's printed and disk output: LPT1
// writes to the file LPT1.PRN in the test's directory (as a real port does
// by default), the files go through a host that can be made to fail, keys
// come from a script, pauses take no time, and the screen is kept at every
// key read and pause. Also a drawn chart made by hand: a PageImage filled by
// the test, its sections and settings, as the chart run leaves them before
// the output.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boxchart/chart_settings.h"
#include "boxchart/chart_state.h"
#include "boxchart/swbox.h"
#include "console/console.h"
#include "options/derived_settings.h"
#include "options/first_run_setup.h"
#include "platform/scripted.h"
#include "support/faulty_host_io.h"
#include "support/lpt1_file_settings.h"
#include "support/screen_photos.h"
#include "support/temp_dir.h"

namespace boxchart_test {

// Keeps the screen as it is when an answer starts: at the first key read and
// at every read after an Enter, that is once per prompt.
class PromptPhotoKeyboard : public platform::ScriptedKeyboard {
public:
    explicit PromptPhotoKeyboard(const platform::Screen& screen) : screen_(screen) {}
    platform::Key ReadKey() override {
        if (answer_starts_) {
            screens.push_back(screen_.Text());
            prompts.push_back(screen_.RowText(screen_.row()));
        }
        const platform::Key key = ScriptedKeyboard::ReadKey();
        answer_starts_ = !key.IsExtended() && key.IsChar(platform::kEnter);
        return key;
    }
    std::vector<std::string> screens;  // at the start of each answer
    std::vector<std::string> prompts;  // the cursor's row then

private:
    const platform::Screen& screen_;
    bool answer_starts_ = true;
};

// Row `row` (1-25) of a screen text.
inline std::string RowOf(const std::string& screen, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) {
        start = screen.find('\n', start);
        if (start == std::string::npos)
            return "";
        ++start;
    }
    return screen.substr(start, screen.find('\n', start) - start);
}

struct PrintTestPc {
    // `lpt1`: the destination of LPT1, LPT1.PRN in the test directory when
    // empty.
    explicit PrintTestPc(std::string_view keys = {}, const std::string& lpt1 = "")
        : settings(Lpt1FileSettings(dir.path(), lpt1)),
          files(settings, io),
          devices(settings, io),
          keyboard(screen),
          clock(screen),
          pc(screen, display, keyboard, clock, files, devices, bios),
          con(pc),
          box(pc, con) {
        options::SetDefaultOptions(box.options, /*colour=*/true);
        box.PrinterLineEnd = options::PrinterLineEnd(box.options);
        box.OutputFileName = "CHART.TXT            ";
        keyboard.Add(keys);
    }

    void Type(std::string_view keys) { keyboard.Add(keys); }
    void SetOption(options::Setting setting, int value) {
        box.options[setting] = value;
        box.PrinterLineEnd = options::PrinterLineEnd(box.options);
    }
    std::string Lpt1() const { return dir.Exists("LPT1.PRN") ? dir.Read("LPT1.PRN") : ""; }
    std::string Row(int row) const { return screen.RowText(row); }
    // True when `text` stood on the screen at some key read or pause, or
    // stands there now.
    bool Shown(std::string_view text) const {
        auto in = [&](const std::string& s) { return s.find(text) != std::string::npos; };
        for (const std::string& s : keyboard.screens)
            if (in(s))
                return true;
        for (const std::string& s : clock.screens)
            if (in(s))
                return true;
        return in(screen.Text());
    }
    // How many answers were asked for on a row that shows `text`.
    int TimesPrompted(std::string_view text) const {
        int times = 0;
        for (const std::string& row : keyboard.prompts)
            times += row.find(text) != std::string::npos ? 1 : 0;
        return times;
    }

    TempDir dir;
    FaultyHostIo io;
    platform::HostSettings settings;
    platform::DosFileSystem files;
    platform::Devices devices;
    platform::Screen screen;
    platform::RecordingDisplay display;
    PromptPhotoKeyboard keyboard;
    PhotoClock clock;
    platform::Bios bios;
    platform::Pc pc;
    console::Console con;
    boxchart::SwBox box;
};

// A drawn chart: box width `w`, sections of the given numbers of positions
// (one or two), `lines` page lines (all blank until the test fills them)
// and the deepest generation `deepest`. Loading was complete; the first
// section is drawn.
inline std::unique_ptr<boxchart::ChartState> DrawnChart(int w, std::vector<int> positions,
                                                        int lines, int deepest = 2) {
    auto chart = std::make_unique<boxchart::ChartState>();
    chart->settings.BoxWidth = w;
    boxchart::ComputeSectionLimits(chart->settings);
    boxchart::ComputePageWidths(chart->settings);
    int row = 1;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const int offset = k == 0 ? 0 : chart->settings.SectionWidth;
        chart->sections.push_back({row, row + positions[k] - 1, offset});
        row += positions[k];
    }
    chart->layout.deepest = deepest;
    chart->loading_complete = true;
    chart->page.Clear(lines);
    chart->drawn_section = 0;
    chart->output.line_end = "\r\n";
    return chart;
}

// Text of `count` copies of the code page 437 character `code`.
inline std::string Chars(int count, int code) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

inline const std::string kCRLF = "\r\n";
inline const std::string kFF = "\f";
// The default regular and compress codes: 18 and 15, each with six zeros.
inline const std::string kRegularCodes("\x12\0\0\0\0\0\0", 7);
inline const std::string kCompressCodes("\x0f\0\0\0\0\0\0", 7);

}  // namespace boxchart_test
