// The printer test, started with "T" on the printer options screen: a page
// of five test lines that show whether the printer can backspace, return the
// carriage without a line feed, print bold, print compressed, and both at
// once. Each line is followed by five CR LF pairs.
#pragma once

#include <memory>

#include "console/console.h"
#include "options/options_file.h"
#include "platform/devices.h"
#include "platform/result.h"

namespace options {

// Closes `OutputChannel` when it is open, opens the port that option LPT
// chooses as the new `OutputChannel` and prints the test page with the code
// sequences of `options`, starting and ending with the regular-print codes.
// The port stays open. A port that cannot be opened or written is reported
// on row 25, below the screen's "T to test printer", with a beep and a pause
// of 3 seconds, and the error returned.
platform::Status PrinterTest(console::Console& con, const OptionsFile& options,
                             std::unique_ptr<platform::ByteSink>& OutputChannel);

}  // namespace options
