#include "gedcom/import_line_reader.h"

#include "gedcom/import_line.h"

namespace gedcom {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

GedcomLineReader::GedcomLineReader(platform::DosFileSystem& files, std::string name,
                                   platform::TextReader file)
    : files_(&files), name_(std::move(name)), file_(std::move(file)) {}

platform::Result<GedcomLineReader> GedcomLineReader::Open(platform::DosFileSystem& files,
                                                          std::string name) {
    auto file = files.OpenText(name);
    if (!file) {
        return file.error();
    }
    return GedcomLineReader(files, std::move(name), std::move(file).value());
}

bool GedcomLineReader::StartUtf16(Utf16Order order) {
    (void)file_.Close();
    charset_ = GedcomCharset::Utf16;
    marked_ = true;
    auto bytes = files_->ReadAll(name_);
    if (!bytes) {
        status_ = bytes.error();
        return false;
    }
    utf16_lines_ = Utf16FileToCp437Lines(bytes.value(), order);
    next_utf16_line_ = 0;
    return true;
}

bool GedcomLineReader::ReadLine(std::string& line) {
    if (charset_ == GedcomCharset::Utf16) {
        if (closed_ || next_utf16_line_ >= utf16_lines_.size()) {
            return false;
        }
        line = utf16_lines_[next_utf16_line_++];
        return true;
    }
    if (!file_.is_open()) {
        return false;
    }
    if (!file_.ReadLine(raw_)) {
        status_ = file_.status();
        return false;
    }
    if (first_line_) {
        first_line_ = false;
        if (const Utf16Order order = Utf16OrderOf(raw_); order != Utf16Order::None && files_) {
            return StartUtf16(order) && ReadLine(line);
        }
        if (Begins(raw_, kUtf8Mark)) {
            raw_.erase(0, kUtf8Mark.size());
            charset_ = GedcomCharset::Utf8;
            marked_ = true;
        }
    }
    // The header record ends at the second level-0 line.
    if (IsLevelZero(raw_) && ++level_zero_lines_ >= 2) {
        in_header_ = false;
    }
    line = DecodeLine(raw_, charset_);
    if (in_header_ && !marked_ && Begins(line, "1 CHAR")) {
        charset_ = DeclaredCharset(Columns(line, 8, line.size()));
    }
    return true;
}

void GedcomLineReader::Close() {
    (void)file_.Close();
    closed_ = true;
    utf16_lines_.clear();
    next_utf16_line_ = 0;
}

}  // namespace gedcom
