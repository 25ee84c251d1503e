// The message lines of a person: the records its `MessageLinks` point at.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>

#include "database/message_line.h"
#include "database/person_record.h"
#include "database/record_file.h"
#include "database/usable_links.h"

namespace database {

// At most as many lines as a person has links, kept in place: the export
// reads the lines of every person, and a list on the heap for each would
// cost more than the reads.
class MessageLines {
public:
    static constexpr std::size_t kMost = std::tuple_size_v<decltype(PersonRecord::MessageLinks)>;

    const MessageLine* begin() const { return lines_.data(); }
    const MessageLine* end() const { return lines_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const MessageLine& operator[](std::size_t i) const { return lines_[i]; }

private:
    friend MessageLines MessageLinesOf(const RecordFile<MessageLine>& messages,
                                       const PersonRecord& person);
    std::array<MessageLine, kMost> lines_;
    std::size_t count_ = 0;
};

// Calls `visit(line)` for each of the person's lines in the order of its
// links; a link that points nowhere and a line that cannot be read are
// left out. Each line lasts until `visit` returns: the export writes every
// person's lines as they are read, with nothing gathered.
template <typename Visit>
void ForEachMessageLine(const RecordFile<MessageLine>& messages, const PersonRecord& person,
                        Visit&& visit) {
    ForEachUsableLink(person.MessageLinks, [&](int n) {
        MessageLine line;
        if (ReadRecordTo(messages, n, line)) {
            visit(static_cast<const MessageLine&>(line));
        }
    });
}

// The same lines, kept.
MessageLines MessageLinesOf(const RecordFile<MessageLine>& messages, const PersonRecord& person);

}  // namespace database
