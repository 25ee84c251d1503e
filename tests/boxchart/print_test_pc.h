// The scripted PC of the tests of the chart's printed and disk output, with
// the chart program's run state: LPT1 writes to the file LPT1.PRN in the
// test's directory (as a real port does by default), the files go through a
// host that can be made to fail, and the screen is kept at every key read
// and pause. Also a drawn chart made by hand: a PageImage filled by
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
#include "support/faulty_host_io.h"
#include "support/screen_photos.h"
#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace boxchart_test {

// Row `row` (1-25) of a screen text.
inline std::string RowOf(const std::string& screen, int row) {
    return ScreenRow(screen, row);
}

// The files of a print test: its directory and the host that can be made
// to fail, made before the PC that uses them.
struct PrintTestFiles {
    TempDir dir;
    FaultyHostIo io;
};

struct PrintTestPc : PrintTestFiles, TestPc {
    // `lpt1`: the destination of LPT1, LPT1.PRN in the test directory when
    // empty.
    explicit PrintTestPc(std::string_view keys = {}, const std::string& lpt1 = "")
        : TestPc(TestPcRecipe(dir.path()).Host(io).Keys(keys).PrinterFile(lpt1).Photos()),
          con(pc),
          box(pc, con) {
        options::SetDefaultOptions(box.options, /*colour=*/true);
        box.PrinterLineEnd = options::PrinterLineEnd(box.options);
        box.OutputFileName = "CHART.TXT            ";
    }

    void SetOption(options::Setting setting, int value) {
        box.options[setting] = value;
        box.PrinterLineEnd = options::PrinterLineEnd(box.options);
    }
    std::string Lpt1() const { return dir.Exists("LPT1.PRN") ? dir.Read("LPT1.PRN") : ""; }
    // True when `text` stood on the screen when an answer started or at a
    // pause, or stands there now.
    bool Shown(std::string_view text) const {
        auto in = [&](const std::string& s) { return s.find(text) != std::string::npos; };
        for (const std::string& s : keyboard.AnswerScreens())
            if (in(s))
                return true;
        for (const ScreenPhoto& photo : clock.photos)
            if (in(photo.text))
                return true;
        return in(screen.Text());
    }
    // How many answers were asked for on a row that shows `text`.
    int TimesPrompted(std::string_view text) const {
        int times = 0;
        for (const std::string& row : keyboard.Prompts())
            times += row.find(text) != std::string::npos ? 1 : 0;
        return times;
    }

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
