// The ChildList levels and the walk.
#include "boxchart/descendant_collection.h"

#include "boxchart/box_layout.h"
#include "boxchart/chart_escape.h"
#include "boxchart/chart_records.h"
#include "database/record_file.h"

namespace boxchart {
namespace {

constexpr int kMarriageSlots = 8;

CollectionEnd EndOf(Placement placement) {
    return placement == Placement::GridFull ? CollectionEnd::GridFull : CollectionEnd::Cancelled;
}

}  // namespace

void FillWithChildren(const database::Database& db, const database::PersonRecord& person,
                      ChildList& children, int level) {
    children.ClearLevel(level);
    const int persons = database::RecordCount(db.persons);
    // The children of every marriage in slot order, into the next empty
    // slots, until the level is full.
    int f = 1;  // the first empty slot
    for (int k = 1; k <= kMarriageSlots; ++k) {
        const auto marriage =
            LinkedMarriage(db, person.MarriageLinks[static_cast<std::size_t>(k - 1)]);
        if (!marriage)
            continue;
        for (const database::PackedNumber& child : marriage->Children) {
            if (f > kChildSlots || !LinkedRecord(child, persons))
                break;
            children.Set(level, f, ChildSlot{child, k});
            ++f;
        }
    }
}

CollectionEnd CollectDescendants(console::Console& con, const database::Database& db,
                                 ChartState& chart) {
    ChildList& children = chart.children;
    const int G = chart.settings.generations;
    auto place = [&](const database::PersonRecord& person, int d) {
        return PlacePerson(con, chart.layout, chart.settings, children, person, d);
    };

    // The root.
    const auto root = PersonNumbered(db, chart.RootPerson);
    if (!root)
        return CollectionEnd::Complete;
    children.SetCursor(1, 1);
    if (const Placement placed = place(*root, 1); placed != Placement::Placed)
        return EndOf(placed);

    // The walk starts among the root's children.
    int d = 2;
    children.SetCursor(d, 0);
    for (;;) {
        // The next sibling at level d.
        const int cursor = children.Cursor(d) + 1;
        children.SetCursor(d, cursor);
        const auto person = cursor > kChildSlots || children.Slot(d, cursor).Empty()
                                ? std::nullopt
                                : LinkedPerson(db, children.Slot(d, cursor).link);
        if (!person) {
            // Back up a level.
            --d;
            if (d > 1)
                continue;
            return CollectionEnd::Complete;
        }
        // The person's children are read before the person is placed, so
        // that the placing knows whether any follow.
        FillWithChildren(db, *person, children, d + 1);
        if (const Placement placed = place(*person, d); placed != Placement::Placed)
            return EndOf(placed);
        if (EscPressed(con))
            return CollectionEnd::Cancelled;
        // Down to the person's children, or on to the next sibling.
        if (d + 1 <= G) {
            ++d;
            children.SetCursor(d, 0);
        }
    }
}

}  // namespace boxchart
