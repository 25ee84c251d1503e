// The GEDCOM file as the import reads it: line by line, each line in code
// page 437.
//
// The character set is found as the file is read: a byte-order mark at the
// start of the file, or else the "1 CHAR" line of the header record (the
// lines before the second level-0 line); the lines after it are decoded by
// it (charset.h). Lines end at CR LF, LF or a lone CR. A UTF-16 file is
// decoded whole when its first bytes show what it is, as its line ends are
// two bytes wide.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gedcom/charset.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace gedcom {

class GedcomLineReader {
public:
    GedcomLineReader() = default;
    // Reads `file`, just opened on the DOS name `name`.
    GedcomLineReader(platform::DosFileSystem& files, std::string name, platform::TextReader file);

    // Opens `name` from its start.
    static platform::Result<GedcomLineReader> Open(platform::DosFileSystem& files,
                                                   std::string name);

    bool is_open() const {
        return !closed_ && (file_.is_open() || charset_ == GedcomCharset::Utf16);
    }
    // The next line, without its line end; false at the end of the file,
    // and on a read error, which `status` then holds.
    bool ReadLine(std::string& line);
    GedcomCharset charset() const { return charset_; }
    const platform::Status& status() const { return status_; }
    void Close();

private:
    bool StartUtf16(Utf16Order order);

    platform::DosFileSystem* files_ = nullptr;
    std::string name_;
    platform::TextReader file_;
    GedcomCharset charset_ = GedcomCharset::Bytes;
    bool first_line_ = true;
    bool in_header_ = true;
    int level_zero_lines_ = 0;
    bool closed_ = false;
    bool marked_ = false;  // the byte-order mark decided the character set
    std::vector<std::string> utf16_lines_;
    std::size_t next_utf16_line_ = 0;
    std::string raw_;
    platform::Status status_;
};

}  // namespace gedcom
