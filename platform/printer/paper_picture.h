// A picture of what a job printed as one strip of continuous paper: its
// sheets one below the other, drawn as the page writer draws them. Turned,
// the strip is given a quarter turn to the left (anticlockwise), so that a
// chart printed sideways reads as it does on the screen; trimmed, the
// blank paper further than a margin from the ink is cut off all round.
#pragma once

#include <string>
#include <vector>

#include "platform/printer/printed_page.h"
#include "platform/result.h"

namespace platform {

struct PaperPictureStyle {
    double dots_per_inch = 144;
    bool turned = false;
    bool trimmed = false;
    double margin = 18;  // points of blank paper kept round the ink when trimmed
};

// The PNG picture; an error when there are no sheets.
Result<std::string> PaperPicture(const std::vector<PrintedPage>& sheets,
                                 const PaperPictureStyle& style);

}  // namespace platform
