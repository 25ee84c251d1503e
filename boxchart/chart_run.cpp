// The chart run: the person, the questions, the walk over the descendants,
// the layout, the drawing and the output.
#include "boxchart/chart_run.h"

#include <memory>

#include "boxchart/box_drawing.h"
#include "boxchart/box_layout.h"
#include "boxchart/chart_records.h"
#include "boxchart/chart_state.h"
#include "boxchart/descendant_collection.h"
#include "boxchart/output_failure.h"
#include "boxchart/output_picture.h"
#include "boxchart/output_route.h"
#include "boxchart/output_section_print.h"
#include "boxchart/person_search.h"
#include "boxchart/screen_viewer.h"
#include "console/number_value.h"
#include "database/fixed_text.h"
#include "database/record_file.h"

namespace boxchart {
namespace {

constexpr int kShortestName = 3;

// Asks whom the chart is for: the person of the chart, or 0 when the run
// ends here.
int AskForPerson(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    for (;;) {
        // An attempt: a fresh layout and the output opened anew.
        chart.layout.Reset();
        if (!OpenOutput(box, chart))
            return 0;
        con.Clear();
        con.Locate(1, 1);
        con.Print(box.OutputVerb);
        con.Print(" descendant Box Tree chart for: ");
        const std::string answer(database::TrimRight(
            console::EditField(con, box.editor, 1, 40, std::string(40, ' ')).text));
        if (answer.empty())
            return 0;
        // A number, or a name to look for; a name not found starts the
        // attempt again.
        long person = console::RoundedNumberValue(answer);
        if (person == 0 && static_cast<int>(answer.size()) >= kShortestName) {
            person = FindPersonByName(box, answer);
            if (person == 0)
                continue;
        }
        if (person < 1 || person > chart.person_count) {
            con.NewLine();
            con.NewLine();
            con.Locate(con.screen().row(), 35);
            con.Print("INVALID NUMBER");
            con.Pause(2);
            return 0;
        }
        return static_cast<int>(person);
    }
}

void BlankRow(console::Console& con, int row) {
    con.Locate(row, 1);
    con.Print(std::string(80, ' '));
}

}  // namespace

CollectionEnd LayOutChart(console::Console& con, const database::Database& db, ChartState& chart) {
    // A clean grid.
    chart.layout.more_siblings.fill(false);
    chart.layout.grid.ClearRows(1, chart.settings.PositionLimit + 3);
    con.Locate(18, 1);
    con.PrintLine("Loading print array  (Push Esc to cancel) ");

    // The walk.
    const CollectionEnd collected = CollectDescendants(con, db, chart);
    if (collected == CollectionEnd::Cancelled)
        return collected;
    chart.loading_complete = collected == CollectionEnd::Complete;
    BlankRow(con, 18);
    BlankRow(con, 19);
    con.Locate(18, 1);

    // The layout, and the sections it needs.
    CountRowsInUse(chart.layout, chart.settings);
    RunLayoutPasses(con, chart.layout, chart.settings.generations);
    chart.sections = ChartSectionsFor(chart.layout.rows_in_use, chart.settings.SectionWidth);
    return collected;
}

SectionOutcome OutputSection(SwBox& box, ChartState& chart) {
    OutputDevice& device = box.output;
    box.con.Clear();
    if (device.ToScreen()) {
        // The viewer ends the run.
        RunScreenViewer(box, chart);
        return SectionOutcome::RunEnds;
    }
    if (device.ToPicture()) {
        // A picture asks nothing: it is written after the last section.
        const platform::Status kept = AddPictureSection(box, chart, device);
        if (kept.ok() && !chart.LastSectionDrawn())
            return SectionOutcome::NextSection;
        ReportIfFailed(box, kept);
        (void)device.Close();
        return SectionOutcome::RunEnds;
    }
    switch (PrintSection(box, chart, device)) {
        case PrintEnd::Done:
            if (!chart.LastSectionDrawn())
                return SectionOutcome::NextSection;
            ReportIfFailed(box, device.Close());
            break;
        case PrintEnd::Cancelled:
            ReportIfFailed(box, device.Cancel());
            break;
        case PrintEnd::Failed:
            // Esc while the printer was not ready gave the print up: back to
            // the menu as after any cancelled print, without a report.
            ReportIfFailed(box, device.Abandon());
            break;
        case PrintEnd::Quit:
            break;
    }
    return SectionOutcome::RunEnds;
}

void ChartRun(SwBox& box) {
    if (!box.database)
        return;
    const database::Database& db = *box.database;
    console::Console& con = box.con;
    const auto chart = std::make_unique<ChartState>();
    OutputDevice& device = box.output;
    device.Choose(box.OutputMode.mode());

    // The person count and the line end, and a printer that must be ready.
    chart->person_count = database::RecordCount(db.persons);
    chart->output.line_end = box.PrinterLineEnd;
    if (device.ToPrinter())
        CheckPrinter(box);

    chart->RootPerson = AskForPerson(box, *chart);
    if (chart->RootPerson == 0)
        return;

    // The root, who must have a spouse.
    const auto root = database::ReadRecord(db.persons, chart->RootPerson);
    if (!root)
        return;
    con.Locate(1, 40);
    con.PrintLine(database::View(root->Name));
    if (!LinkedMarriage(db, root->MarriageLinks[0])) {
        con.Print("This person has no spouse or children to print");
        con.Pause(4);
        return;
    }

    // The root heads the first level; its children fill the second.
    chart->children.Set(1, 1, ChildSlot{database::EncodePackedNumber(chart->RootPerson), 0});
    FillWithChildren(db, *root, chart->children, 2);

    // The questions, then the walk and the layout.
    chart->settings = AskChartSettings(box);
    if (LayOutChart(con, db, *chart) == CollectionEnd::Cancelled) {
        ReportIfFailed(box, device.Cancel());
        return;
    }

    // The output, section by section.
    // The screen and long lines print without the print prompt.
    chart->output.print_route =
        device.ToScreen() || device.LongLines() ? PrintRoute::Regular : PrintRoute::NotChosen;
    for (int index = 0; index < static_cast<int>(chart->sections.size()); ++index) {
        DrawSection(con, db, *chart, index);
        if (OutputSection(box, *chart) == SectionOutcome::RunEnds)
            return;
    }
}

}  // namespace boxchart
