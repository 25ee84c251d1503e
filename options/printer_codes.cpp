// Sending a printer code sequence.
#include "options/printer_codes.h"

namespace options {
namespace {

constexpr int kCodesPerSequence = 7;

}  // namespace

Setting FirstCodeOf(int k) {
    switch (k) {
        case kRegularPrint:
            return Setting::Reg1;
        case kCompressPrint:
            return Setting::Comp1;
        case kBoldPrintOn:
            return Setting::Bold1;
        default:
            return Setting::Boff1;
    }
}

std::string PrinterCodeBytes(const OptionsFile& options, int k) {
    std::string bytes;
    if (k < kRegularPrint || k > kBoldPrintOff)
        return bytes;
    // A first code of 0 or less switches the sequence off.
    const Setting first = FirstCodeOf(k);
    if (options[first] <= 0)
        return bytes;
    // Every code that is a byte value, in order.
    for (int n = 1; n <= kCodesPerSequence; ++n) {
        const int code = options[Nth(first, n)];
        if (code >= 0 && code < 256)
            bytes += static_cast<char>(code);
    }
    return bytes;
}

platform::Status SendPrinterCodes(platform::ByteSink& OutputChannel, const OptionsFile& options,
                                  int k) {
    const std::string bytes = PrinterCodeBytes(options, k);
    if (bytes.empty())
        return platform::Status::Ok();
    return OutputChannel.Write(bytes);
}

}  // namespace options
