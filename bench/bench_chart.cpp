// Wall time of a full box chart: the walk over the descendants, the layout
// passes and the drawing of both sections, on a scripted PC (pauses take no
// time, the screen is in memory).
//
// The database of 6000 persons is built in a scratch directory. Person 1
// heads a family in which every couple has three children, down six
// generations (364 descendants, 243 of them in the last); everyone in it is
// married, with birth and death places, so each box reads its person, its
// marriage, its spouse and, for box type 2, their places. The walk fills the
// grid: 130 positions at box width 30, drawn as two sections of 65. The
// remaining persons are couples with two children that the chart never
// reaches; they make the files as long as a real database of that size.
//
//   Collection  ChildList levels and the walk, PlacePerson into the grid
//               (the same for both box types)
//   Layout      the rows in use and every layout pass (on a copy of the
//               collected grid, the copy included)
//   Drawing     DrawSection for the first and the second section
//   FullChart   all three, as the chart run does them
// Each for box type 1 and box type 2.
//
//   Printing    both drawn sections printed as the print routes write
//               them: by pages (strips of the normal width), sideways in
//               regular width letters and sideways in compressed width; to a
//               disk file in the scratch directory (emptied between runs,
//               out of the timing) or to the null device (the printing's
//               own work). Box type 1: 57 page lines of 1950 columns.
//   PrintedChart  the chart as the run makes it, each way: FullChart with
//               each section printed to the disk file after it is drawn;
//               for box type 1 and box type 2.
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
#include "boxchart/chart_section.h"
#include "boxchart/chart_settings.h"
#include "boxchart/chart_state.h"
#include "boxchart/descendant_collection.h"
#include "boxchart/print_pages.h"
#include "boxchart/print_sideways.h"
#include "boxchart/swbox.h"
#include "console/console.h"
#include "database/database_files.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/person_record.h"
#include "database/record_file.h"
#include "options/first_run_setup.h"
#include "platform/scripted.h"

namespace {

constexpr int kPersons = 6000;
constexpr int kGenerations = 6;
constexpr int kChildrenPerCouple = 3;

template <class Record>
void WriteRecords(const std::string& path, const std::vector<Record>& records) {
    std::string bytes;
    bytes.reserve(records.size() * Record::kLength);
    for (const Record& record : records)
        bytes += database::ToBytes(record);
    std::ofstream(path, std::ios::binary) << bytes;
}

class DatabaseBuilder {
public:
    int Person(char sex) {
        const int n = static_cast<int>(persons_.size()) + 1;
        database::PersonRecord person = database::BlankPersonRecord(n);
        database::SetText(person.Name, "Given" + std::to_string(n) + " Middle Surname" +
                                           std::to_string(n % 97) + (n % 13 == 0 ? " Jr." : ""));
        person.Sex = sex;
        database::SetText(person.EventDate(1), std::to_string(1 + n % 28) + " MAY 1850");
        database::SetText(person.EventDate(3), std::to_string(1 + n % 28) + " JUN 1920");
        for (int slot : {1, 3}) {
            const int l = static_cast<int>(locations_.size()) + 1;
            locations_.push_back(
                database::NewLocationRecord(l, n, slot, "Parish of Somewhere, Some County"));
            person.EventPlace(slot) = database::EncodePackedNumber(l);
        }
        persons_.push_back(person);
        return n;
    }

    void Marriage(int husband, int wife, const std::vector<int>& children) {
        const int m = static_cast<int>(marriages_.size()) + 1;
        database::MarriageRecord marriage = database::BlankMarriageRecord(m);
        marriage.Husband = database::EncodePackedNumber(husband);
        marriage.Wife = database::EncodePackedNumber(wife);
        database::SetText(marriage.EventDate(1), "12 JUN 1875");
        const int l = static_cast<int>(locations_.size()) + 1;
        locations_.push_back(database::NewLocationRecord(l, m, 6, "Church of Somewhere"));
        marriage.EventPlace(1) = database::EncodePackedNumber(l);
        for (std::size_t k = 0; k < children.size(); ++k) {
            marriage.Children[k] = database::EncodePackedNumber(children[k]);
            Of(children[k]).ParentsLink = database::EncodePackedNumber(m);
        }
        Of(husband).MarriageLinks[0] = database::EncodePackedNumber(m);
        Of(wife).MarriageLinks[0] = database::EncodePackedNumber(m);
        marriages_.push_back(marriage);
    }

