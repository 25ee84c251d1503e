#include "gedcom/answers.h"

#include "database/fixed_text.h"
#include "database/rounding.h"
#include "gedcom/number_reading.h"

namespace gedcom {

std::string Ask(console::Console& console, std::string_view prompt) {
    console.Print(prompt);
    return std::string(database::Trim(console.ReadLine()));
}

long AskNumber(console::Console& console, std::string_view prompt) {
    for (;;) {
        const std::optional<double> number = LeadingNumber(Ask(console, prompt));
        if (number) {
            return database::RoundHalfEven(*number);
        }
        console.Beep();
    }
}

}  // namespace gedcom
