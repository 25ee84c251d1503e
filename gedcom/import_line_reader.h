// The GEDCOM file as the import reads it: line by line, each line in code
// page 437.
//
// The character set is found as the file is read: a byte-order mark at the
// start of the file, or else the "1 CHAR" line of the header record (the
// lines before the second level-0 line); the lines after it are decoded by
// it (charset.h). Lines end at CR LF, LF or a lone CR. A UTF-16 file, whose
// line ends are two bytes wide, is read again from its start when its first
// bytes show what it is, and decoded as it is read (utf16_lines.h).
//
// A line longer than the longest line a text file gives
// (TextReader::kLongestLine) keeps only its start; `line_was_cut` tells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gedcom/charset.h"
#include "gedcom/utf16_lines.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace gedcom {

// Where a line of the file begins, as a reader that read the file up to it
// knew it: a later reader of the same file can start there.
struct GedcomLinePlace {
    std::uint64_t offset = 0;  // of the line's first byte
    long number = 0;           // the line's number
    GedcomCharset charset = GedcomCharset::Bytes;
};

class GedcomLineReader {
public:
    GedcomLineReader() = default;
    // Reads `file`, just opened on the DOS name `name`.
    GedcomLineReader(platform::DosFileSystem& files, std::string name, platform::TextReader file);

    // Opens `name` from its start.
    static platform::Result<GedcomLineReader> Open(platform::DosFileSystem& files,
                                                   std::string name);

    bool is_open() const { return !closed_ && (file_.is_open() || utf16_.has_value()); }
    // The next line as a view, which holds until the next call that reads
    // or moves, only when it is the usual line: past the header, after a
    // line that was neither cut nor had folds, the line whole in the text
    // file's buffer and needing no decoding (ASCII alone, where the
    // character set decodes). Such a line is neither cut nor folded. False,
    // with nothing read, for any other line, which ReadLine then gives;
    // also once ReadLine has found the end of the file. Inline, so that the
    // usual line costs the text file's look for its end and a count (and
    // always so, as a compiler may judge it too large to put in line).
    [[gnu::always_inline]] bool ReadUsualLine(std::string_view& line) {
        if (!usual_ || !file_.ReadWholeLine(line, charset_ != GedcomCharset::Bytes)) {
            return false;
        }
        ++line_number_;
        return true;
    }
    // The next line, without its line end; false at the end of the file,
    // and on a read error, which `status` then holds. As a view, it holds
    // until the next call that reads or moves: a line that needs no
    // decoding is shown where the text file holds it, with no copy; any
    // other is put together in the reader's own text.
    bool ReadLine(std::string_view& line) { return ReadUsualLine(line) || ReadOtherLine(line); }
    bool ReadLine(std::string& line) {
        std::string_view view;
        if (!ReadLine(view)) {
            return false;
        }
        line.assign(view);
        return true;
    }
    // Passes over the next lines, counting them, while each is surely not
    // of level 0 and nothing in it can matter to the lines after it: past
    // the header, its first byte an ASCII character other than "0" (which no
    // character set reads as anything else), the line whole in the read
    // buffer. With `folds_wanted`, a line whose decoding may fold a
    // character (one not of ASCII alone, where the character set decodes)
    // is not passed over either, so that its folds are told. The line it
    // stops at is left for ReadLine.
    void SkipLinesNotOfLevelZero(bool folds_wanted = false);
    // The line the last ReadLine gave: its number in the file (the first
    // is 1), and whether it was cut to the longest line.
    long line_number() const { return line_number_; }
    bool line_was_cut() const { return cut_; }
    // The characters of that line that did not keep their own form in code
    // page 437.
    const std::vector<CharacterFold>& folds() const { return folds_; }
    GedcomCharset charset() const { return charset_; }
    const platform::Status& status() const { return status_; }
    void Close();

    // Where the line the last ReadLine gave begins; nothing for a line of
    // the header or of a UTF-16 file, where a later reader must read every
    // line to know what this one knew.
    std::optional<GedcomLinePlace> place_of_line() const {
        if (!past_header_ || line_number_ <= header_lines_) {
            return std::nullopt;
        }
        return GedcomLinePlace{file_.line_offset(), line_number_, charset_};
    }
    // A reader that has read nothing yet goes on to `place`, which a reader
    // of the same file gave: the next ReadLine gives that line, with its
    // number, as if every line before it had been read. False when the
    // file ends before it or a read fails; the next ReadLine then tells
    // as it would have.
    bool MoveTo(const GedcomLinePlace& place);

    // ReadLine for every line but the usual one: what ReadLine reads when
    // ReadUsualLine has just given nothing.
    bool ReadOtherLine(std::string_view& line);

private:
    // ReadLine from the first line to the end of the header, and after a
    // close or in a UTF-16 file: the line with everything it may tell of
    // the file.
    bool ReadLineOfHeader(std::string& line);
    // ReadLine past the header when the file gives no more lines: false,
    // with the file's status.
    bool EndOfLines();
    // Decodes a line by the character set unless it holds ASCII alone. The
    // reader's own marks are looked at first, so that a line known to be
    // ASCII as its end was found is not looked at again.
    bool NeedsDecoding() const {
        return charset_ != GedcomCharset::Bytes && !file_.line_known_ascii();
    }
    void DecodeWhereNeeded(std::string& line) {
        if (NeedsDecoding()) {
            DecodeUnlessAscii(line);
        }
    }
    void DecodeUnlessAscii(std::string& line);
    bool StartUtf16(Utf16Order order);
    bool ReadUtf16Line(std::string& line);

    platform::DosFileSystem* files_ = nullptr;
    std::string name_;
    platform::TextReader file_;
    GedcomCharset charset_ = GedcomCharset::Bytes;
    bool first_line_ = true;
    bool in_header_ = true;
    int level_zero_lines_ = 0;
    bool closed_ = false;
    bool marked_ = false;  // the byte-order mark decided the character set
    // Past the header of a file of one-byte line ends, and not closed: a
    // line is the text file's next line (the first line, the header, a
    // UTF-16 file and a closed reader are read by ReadLineOfHeader).
    bool past_header_ = false;
    // Past the header, the last line neither cut nor with folds, and the
    // end of the file not met: the next line may be read the usual way,
    // with nothing of the line before to clear. One test of it spares the
    // usual line the tests of all these.
    bool usual_ = false;
    std::optional<Utf16Lines> utf16_;
    long line_number_ = 0;
    // The lines read the header's way (up to the line that ends the header);
    // the lines after them have a place.
    long header_lines_ = 0;
    bool cut_ = false;
    std::string raw_;
    std::string held_;  // the last line a view was given of, where it is not the file's
    std::vector<CharacterFold> folds_;
    platform::Status status_;
};

}  // namespace gedcom