    int count() const { return static_cast<int>(persons_.size()); }

    void Write(const std::string& dir) const {
        WriteRecords(dir + "/FAMLFILE.DT4", persons_);
        WriteRecords(dir + "/MARRFILE.DT4", marriages_);
        WriteRecords(dir + "/LOCATEFL.DT4", locations_);
        std::ofstream(dir + "/MESSFILE.DT4", std::ios::binary);
        std::ofstream(dir + "/ALPHFILE.DT4", std::ios::binary);
    }

private:
    database::PersonRecord& Of(int n) { return persons_[static_cast<std::size_t>(n - 1)]; }

    std::vector<database::PersonRecord> persons_;
    std::vector<database::MarriageRecord> marriages_;
    std::vector<database::LocationRecord> locations_;
};

// Person 1's family of six generations, then couples with two children up
// to kPersons.
void BuildDatabase(const std::string& dir) {
    DatabaseBuilder db;
    std::vector<int> generation = {db.Person('M')};
    for (int g = 1; g <= kGenerations; ++g) {
        std::vector<int> next;
        for (int person : generation) {
            const int spouse = db.Person('F');
            std::vector<int> children;
            if (g < kGenerations) {
                for (int k = 0; k < kChildrenPerCouple; ++k)
                    children.push_back(db.Person('M'));
            }
            db.Marriage(person, spouse, children);
            next.insert(next.end(), children.begin(), children.end());
        }
        generation = next;
    }
    while (db.count() + 4 <= kPersons) {
        const int husband = db.Person('M');
        const int wife = db.Person('F');
        const int first = db.Person('M');
        db.Marriage(husband, wife, {first, db.Person('F')});
    }
    while (db.count() < kPersons)
        db.Person('M');
    db.Write(dir);
}

// The scratch directory with the database, removed at the end.
class Scratch : public bench::ScratchDir {
public:
    Scratch() : ScratchDir("bench_chart") { BuildDatabase(dir()); }
};

const std::string& DatabaseDir() {
    static const Scratch scratch;
    return scratch.dir();
}

// A PC with the database open and the chart's answers given.
class ChartBench {
public:
    explicit ChartBench(int box_type) : pc_(DatabaseDir()), con_(pc_.pc()) {
        auto opened = database::OpenDatabase(pc_.files(), "");
        if (!opened.ok()) {
            std::fprintf(stderr, "bench_chart: the database does not open\n");
            std::exit(1);
        }
        db_ = std::move(opened).value();
        if (database::RecordCount(db_->persons) != kPersons) {
            std::fprintf(stderr, "bench_chart: the database has not %d persons\n", kPersons);
            std::exit(1);
        }
        settings_.BoxType = box_type;
        settings_.BoxWidth = 30;
        settings_.generations = kGenerations;
        boxchart::ComputeSectionLimits(settings_);
        boxchart::ComputePageWidths(settings_);
    }

    // A new chart state with the root's children read, as the run has it
    // after its questions.
    std::unique_ptr<boxchart::ChartState> NewChart() {
        auto chart = std::make_unique<boxchart::ChartState>();
        chart->person_count = database::RecordCount(db_->persons);
        chart->RootPerson = 1;
        chart->settings = settings_;
        const auto root = database::ReadRecord(db_->persons, 1);
        chart->children.Set(1, 1, boxchart::ChildSlot{database::EncodePackedNumber(1), 0});
        boxchart::FillWithChildren(*db_, *root, chart->children, 2);
        chart->layout.more_siblings.fill(false);
        chart->layout.grid.ClearRows(1, settings_.PositionLimit + 3);
        return chart;
    }

    bool Collect(boxchart::ChartState& chart) {
        const boxchart::CollectionEnd end = boxchart::CollectDescendants(con_, *db_, chart);
        chart.loading_complete = end == boxchart::CollectionEnd::Complete;
        return end != boxchart::CollectionEnd::Cancelled;
    }

    void LayOut(boxchart::ChartState& chart) {
        boxchart::CountRowsInUse(chart.layout, chart.settings);
        boxchart::RunLayoutPasses(con_, chart.layout, chart.settings.generations);
        chart.sections =
            boxchart::ChartSectionsFor(chart.layout.rows_in_use, chart.settings.SectionWidth);
    }

