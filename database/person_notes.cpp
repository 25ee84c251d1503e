#include "database/person_notes.h"

#include "database/usable_links.h"

namespace database {

MessageLines MessageLinesOf(const RecordFile<MessageLine>& messages, const PersonRecord& person) {
    MessageLines lines;
    ForEachUsableLink(person.MessageLinks, [&](int n) {
        if (ReadRecordTo(messages, n, lines.lines_[lines.count_])) {
            ++lines.count_;
        }
    });
    return lines;
}

}  // namespace database
