#include "database/person_notes.h"

#include <optional>

#include "database/packed_number.h"

namespace database {

std::vector<MessageLine> MessageLinesOf(const RecordFile<MessageLine>& messages,
                                        const PersonRecord& person) {
    std::vector<MessageLine> lines;
    for (const PackedNumber& link : person.MessageLinks) {
        const std::optional<int> n = UsableLink(link);
        if (!n) {
            continue;
        }
        if (std::optional<MessageLine> line = ReadRecord(messages, *n)) {
            lines.push_back(*line);
        }
    }
    return lines;
}

}  // namespace database