    void Draw(boxchart::ChartState& chart) {
        for (int index = 0; index < static_cast<int>(chart.sections.size()); ++index)
            DrawOne(chart, index);
    }
    void DrawOne(boxchart::ChartState& chart, int index) {
        boxchart::DrawSection(con_, *db_, chart, index);
    }

    // A chart that is not the one described above is an error of the
    // benchmark, not a figure: the walk must have filled the grid, and the
    // 130 positions make two sections.
    platform::Pc& pc() { return pc_.pc(); }
    console::Console& con() { return con_; }

    static bool Full(benchmark::State& state, const boxchart::ChartState& chart) {
        int positions = 0;
        for (const boxchart::ChartSection& section : chart.sections)
            positions += section.positions();
        if (chart.loading_complete || positions != boxchart::kMostPositions ||
            chart.sections.size() != 2) {
            state.SkipWithError("the chart is not a full one of two sections");
            return false;
        }
        state.counters["positions"] = positions;
        state.counters["sections"] = static_cast<double>(chart.sections.size());
        return true;
    }

private:
    platform::ScriptedPc pc_;
    console::Console con_;
    std::optional<database::Database> db_;
    boxchart::ChartSettings settings_;
};

void Collection(benchmark::State& state) {
    ChartBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto chart = bench.NewChart();
        if (!bench.Collect(*chart)) {
            state.SkipWithError("the walk was cancelled");
            return;
        }
        benchmark::DoNotOptimize(chart->layout.grid.Row(1).data());
        if (chart->loading_complete) {
            state.SkipWithError("the walk did not fill the grid");
            return;
        }
    }
}

void Layout(benchmark::State& state) {
    ChartBench bench(static_cast<int>(state.range(0)));
    auto collected = bench.NewChart();
    bench.Collect(*collected);
    for (auto _ : state) {
        boxchart::ChartState& chart = *collected;
        const boxchart::LayoutState walked = chart.layout;
        bench.LayOut(chart);
        benchmark::DoNotOptimize(chart.layout.grid.Row(1).data());
        if (!ChartBench::Full(state, chart))
            return;
        chart.layout = walked;
    }
}

void Drawing(benchmark::State& state) {
    ChartBench bench(static_cast<int>(state.range(0)));
    auto chart = bench.NewChart();
    bench.Collect(*chart);
    bench.LayOut(*chart);
    for (auto _ : state) {
        bench.Draw(*chart);
        benchmark::DoNotOptimize(chart->page.Line(1).data());
    }
    ChartBench::Full(state, *chart);
}

void FullChart(benchmark::State& state) {
    ChartBench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto chart = bench.NewChart();
        bench.Collect(*chart);
        bench.LayOut(*chart);
        bench.Draw(*chart);
        benchmark::DoNotOptimize(chart->page.Line(1).data());
        if (!ChartBench::Full(state, *chart))
            return;
    }
}

// How the drawn chart is printed, and where to.
enum class PrintWay { Pages = 0, Sideways = 1, SidewaysCompressed = 2 };
enum class PrintTo { DiskFile = 0, NullDevice = 1 };

// The file the printing writes, in the scratch directory.
constexpr const char* kPrintFile = "CHART.TXT";

// The chart program's state for printing a drawn chart one way: the answers
// of the print dialogue given, the output device chosen.
class PrintJob {
public:
    PrintJob(ChartBench& bench, boxchart::ChartState& chart, PrintWay way, PrintTo to)
        : box_(bench.pc(), bench.con()), chart_(chart), way_(way), to_(to) {
        options::SetDefaultOptions(box_.options, /*colour=*/true);
        box_.output.Choose(boxchart::OutputMode::DiskPages);
        Answer();
    }

    // The answers of the print dialogue, in a chart state made afresh too.
    void Answer() {
        boxchart::ChartOutput& output = chart_.output;
        output.graphic_answer = "Y";
        output.strip_width = chart_.settings.normal_width;
        output.sideways.table_loaded = true;
        output.sideways.width_choice = way_ == PrintWay::SidewaysCompressed ? 2 : 1;
        output.sideways.letter_command = boxchart::kShortLetters;
    }

