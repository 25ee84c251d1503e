/*
 * Builds one note line in memory from its numbers and text.
 */
#include "database/message_line.h"

namespace database {

MessageLine NewMessageLine(int number, int owner, std::string_view text) {
    MessageLine line;
    line.Number = FormatNumberText(number);
    line.Owner = FormatNumberText(owner);
    SetText(line.Text, text);
    // These last two fields have no default value, so both are set here.
    line.EndMark = kEndMark;
    line.LineEnd = {kLineEnd[0], kLineEnd[1]};
    return line;
}

}  // namespace database
