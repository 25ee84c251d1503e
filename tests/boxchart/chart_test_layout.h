// Running the walk and the layout of a chart in a test, as the chart run
// does after its questions, and reading the grid back as text.
#pragma once

#include <memory>
#include <string>

#include "boxchart/box_layout.h"
#include "boxchart/chart_records.h"
#include "boxchart/chart_settings.h"
#include "boxchart/chart_state.h"
#include "boxchart/descendant_collection.h"
#include "chart_test_rig.h"
#include "database/record_file.h"
#include "platform/cp437.h"

namespace chart_test {

inline boxchart::ChartSettings Settings(int box_type = 1, int box_width = 30, int generations = 6) {
    boxchart::ChartSettings settings;
    settings.BoxType = box_type;
    settings.BoxWidth = box_width;
    settings.generations = generations;
    boxchart::ComputeSectionLimits(settings);
    boxchart::ComputePageWidths(settings);
    return settings;
}

struct LaidOut {
    std::unique_ptr<boxchart::ChartState> chart = std::make_unique<boxchart::ChartState>();
    boxchart::CollectionEnd end = boxchart::CollectionEnd::Complete;
};

// The walk from `root` and the layout passes, on the rig's open database.
inline LaidOut LayOut(ChartRig& rig, int root, const boxchart::ChartSettings& settings,
                      bool run_passes = true) {
    LaidOut out;
    boxchart::ChartState& chart = *out.chart;
    const database::Database& db = *rig.box.database;
    chart.person_count = database::RecordCount(db.persons);
    chart.RootPerson = root;
    chart.settings = settings;
    const auto record = database::ReadRecord(db.persons, root);
    chart.children.Set(1, 1, boxchart::ChildSlot{database::EncodePackedNumber(root), 0});
    if (record)
        boxchart::FillWithChildren(db, *record, chart.children, 2);
    chart.layout.grid.ClearRows(1, settings.PositionLimit + 3);
    out.end = boxchart::CollectDescendants(rig.con, db, chart);
    chart.loading_complete = out.end == boxchart::CollectionEnd::Complete;
    boxchart::CountRowsInUse(chart.layout, settings);
    if (run_passes)
        boxchart::RunLayoutPasses(rig.con, chart.layout, settings.generations);
    chart.sections = boxchart::ChartSectionsFor(chart.layout.rows_in_use, settings.SectionWidth);
    return out;
}

// Row `row` of the grid as UTF-8, trailing blanks removed.
inline std::string GridRow(const boxchart::PrintArray& grid, int row) {
    std::string bytes(grid.Row(row));
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.pop_back();
    return platform::Cp437ToUtf8(bytes);
}

// Rows 1 to `rows`, one string each.
inline std::vector<std::string> GridRows(const boxchart::PrintArray& grid, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r)
        out.push_back(GridRow(grid, r));
    return out;
}

// A grid written as UTF-8 rows (from row 1).
inline boxchart::PrintArray GridOf(const std::vector<std::string>& rows) {
    boxchart::PrintArray grid;
    for (std::size_t i = 0; i < rows.size(); ++i)
        grid.PutText(static_cast<int>(i) + 1, 1, platform::Utf8ToCp437(rows[i]));
    return grid;
}

}  // namespace chart_test
