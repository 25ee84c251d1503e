// Wall time of the chart as a picture, next to the same chart as disk text.
//
// The largest chart there is: person 1 heads a family in which every couple
// has three children, down six generations; everyone is married, with dates
// and places. At box width 30 the walk fills the grid, 130 positions, drawn
// as two sections of 65 (box type 1: 57 page lines of 1950 columns). Both
// sections are drawn once, before the timing; each run then writes them to
// a file in a scratch directory (removed between runs, out of the timing):
//
//   Text      the long lines of both sections, as "DISK as long lines"
//             writes them (code page 437, CR LF), through the chart's own
//             output device
//   Picture   the picture of both sections through WriteChartPicture: the
//             geometry, the drawing and the file's scratch-and-rename, as
//             PDF, SVG and PNG, as one poster page a section ("DISK as long
//             lines") and as Letter sheets of 60-column strips ("DISK as
//             pages", 33 + 33 sheets)
//
// The counters give the file's bytes and, for the picture, its pages.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/scratch_dir.h"
#include "boxchart/box_drawing.h"
#include "boxchart/box_layout.h"
#include "boxchart/chart_picture.h"
#include "boxchart/chart_section.h"
#include "boxchart/chart_settings.h"
#include "boxchart/chart_state.h"
#include "boxchart/descendant_collection.h"
#include "boxchart/print_long_lines.h"
#include "boxchart/swbox.h"
#include "console/console.h"
#include "database/database_files.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/person_record.h"
#include "database/record_file.h"
#include "options/first_run_setup.h"
#include "platform/host_io.h"
#include "platform/scripted.h"

namespace {

constexpr int kGenerations = 6;
constexpr int kChildrenPerCouple = 3;

template <class Record>
std::string Bytes(const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records)
        bytes += database::ToBytes(record);
    return bytes;
}

// Person 1's family of six generations, written into `dir`.
void BuildDatabase(const std::string& dir) {
    std::vector<database::PersonRecord> persons;
    std::vector<database::MarriageRecord> marriages;
    std::vector<database::LocationRecord> locations;
    const auto place = [&](int owner, int slot, const char* text) {
        const int l = static_cast<int>(locations.size()) + 1;
        locations.push_back(database::NewLocationRecord(l, owner, slot, text));
        return database::EncodePackedNumber(l);
    };
    const auto person = [&](char sex) {
        const int n = static_cast<int>(persons.size()) + 1;
        database::PersonRecord p = database::BlankPersonRecord(n);
        database::SetText(p.Name, "Given" + std::to_string(n) + " Middle Bront\x89" +
                                      std::to_string(n % 97));
        p.Sex = sex;
        database::SetText(p.EventDate(1), std::to_string(1 + n % 28) + " MAY 1850");
        database::SetText(p.EventDate(3), std::to_string(1 + n % 28) + " JUN 1920");
        p.EventPlace(1) = place(n, 1, "Parish of Somewhere, Some County");
        p.EventPlace(3) = place(n, 3, "Parish of Elsewhere, Other County");
        persons.push_back(p);
        return n;
    };
    std::vector<int> generation = {person('M')};
    for (int g = 1; g <= kGenerations; ++g) {
        std::vector<int> next;
        for (const int parent : generation) {
            const int spouse = person('F');
            const int m = static_cast<int>(marriages.size()) + 1;
            database::MarriageRecord marriage = database::BlankMarriageRecord(m);
            marriage.Husband = database::EncodePackedNumber(parent);
            marriage.Wife = database::EncodePackedNumber(spouse);
            database::SetText(marriage.EventDate(1), "12 JUN 1875");
            marriage.EventPlace(1) = place(m, 6, "Church of Somewhere");
            for (int k = 0; g < kGenerations && k < kChildrenPerCouple; ++k) {
                const int child = person('M');
                marriage.Children[static_cast<std::size_t>(k)] = database::EncodePackedNumber(child);
                persons[static_cast<std::size_t>(child - 1)].ParentsLink =
                    database::EncodePackedNumber(m);
                next.push_back(child);
            }
            persons[static_cast<std::size_t>(parent - 1)].MarriageLinks[0] =
                database::EncodePackedNumber(m);
            persons[static_cast<std::size_t>(spouse - 1)].MarriageLinks[0] =
                database::EncodePackedNumber(m);
            marriages.push_back(marriage);
        }
        generation = next;
    }
    std::ofstream(dir + "/FAMLFILE.DT4", std::ios::binary) << Bytes(persons);
    std::ofstream(dir + "/MARRFILE.DT4", std::ios::binary) << Bytes(marriages);
    std::ofstream(dir + "/LOCATEFL.DT4", std::ios::binary) << Bytes(locations);
    std::ofstream(dir + "/MESSFILE.DT4", std::ios::binary);
    std::ofstream(dir + "/ALPHFILE.DT4", std::ios::binary);
}

class Scratch : public bench::ScratchDir {
public:
    Scratch() : ScratchDir("bench_chart_picture") { BuildDatabase(dir()); }
};

const std::string& ScratchDir() {
    static const Scratch scratch;
    return scratch.dir();
}