    // Removes the file of the last run, out of the timing, and opens the
    // output afresh.
    bool Open(benchmark::State& state) {
        state.PauseTiming();
        std::filesystem::remove(Path());
        const bool opened =
            box_.output.OpenDiskFile(to_ == PrintTo::DiskFile ? kPrintFile : "NUL", "\r\n").ok();
        state.ResumeTiming();
        if (!opened)
            state.SkipWithError("the output does not open");
        return opened;
    }

    // Prints the section that the page holds.
    bool Print(benchmark::State& state, int index) {
        chart_.drawn_section = index;
        const boxchart::PrintEnd end =
            way_ == PrintWay::Pages ? boxchart::PrintByPages(box_, chart_, box_.output)
                                    : boxchart::PrintSideways(box_, chart_, box_.output.out());
        if (end != boxchart::PrintEnd::Done)
            state.SkipWithError("the printing did not end");
        return end == boxchart::PrintEnd::Done;
    }

    bool Close(benchmark::State& state) {
        const bool closed = box_.output.Close().ok();
        if (!closed)
            state.SkipWithError("the output does not close");
        return closed;
    }

    // The bytes of the last run, and its file removed.
    void Count(benchmark::State& state) {
        if (to_ == PrintTo::DiskFile)
            state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Path()));
        std::filesystem::remove(Path());
    }

private:
    static std::string Path() { return DatabaseDir() + "/" + kPrintFile; }

    boxchart::SwBox box_;
    boxchart::ChartState& chart_;
    PrintWay way_;
    PrintTo to_;
};

// The printing alone: both sections, drawn before the timing.
void Printing(benchmark::State& state) {
    ChartBench bench(1);
    auto chart = bench.NewChart();
    bench.Collect(*chart);
    bench.LayOut(*chart);
    if (!ChartBench::Full(state, *chart))
        return;
    // Each section is drawn once; every run prints it from its copy.
    std::vector<boxchart::PageImage> pages;
    for (int index = 0; index < static_cast<int>(chart->sections.size()); ++index) {
        bench.DrawOne(*chart, index);
        pages.push_back(chart->page);
    }
    PrintJob job(bench, *chart, static_cast<PrintWay>(state.range(0)),
                 static_cast<PrintTo>(state.range(1)));
    for (auto _ : state) {
        if (!job.Open(state))
            return;
        for (int index = 0; index < static_cast<int>(pages.size()); ++index) {
            chart->page = pages[static_cast<std::size_t>(index)];
            if (!job.Print(state, index))
                return;
        }
        if (!job.Close(state))
            return;
    }
    job.Count(state);
}

// The whole printed chart as the run makes it: the walk, the layout, and
// each section drawn and printed, to a disk file.
void PrintedChart(benchmark::State& state) {
    ChartBench bench(static_cast<int>(state.range(1)));
    std::unique_ptr<boxchart::ChartState> chart = bench.NewChart();
    PrintJob job(bench, *chart, static_cast<PrintWay>(state.range(0)), PrintTo::DiskFile);
    for (auto _ : state) {
        if (!job.Open(state))
            return;
        *chart = std::move(*bench.NewChart());
        job.Answer();
        bench.Collect(*chart);
        bench.LayOut(*chart);
        for (int index = 0; index < static_cast<int>(chart->sections.size()); ++index) {
            bench.DrawOne(*chart, index);
            if (!job.Print(state, index))
                return;
        }
        if (!job.Close(state) || !ChartBench::Full(state, *chart))
            return;
    }
    job.Count(state);
}

BENCHMARK(Collection)->ArgName("box_type")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Layout)->ArgName("box_type")->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Drawing)
    ->ArgName("box_type")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FullChart)
    ->ArgName("box_type")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Printing)
    ->ArgNames({"way", "to"})
    ->ArgsProduct({{static_cast<int>(PrintWay::Pages), static_cast<int>(PrintWay::Sideways),
                    static_cast<int>(PrintWay::SidewaysCompressed)},
                   {static_cast<int>(PrintTo::DiskFile), static_cast<int>(PrintTo::NullDevice)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PrintedChart)
    ->ArgNames({"way", "box_type"})
    ->ArgsProduct({{static_cast<int>(PrintWay::Pages), static_cast<int>(PrintWay::Sideways),
                    static_cast<int>(PrintWay::SidewaysCompressed)},
                   {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
