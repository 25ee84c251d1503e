// The output device cycle.
#include "boxchart/output_mode.h"

namespace boxchart {

char NextOutputMode(char mode) {
    switch (mode) {
        case kOutputPrinter:
            return kOutputScreen;
        case kOutputScreen:
            return kOutputDiskPages;
        case kOutputDiskPages:
            return kOutputDiskLines;
        default:
            return kOutputPrinter;
    }
}

}  // namespace boxchart
