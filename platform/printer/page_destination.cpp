// Reading page destinations and naming their files.
#include "platform/printer/page_destination.h"

#include <sys/stat.h>

namespace platform {

std::optional<PageDestination> ParsePageDestination(std::string_view setting) {
    const auto take = [&](std::string_view prefix,
                          PageDestination::Kind kind) -> std::optional<PageDestination> {
        // `<=` also refuses a setting that is the bare prefix, so a returned target is never
        // empty.
        if (setting.size() <= prefix.size() || setting.substr(0, prefix.size()) != prefix)
            return std::nullopt;
        return PageDestination{kind, std::string(setting.substr(prefix.size()))};
    };
    if (auto file = take("pdf:", PageDestination::Kind::PdfFile))
        return file;
    if (auto command = take("pdf|", PageDestination::Kind::PdfCommand))
        return command;
    return take("png:", PageDestination::Kind::PngFiles);
}

std::string WithSuffixBeforeExtension(const std::string& path, const std::string& suffix) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    // The last dot of the whole path may lie in a directory name: in "a.b/report" the dot is at 1
    // and the name starts at 4, so the suffix goes at the end. The equal case is a name that
    // begins with its only dot: ".plot" becomes ".plot-2".
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= name)
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string FirstFreePdfName(HostIo& io, const std::string& path) {
    struct stat info {};
    if (io.Stat(path, &info) != 0)
        return path;
    // A bound on the search: past it the last name is replaced.
    constexpr int kMostNumbers = 100000;
    std::string candidate;
    // Numbers start at 2 because the plain path counts as the first. The loop leaves `candidate`
    // at the first name whose Stat fails, or at the one numbered 100000 when none does.
    for (int n = 2; n <= kMostNumbers; ++n) {
        candidate = WithSuffixBeforeExtension(path, "-" + std::to_string(n));
        if (io.Stat(candidate, &info) != 0)
            break;
    }
    return candidate;
}

std::string PngPageName(const std::string& path, int page) {
    return WithSuffixBeforeExtension(path, "-" + std::to_string(page));
}

std::string DestinationDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For a file in the root, such as "/report.pdf", the part before the slash is empty, so the
    // slash itself is returned; "out/report.pdf" gives "out".
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform
