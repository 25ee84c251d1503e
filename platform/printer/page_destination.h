// The printer destinations that print pages instead of passing bytes on:
//   pdf:PATH     each job one PDF file: PATH, or when that exists the first
//                free of PATH with "-2", "-3", ... before its extension
//                (report.pdf, report-2.pdf, report-3.pdf, ...);
//   pdf|COMMAND  each job's PDF piped into the command's standard input
//                (for example "pdf|lp");
//   png:PATH     one PNG picture per page of a job, the page's number
//                before the extension (chart.png: chart-1.png, chart-2.png,
//                ...); a later job writes its pages under the same names.
// A job is what one opening of the port sends until it is closed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host_io.h"

namespace platform {

struct PageDestination {
    enum class Kind { PdfFile, PdfCommand, PngFiles };
    Kind kind = Kind::PdfFile;
    std::string target;  // the path, or the command
};

// The page destination a port's setting names; nothing for a plain path or
// "|command" (and for "pdf:" or "png:" without a path).
std::optional<PageDestination> ParsePageDestination(std::string_view setting);

// `path` with `suffix` put before its extension (the last "." of the file
// name, when it does not begin the name), or at its end when it has none.
std::string WithSuffixBeforeExtension(const std::string& path, const std::string& suffix);

// The first of `path`, path-2, path-3, ... that names nothing yet.
std::string FirstFreePdfName(HostIo& io, const std::string& path);

// The file of page `page` (1 for the first) of a png: destination.
std::string PngPageName(const std::string& path, int page);

// The directory a destination's files go to ("." for a bare name).
std::string DestinationDirectory(const std::string& path);

}  // namespace platform
