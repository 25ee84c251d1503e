/*
 * Copies a person's readable message lines into one list.
 */
#include "database/person_notes.h"

namespace database {

MessageLines MessageLinesOf(const RecordFile<MessageLine>& messages, const PersonRecord& person) {
    MessageLines lines;
    // Skipped links leave no gaps, so positions may shift.
    ForEachMessageLine(messages, person,
                       [&](const MessageLine& line) { lines.lines_[lines.count_++] = line; });
    return lines;
}

}  // namespace database
