// The disk output file's name from the date.
#include "boxchart/output_file_name.h"

#include <string_view>

namespace boxchart {
namespace {

constexpr std::string_view kMonths = "***JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC***";

std::string TwoDigits(int value) {
    value %= 100;
    if (value < 0)
        value = -value;
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string OutputFileNameFor(platform::Date date) {
    // Three letters from position 3 x month + 1 of the table; months 0 and 13
    // (and anything further out) give "***".
    const int month = date.month < 0 ? 0 : (date.month > 13 ? 13 : date.month);
    std::string name = TwoDigits(date.day);
    name += kMonths.substr(static_cast<std::size_t>(3 * month), 3);
    name += TwoDigits(date.year);
    name += ".TXT";
    name += std::string(10, ' ');
    return name;
}

}  // namespace boxchart
