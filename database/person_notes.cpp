#include "database/person_notes.h"

#include <optional>

#include "database/packed_number.h"

namespace database {

MessageLines MessageLinesOf(const RecordFile<MessageLine>& messages, const PersonRecord& person) {
    MessageLines lines;
    for (const PackedNumber& link : person.MessageLinks) {
        const std::optional<int> n = UsableLink(link);
        if (n && ReadRecordTo(messages, *n, lines.lines_[lines.count_])) {
            ++lines.count_;
        }
    }
    return lines;
}

}  // namespace database
