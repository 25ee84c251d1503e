// Finding a part in a long text, and telling where it is or how nearly it
// is there.
#include "support/has_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

constexpr std::size_t kShownPart = 48;   // characters of a part or its stand-in
constexpr std::size_t kShownLine = 120;  // characters of a line around the place
constexpr int kLinesAround = 2;          // lines shown before and after the place

// `text` with control characters written as escapes, so that line ends,
// form feeds and terminal sequences can be read.
std::string Visible(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\f') {
            out += "\\f";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

// At most `length` characters of `text` from `from`, quoted, with "..." where
// it was cut short.
std::string Quoted(std::string_view text, std::size_t from = 0, std::size_t length = kShownPart) {
    const std::string_view shown = text.substr(from, length);
    return "\"" + Visible(shown) + (from + length < text.size() ? "\"..." : "\"");
}

// Where a place in the text is: its line (1-based), that line's start, and
// the column of the place (1-based).
struct Place {
    int line = 1;
    std::size_t line_start = 0;
    std::size_t column = 1;
};

Place PlaceOf(std::string_view text, std::size_t at) {
    Place place;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.line_start = i + 1;
        }
    }
    place.column = at - place.line_start + 1;
    return place;
}

// The lines around `place`, numbered, the place's own line marked, each cut
// to a window of the line around the place's column.
std::string LinesAround(std::string_view text, const Place& place) {
    // The start of the first line to show.
    std::size_t start = place.line_start;
    int line = place.line;
    while (line > 1 && place.line - line < kLinesAround) {
        // start - 1 is the line end of the line before.
        const std::size_t before = start < 2 ? std::string_view::npos : text.rfind('\n', start - 2);
        start = before == std::string_view::npos ? 0 : before + 1;
        --line;
    }
    const std::size_t window = place.column > kShownLine / 2 ? place.column - kShownLine / 2 : 0;
    std::ostringstream out;
    for (; line <= place.line + kLinesAround && start <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view row = text.substr(start, end - start);
        out << (line == place.line ? "  > " : "    ") << line << " | ";
        if (window > 0 && window < row.size())
            out << "...";
        out << Visible(row.substr(std::min(window, row.size()), kShownLine));
        if (window + kShownLine < row.size())
            out << "...";
        out << "\n";
        if (end == text.size())
            break;
        start = end + 1;
    }
    return out.str();
}

// The length of the longest beginning of `part` that stands somewhere in
// `text`, and where its first occurrence starts. A longer beginning only
// stands where a shorter one does, so the length can be halved towards.
std::pair<std::size_t, std::size_t> LongestBeginning(std::string_view text, std::string_view part) {
    std::size_t found = 0, found_at = 0;
    std::size_t low = 1, high = part.size();
    while (low <= high) {
        const std::size_t mid = low + (high - low) / 2;
        const std::size_t at = text.find(part.substr(0, mid));
        if (at == std::string_view::npos) {
            high = mid - 1;
        } else {
            found = mid;
            found_at = at;
            low = mid + 1;
        }
    }
    return {found, found_at};
}

}  // namespace

testing::AssertionResult HasText(std::string_view text, std::string_view part) {
    const std::size_t at = text.find(part);
    if (at != std::string_view::npos) {
        const Place place = PlaceOf(text, at);
        return testing::AssertionSuccess() << Quoted(part) << " stands at line " << place.line
                                           << ", column " << place.column << ":\n"
                                           << LinesAround(text, place);
    }
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    testing::AssertionResult result = testing::AssertionFailure();
    result << "the text (" << text.size() << " characters, " << lines << " lines) does not hold "
           << Quoted(part) << ";\n";
    const auto [length, from] = LongestBeginning(text, part);
    if (length == 0) {
        const Place end = PlaceOf(text, text.size());
        return result << "not even its first character stands in it. The text ends:\n"
                      << LinesAround(text, end);
    }
    const std::size_t differs = from + length;
    const Place place = PlaceOf(text, differs);
    const std::string goes_on =
        differs < text.size() ? "goes on with " + Quoted(text, differs) : "ends";
    return result << "its first " << length << " of " << part.size()
                  << " characters stand there, up to line " << place.line << ", column "
                  << place.column << ", where the text " << goes_on << " instead of "
                  << Quoted(part, length) << ":\n"
                  << LinesAround(text, place);
}
