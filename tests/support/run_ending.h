// How a scripted run of a program's body came to its end: the body came
// back, the program ended, or it waited for a key the script did not have.
#pragma once

enum class RunEnding {
    Returned,     // the body came back
    Ended,        // the program ended (status 0)
    InputRanOut,  // it waited for a key the script did not have (status 3)
};

inline const char* RunEndingName(RunEnding ending) {
    switch (ending) {
        case RunEnding::Returned:
            return "returned";
        case RunEnding::Ended:
            return "ended";
        case RunEnding::InputRanOut:
            return "input ran out";
    }
    return "?";
}
