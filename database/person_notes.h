// The message lines of a person: the records its `MessageLinks` point at.
#pragma once

#include <vector>

#include "database/message_line.h"
#include "database/person_record.h"
#include "database/record_file.h"

namespace database {

// The lines in the order of the person's links; a link that points nowhere
// and a line that cannot be read are left out.
std::vector<MessageLine> MessageLinesOf(const RecordFile<MessageLine>& messages,
                                        const PersonRecord& person);

}  // namespace database
