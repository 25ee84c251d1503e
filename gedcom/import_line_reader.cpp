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
    auto reopened = files_->OpenText(name_);
    if (!reopened) {
        status_ = reopened.error();
        return false;
    }
    file_ = std::move(reopened).value();
    utf16_.emplace(order);
    return true;
}

bool GedcomLineReader::ReadUtf16Line(std::string& line) {
    for (;;) {
        if (utf16_->Next(line, cut_, folds_)) {
            ++line_number_;
            return true;
        }
        if (!file_.is_open()) {
            return false;
        }
        if (file_.ReadBytes(raw_)) {
            utf16_->Add(raw_);
            continue;
        }
        status_ = file_.status();
        (void)file_.Close();
        if (!status_) {
            return false;
        }
        utf16_->Finish();
    }
}

void GedcomLineReader::DecodeUnlessAscii(std::string& line) {
    if (!IsAsciiLine(line)) {
        DecodeLine(line, charset_, raw_, &folds_);
        line.swap(raw_);
    }
}

bool GedcomLineReader::MoveTo(const GedcomLinePlace& place) {
    if (!first_line_ || closed_ || utf16_ || !file_.is_open()) {
        return false;
    }
    if (!file_.PassTo(place.offset)) {
        status_ = file_.status();
        return false;
    }
    first_line_ = false;
    in_header_ = false;
    past_header_ = true;
    usual_ = true;
    charset_ = place.charset;
    line_number_ = place.number - 1;
    header_lines_ = line_number_;
    return true;
}

bool GedcomLineReader::ReadOtherLine(std::string_view& line) {
    if (!past_header_) {
        if (!ReadLineOfHeader(held_)) {
            return false;
        }
        line = held_;
        usual_ = past_header_ && !cut_ && folds_.empty();
        return true;
    }
    // Past the header the file is open: only a close ends it, and a close
    // leaves the header's way of reading.
    cut_ = false;
    folds_.clear();
    if (!file_.ReadLine(line)) {
        return EndOfLines();
    }
    cut_ = file_.line_was_cut();
    ++line_number_;
    if (NeedsDecoding()) {
        held_.assign(line);
        DecodeUnlessAscii(held_);
        line = held_;
    }
    usual_ = !cut_ && folds_.empty();
    return true;
}

bool GedcomLineReader::EndOfLines() {
    cut_ = false;
    usual_ = false;
    status_ = file_.status();
    return false;
}

bool GedcomLineReader::ReadLineOfHeader(std::string& line) {
    cut_ = false;
    folds_.clear();
    if (closed_) {
        return false;
    }
    if (utf16_) {
        return ReadUtf16Line(line);
    }
    if (!file_.is_open()) {
        return false;
    }
    // The line is read where the caller wants it; only a line that needs
    // decoding is decoded into the second buffer, which then takes its
    // place. Both keep their room from line to line.
    if (!file_.ReadLine(line)) {
        status_ = file_.status();
        return false;
    }
    cut_ = file_.line_was_cut();
    ++line_number_;
    if (first_line_) {
        first_line_ = false;
        if (const Utf16Order order = Utf16OrderOf(line); order != Utf16Order::None && files_) {
            line_number_ = 0;
            return StartUtf16(order) && ReadLineOfHeader(line);
        }
        if (Begins(line, kUtf8Mark)) {
            line.erase(0, kUtf8Mark.size());
            charset_ = GedcomCharset::Utf8;
            marked_ = true;
        }
    }
    // The header record ends at the second level-0 line (as the bytes
    // stand in the file, before decoding).
    if (IsLevelZero(line) && ++level_zero_lines_ >= 2) {
        in_header_ = false;
        past_header_ = true;
        header_lines_ = line_number_;
    }
    // A line the reader saw to be ASCII as it found its end is not looked
    // at again.
    DecodeWhereNeeded(line);
    if (in_header_ && !marked_ && Begins(line, "1 CHAR")) {
        charset_ = DeclaredCharset(Columns(line, 8, line.size()));
    }
    return true;
}

void GedcomLineReader::SkipLinesNotOfLevelZero(bool folds_wanted) {
    if (closed_ || utf16_ || first_line_ || in_header_) {
        return;
    }
    const bool ascii_only = folds_wanted && charset_ != GedcomCharset::Bytes;
    if (const std::size_t skipped = file_.SkipLinesNotBeginning('0', ascii_only); skipped > 0) {
        cut_ = false;
        folds_.clear();
        usual_ = true;
        line_number_ += static_cast<long>(skipped);
    }
}

void GedcomLineReader::Close() {
    (void)file_.Close();
    closed_ = true;
    past_header_ = false;
    usual_ = false;
    utf16_.reset();
}

}  // namespace gedcom
