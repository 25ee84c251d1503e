// The paper size: SW_PAPER, then the system's, then Letter.
#include "platform/printer/paper.h"

#include <paper.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

std::optional<PaperSize> ParsePaperName(std::string_view name) {
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const PaperSize& paper : {kLetter, kA4, kLegal})
        if (lower == paper.name)
            return paper;
    return std::nullopt;
}

namespace {

// What libpaper says the system's paper is (PAPERSIZE, PAPERCONF,
// /etc/papersize, its built-in default), or nothing.
std::optional<PaperSize> SystemPaper() {
    if (paperinit() != 0)
        return std::nullopt;
    std::optional<PaperSize> chosen;
    if (char* name = systempapername()) {
        chosen = ParsePaperName(name);
        std::free(name);
    }
    paperdone();
    return chosen;
}

}  // namespace

PaperSize ChoosePaper(std::string_view sw_paper) {
    if (auto paper = ParsePaperName(sw_paper))
        return *paper;
    if (auto paper = SystemPaper())
        return *paper;
    return kLetter;
}

}  // namespace platform
