/*
 * Walks the text from line end to line end and stops at the first line that breaks a rule; an
 * empty text passes.
 */
#include "support/line_width.h"

#include <string>

testing::AssertionResult LinesWithin(std::string_view text, std::size_t columns) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            return testing::AssertionFailure()
                   << "the last line has no line end: " << std::string(text.substr(start));
        }
        // The line end is not counted, and a line of exactly `columns` bytes passes.
        if (end - start > columns) {
            return testing::AssertionFailure()
                   << "a line of " << (end - start) << " columns, more than " << columns << ": "
                   << std::string(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return testing::AssertionSuccess();
}
