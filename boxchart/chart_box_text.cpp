// The dates, event, marriage and spouse name texts of a box.
#include "boxchart/chart_box_text.h"

#include "database/fixed_text.h"

namespace boxchart {
namespace {

using database::Trim;
using database::TrimRight;

// Only a to z change; an accented letter of code page 437 stays as it is, here and in Lowered.
char Raised(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
char Lowered(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The last `count` characters of `text` (all of it when shorter).
std::string_view Last(std::string_view text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

// Every `from` in `text` becomes `to` (same length), scanning left to right
// over the text as it changes.
void ReplaceEach(std::string& text, std::string_view from, std::string_view to) {
    // A replacement can complete the next match: with "Ii" to "II", the text "Iii" becomes "IIi"
    // at i = 0 and "III" at i = 1.
    for (std::size_t i = 0; i + from.size() <= text.size(); ++i) {
        if (std::string_view(text).substr(i, from.size()) == from)
            text.replace(i, to.size(), to);
    }
}

}  // namespace

int NameLimit(int box_width) {
    return box_width >= 43 ? 40 : box_width - 3;
}

int CentringOffset(int box_width, int length) {
    // The division drops the fraction towards zero: at width 18 a line of 16 gives -1 / 2 = 0, and
    // one of 17 gives -1.
    return (box_width - 3 - length) / 2;
}

std::string DatesLine(const database::PersonRecord& person, int box_width) {
    const std::string_view birth = database::View(person.EventDate(1));
    const std::string_view death = database::View(person.EventDate(3));
    std::string text;
    // Both dates in full take 11 + 3 + 11 = 25 characters, which fit the inside of 27 at width 30
    // but not the 23 at width 26.
    if (box_width > 27) {
        text =
            std::string(TrimRight(birth.substr(0, 13))) + " - " + std::string(death.substr(0, 13));
    } else {
        const std::string_view born = Trim(birth);
        const std::string_view died = Trim(death);
        if (!born.empty() && !died.empty()) {
            // The last four characters are taken as the year. The wide gap makes 17 characters,
            // the whole inside at width 20; at width 18 the inside is 15, which the shorter " d. "
            // meets exactly.
            text = "b. " + std::string(Last(born, 4)) + (box_width == 18 ? " d. " : "   d. ") +
                   std::string(Last(died, 4));
        } else if (!died.empty()) {
            text = "d. " + std::string(death);
        } else if (!born.empty()) {
            text = "b. " + std::string(birth);
        }
    }
    return std::string(TrimRight(text));
}

std::string EventLine(std::string_view prefix, std::string_view date, std::string_view place,
                      int box_width) {
    const std::string full =
        std::string(prefix) + std::string(Trim(date)) + "  " + std::string(place);
    std::string text(TrimRight(full));
    text = text.substr(0, static_cast<std::size_t>(box_width - 3));
    // With no date and no place the text trims down to "b.", as long as the trimmed prefix, and
    // the line is dropped. A place without a date is kept.
    if (text.size() <= TrimRight(prefix).size())
        return {};
    return text;
}

std::string MarriageLine(const database::MarriageRecord& marriage, std::string_view place,
                         int box_type, int box_width) {
    std::string text = "m. " + std::string(TrimRight(database::View(marriage.EventDate(1))));
    if (box_type == 2) {
        text = std::string(TrimRight(text + "  " + std::string(place)));
        text = text.substr(0, static_cast<std::size_t>(box_width - 3));
    }
    // A blank date leaves "m. " in type 1, and "m." in type 2 when the place is blank too; both
    // are under 4.
    if (text.size() < 4)
        return {};
    return text;
}

std::string MixedCase(std::string_view text) {
    std::string out(text);
    // Everything is lowered first, so the later passes meet only capitals that this function has
    // set.
    for (char& ch : out)
        ch = Lowered(ch);
    if (!out.empty())
        out[0] = Raised(out[0]);
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i - 1] == ' ')
            out[i] = Raised(out[i]);
    }
    for (std::size_t i = 2; i < out.size(); ++i) {
        if (out[i - 1] == '(' && out[i - 2] == ' ')
            out[i] = Raised(out[i]);
    }
    ReplaceEach(out, "Ii", "II");
    ReplaceEach(out, "Iv ", "IV ");
    ReplaceEach(out, "IIi", "III");
    // A capital M past the first character can stand only after a blank or " (" here, so "John
    // Mcdonald" becomes "John McDonald" while an "mc" within a word is left alone.
    for (std::size_t i = 1; i + 2 < out.size(); ++i) {
        if (out[i] == 'M' && out[i + 1] == 'c')
            out[i + 2] = Raised(out[i + 2]);
    }
    return out;
}

}  // namespace boxchart
