// The four printer code sequences of the options file and how they are sent.
//
//   1 regular print   Reg1 to Reg7
//   2 compress print  Comp1 to Comp7
//   3 bold print on   Bold1 to Bold7
//   4 bold print off  Boff1 to Boff7
//
// A sequence whose first code is 0 (or less) is switched off and sends
// nothing. Otherwise its seven codes go out in order as one byte each, the
// zero codes after the first included, so a sequence is normally 7 bytes; a
// code that is not a byte value (256 or more, or below 0) is left out and the
// codes after it are still sent. No line end follows.
#pragma once

#include <string>

#include "options/options_file.h"
#include "platform/devices.h"
#include "platform/result.h"

namespace options {

inline constexpr int kRegularPrint = 1;
inline constexpr int kCompressPrint = 2;
inline constexpr int kBoldPrintOn = 3;
inline constexpr int kBoldPrintOff = 4;

// The first setting of sequence k (Setting::Reg1 for 1 ...); k must be 1-4.
Setting FirstCodeOf(int k);

// The bytes of sequence k (1-4) as they are sent; empty for a sequence that
// is switched off and for any other k.
std::string PrinterCodeBytes(const OptionsFile& options, int k);

// Writes the bytes of sequence k to the open output channel (a printer port
// or a disk file). Any other k sends nothing.
platform::Status SendPrinterCodes(platform::ByteSink& OutputChannel, const OptionsFile& options,
                                  int k);

}  // namespace options
