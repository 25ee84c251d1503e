// The scan of the name index and the dialogue over its matches.
#include "boxchart/person_search.h"

#include <string>

#include "boxchart/search_key.h"
#include "database/fixed_text.h"
#include "database/record_file.h"

namespace boxchart {
namespace {

constexpr std::string_view kPromptMore =
    "Push F1 if this is the correct person or TAB to continue searching. F7=abort";
constexpr std::string_view kPromptLast =
    "Push F1 if this is the correct person or F7 to abort search.                ";
const std::string kBlankLine(78, ' ');

// Rows 22 to 24 blank.
void ClearSearchRows(console::Console& con) {
    con.Locate(22, 1);
    con.PrintLine(kBlankLine);
    con.PrintLine(kBlankLine);
    con.Print(kBlankLine);
}

// Candidate `n` on row 22 with `prompt` on row 24; the key that answers.
console::EditExit ShowCandidate(SwBox& box, int n, std::string_view prompt) {
    console::Console& con = box.con;
    const database::PersonRecord person =
        database::ReadRecord(box.database->persons, n).value_or(database::BlankPersonRecord(n));
    con.Locate(22, 1);
    con.Print(database::View(person.Number));
    con.Print(" ");
    con.Print(database::View(person.Name));
    con.Print(" ");
    con.PrintLine(database::View(person.EventDate(1)));
    con.Locate(24, 1);
    con.Print(prompt);
    for (;;) {
        const console::EditExit exit = console::EditField(con, box.editor, 24, 78, " ").exit;
        switch (exit) {
            case console::EditExit::Previous:
            case console::EditExit::Next:
            case console::EditExit::F1:
            case console::EditExit::F7:
                return exit;
            default:  // Enter, F5, F8, F9: the same prompt again
                break;
        }
    }
}

int Finish(console::Console& con, int result) {
    con.Locate(22, 1);
    con.PrintLine(kBlankLine);
    con.PrintLine();
    con.Print(kBlankLine);
    return result;
}

}  // namespace

int FindPersonByName(SwBox& box, std::string_view typed) {
    console::Console& con = box.con;
    ClearSearchRows(con);
    const std::string key = SearchKey(typed);

    const NameIndex& index = box.name_index;
    const int N = index.count();
    int start = 1;
    for (;;) {
        // The next match, and whether another lies after it.
        int pending = 0;
        int second = 0;
        for (int n = start; n <= N; ++n) {
            if (!KeyMatches(key, index.Entry(n)))
                continue;
            if (pending == 0) {
                pending = n;
            } else {
                second = n;
                break;
            }
        }
        // Nothing (more) matches: the search ends without a person.
        if (pending == 0) {
            con.Locate(22, 1);
            con.Print("No match found          ");
            con.Pause(3);
            return Finish(con, 0);
        }
        // The match, with Tab offered only while another lies ahead.
        const console::EditExit exit =
            ShowCandidate(box, pending, second != 0 ? kPromptMore : kPromptLast);
        // F1 takes it, F7 gives up; going on starts at the match already
        // found ahead, or at the last entry when there is none.
        if (exit == console::EditExit::F1)
            return Finish(con, pending);
        if (exit == console::EditExit::F7)
            return Finish(con, 0);
        start = second != 0 ? second : N;
    }
}

}  // namespace boxchart