// The chart drawn once: the program's state and both sections' pages.
class DrawnChart {
public:
    DrawnChart() : pc_(ScratchDir()), con_(pc_.pc()), box_(pc_.pc(), con_) {
        options::SetDefaultOptions(box_.options, /*colour=*/true);
        auto opened = database::OpenDatabase(pc_.files(), "");
        if (!opened.ok()) {
            std::fprintf(stderr, "bench_chart_picture: the database does not open\n");
            std::exit(1);
        }
        db_ = std::move(opened).value();
        chart_.settings.BoxType = 1;
        chart_.settings.BoxWidth = 30;
        chart_.settings.generations = kGenerations;
        boxchart::ComputeSectionLimits(chart_.settings);
        boxchart::ComputePageWidths(chart_.settings);
        chart_.person_count = database::RecordCount(db_->persons);
        chart_.RootPerson = 1;
        const auto root = database::ReadRecord(db_->persons, 1);
        chart_.children.Set(1, 1, boxchart::ChildSlot{database::EncodePackedNumber(1), 0});
        boxchart::FillWithChildren(*db_, *root, chart_.children, 2);
        chart_.layout.more_siblings.fill(false);
        chart_.layout.grid.ClearRows(1, chart_.settings.PositionLimit + 3);
        boxchart::CollectDescendants(con_, *db_, chart_);
        boxchart::CountRowsInUse(chart_.layout, chart_.settings);
        boxchart::RunLayoutPasses(con_, chart_.layout, chart_.settings.generations);
        chart_.sections =
            boxchart::ChartSectionsFor(chart_.layout.rows_in_use, chart_.settings.SectionWidth);
        for (int index = 0; index < static_cast<int>(chart_.sections.size()); ++index) {
            boxchart::DrawSection(con_, *db_, chart_, index);
            sections_.push_back({chart_.page, chart_.sections[static_cast<std::size_t>(index)].Width(
                                                  chart_.settings.BoxWidth)});
        }
        chart_.output.graphic_answer = "Y";
    }

    // A chart that is not the one described above is an error of the
    // benchmark, not a figure.
    bool Full(benchmark::State& state) const {
        int positions = 0;
        for (const boxchart::ChartSection& section : chart_.sections)
            positions += section.positions();
        if (positions != boxchart::kMostPositions || chart_.sections.size() != 2) {
            state.SkipWithError("the chart is not a full one of two sections");
            return false;
        }
        return true;
    }

    boxchart::SwBox& box() { return box_; }
    boxchart::ChartState& chart() { return chart_; }
    const std::vector<boxchart::PictureSection>& sections() const { return sections_; }

private:
    platform::ScriptedPc pc_;
    console::Console con_;
    boxchart::SwBox box_;
    std::optional<database::Database> db_;
    boxchart::ChartState chart_;
    std::vector<boxchart::PictureSection> sections_;
};

DrawnChart& Chart() {
    static DrawnChart chart;
    return chart;
}

std::string PathOf(const char* name) {
    return ScratchDir() + "/" + name;
}

void Text(benchmark::State& state) {
    DrawnChart& drawn = Chart();
    if (!drawn.Full(state))
        return;
    boxchart::SwBox& box = drawn.box();
    boxchart::ChartState& chart = drawn.chart();
    box.output.Choose(boxchart::OutputMode::DiskLines);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(PathOf("CHART.TXT"));
        state.ResumeTiming();
        if (!box.output.OpenDiskFile("CHART.TXT", "\r\n").ok()) {
            state.SkipWithError("the text file does not open");
            return;
        }
        for (int index = 0; index < static_cast<int>(drawn.sections().size()); ++index) {
            chart.page = drawn.sections()[static_cast<std::size_t>(index)].page;
            chart.drawn_section = index;
            if (boxchart::PrintLongLines(box, chart, box.output.out()) != boxchart::PrintEnd::Done) {
                state.SkipWithError("the long lines were not written");
                return;
            }
        }
        if (!box.output.Close().ok()) {
            state.SkipWithError("the text file does not close");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PathOf("CHART.TXT")));
}

void Picture(benchmark::State& state) {
    DrawnChart& drawn = Chart();
    if (!drawn.Full(state))
        return;
    boxchart::ChartPictureRequest request;
    request.format = static_cast<boxchart::PictureFormat>(state.range(0));
    request.layout = static_cast<boxchart::PictureLayout>(state.range(1));
    request.sections = drawn.sections();
    request.strip_width = drawn.chart().settings.normal_width;
    request.root_name = "Given1 Middle Bront\x89" "1";
    request.root_number = 1;
    request.date = platform::Date{12, 25, 2026};
    request.paper = platform::kLetter;
    const char* names[] = {"CHART.PDF", "CHART.SVG", "CHART.PNG"};
    const std::string path = PathOf(names[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!boxchart::WriteChartPicture(request, platform::RealHostIo(), path).ok()) {
            state.SkipWithError("the picture was not written");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    int pages = 0;
    for (const boxchart::PictureSection& section : request.sections)
        pages += request.layout == boxchart::PictureLayout::Pages
                     ? boxchart::StripCount(section.width, request.strip_width)
                     : 1;
    state.counters["pages"] = pages;
}

BENCHMARK(Text)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Picture)
    ->ArgNames({"format", "layout"})
    ->ArgsProduct({{static_cast<int>(boxchart::PictureFormat::Pdf),
                    static_cast<int>(boxchart::PictureFormat::Svg),
                    static_cast<int>(boxchart::PictureFormat::Png)},
                   {static_cast<int>(boxchart::PictureLayout::Poster),
                    static_cast<int>(boxchart::PictureLayout::Pages)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
