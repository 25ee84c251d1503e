// The chart picture: its format, title and file.
#include "boxchart/chart_picture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "boxchart/chart_picture_cairo.h"
#include "boxchart/chart_picture_plan.h"
#include "boxchart/chart_picture_svg.h"
#include "database/fixed_text.h"
#include "platform/cp437.h"
#include "platform/host_error.h"
#include "platform/write_all.h"

namespace boxchart {
namespace {

constexpr std::string_view kMonthNames = "***JanFebMarAprMayJunJulAugSepOctNovDec***";

std::string DirectoryOf(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : host_path.substr(0, slash);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view file_name) {
    const std::string name = database::ToCapitals(database::TrimRight(file_name));
    const auto ends_with = [&](std::string_view ending) {
        return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    };
    if (ends_with(".PDF"))
        return PictureFormat::Pdf;
    if (ends_with(".SVG"))
        return PictureFormat::Svg;
    if (ends_with(".PNG"))
        return PictureFormat::Png;
    return std::nullopt;
}

std::string ChartPictureTitle(const ChartPictureRequest& request) {
    const platform::Date date = request.date;
    const int month = date.month < 0 ? 0 : (date.month > 13 ? 13 : date.month);
    std::string title = "Descendants of " + platform::Cp437ToUtf8(database::Trim(request.root_name));
    if (request.root_number > 0)
        title += " (" + std::to_string(request.root_number) + ")";
    title += ", " + std::to_string(date.day) + " ";
    title += kMonthNames.substr(static_cast<std::size_t>(3 * month), 3);
    title += " " + std::to_string(date.year);
    return title;
}

int StripCount(int width, int strip_width) {
    if (strip_width < 1)
        return 1;
    int count = 1;
    for (int s = 1; s + strip_width < width; s += strip_width)
        ++count;
    return count;
}

platform::Result<std::string> RenderChartPicture(const ChartPictureRequest& request) {
    const PicturePlan plan = PlanPicture(request);
    switch (request.format) {
        case PictureFormat::Pdf:
            return ChartPicturePdf(plan, request.date);
        case PictureFormat::Png:
            return ChartPicturePng(plan);
        case PictureFormat::Svg:
            break;
    }
    return ChartPictureSvg(plan);
}

platform::Status WriteChartPicture(const ChartPictureRequest& request, platform::HostIo& io,
                                   const std::string& host_path) {
    // Refused before the drawing: a directory or a device under the name.
    mode_t mode = 0644;  // an old file's permissions carry over
    if (struct stat old{}; io.Stat(host_path, &old) == 0) {
        if (S_ISDIR(old.st_mode))
            return platform::HostError(-EISDIR, "open " + host_path);
        if (!S_ISREG(old.st_mode))
            return platform::Error{platform::Fault::AccessDenied,
                                   "open " + host_path + ": not a regular file"};
        mode = old.st_mode & 07777;
    }
    const auto bytes = RenderChartPicture(request);
    if (!bytes.ok())
        return bytes.error();

    const std::string scratch = host_path + ".$$$";
    // A scratch file left by a run that was killed goes first; the new one
    // is made afresh, never through a link left under its name.
    (void)io.Unlink(scratch);
    const int fd = io.Open(scratch, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return platform::HostError(fd, "create " + scratch);
    const auto fail = [&](platform::Error error) -> platform::Status {
        (void)io.Unlink(scratch);
        return error;
    };
    if (platform::Status written = platform::WriteAllToFile(io, fd, bytes.value(), scratch);
        !written.ok()) {
        (void)io.Close(fd);
        return fail(written.error());
    }
    if (const int synced = io.FSync(fd); synced < 0) {
        (void)io.Close(fd);
        return fail(platform::HostError(synced, "sync " + scratch));
    }
    if (const int closed = io.Close(fd); closed < 0)
        return fail(platform::HostError(closed, "close " + scratch));
    if (const int renamed = io.Rename(scratch, host_path); renamed < 0)
        return fail(platform::HostError(renamed, "rename " + scratch));
    if (const int synced = io.SyncDirectory(DirectoryOf(host_path)); synced < 0)
        return platform::HostError(synced, "sync directory of " + host_path);
    return platform::Status::Ok();
}

}  // namespace boxchart
