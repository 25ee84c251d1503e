/*
 * Asks questions on the console and checks numeric answers. `AskNumber` repeats `Ask` until
 * `BeginsWithNumber` accepts the line, and only then converts it.
 */
#include "gedcom/answers.h"

#include "console/number_value.h"
#include "database/fixed_text.h"

namespace gedcom {

std::string Ask(console::Console& console, std::string_view prompt) {
    console.Print(prompt);
    return std::string(database::Trim(console.ReadLine()));
}

bool BeginsWithNumber(std::string_view text) {
    std::size_t i = 0;
    const auto skip_blanks = [&] {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
    };
    const auto at_digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    skip_blanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Blanks may also follow the sign or the point: "- 5" and "+ . 5" are accepted, while "-", "."
    // and an empty line are not.
    skip_blanks();
    if (at_digit()) {
        return true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        skip_blanks();
        return at_digit();
    }
    return false;
}

long AskNumber(console::Console& console, std::string_view prompt) {
    for (;;) {
        const std::string answer = Ask(console, prompt);
        // Only the beginning is checked, so "12 abc" passes.
        if (BeginsWithNumber(answer)) {
            return console::RoundedNumberValue(answer);
        }
        console.Beep();
    }
}

}  // namespace gedcom
