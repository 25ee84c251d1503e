// How a scripted run of a program's body came to its end: the body came
// back, the program ended, or it waited for a key the script did not have.
#pragma once

enum class RunEnding {
    Returned,     // the body came back
    Ended,        // the program ended (status 0)
    Refused,      // the program ended with status 1: it would not go on
    InputRanOut,  // it waited for a key the script did not have (status 3)
};

inline const char* RunEndingName(RunEnding ending) {
    switch (ending) {
        case RunEnding::Returned:
            return "returned";
        case RunEnding::Ended:
            return "ended";
        case RunEnding::Refused:
            return "refused";
        case RunEnding::InputRanOut:
            return "input ran out";
    }
    return "?";
}
