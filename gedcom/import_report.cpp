/*
 * Turns the losses an import meets into lines of text, keeps them in bounded lists and tables, and
 * lays them out as a report or as short counts for the screen. Each reporting call builds its
 * finished UTF-8 entry at once, while tags stay in code page 437 until the report is laid out. The
 * free functions judge whether a line lost anything, find its tag and name the report file. Laying
 * out only reads the gathered counts, so it belongs after the last loss has been told; the
 * resulting lines then go to a DOS file or a host file through one shared writing loop.
 */
#include "gedcom/import_report.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "database/fixed_text.h"
#include "gedcom/import_line.h"
#include "platform/cp437.h"
#include "platform/host_error.h"
#include "platform/host_files.h"

namespace gedcom {

namespace {

// Code page 437 text in UTF-8, between quotes; a text longer than the
// report keeps is cut, and says how long it was.
std::string Quoted(std::string_view cp437) {
    // The cut is made on the code page 437 bytes, one per character, before the conversion, so it
    // cannot split a UTF-8 sequence and the length given is in characters. A text of 1200
    // characters gives its first 1000, then `..." (1200 characters in all)`.
    std::string text = "\"";
    if (cp437.size() > ImportReport::kLongestText) {
        text += platform::Cp437ToUtf8(cp437.substr(0, ImportReport::kLongestText));
        text += "...\" (" + std::to_string(cp437.size()) + " characters in all)";
        return text;
    }
    text += platform::Cp437ToUtf8(cp437);
    text += "\"";
    return text;
}

std::string LineLabel(long line) {
    return "line " + std::to_string(line) + ": ";
}

// `digits` is a least width, not a limit: 9 with 2 digits gives "09", while 1F600 with 4 digits
// keeps all five. The buffer has room for the eight digits of a 32-bit value.
std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// "1 value" or "2 values".
std::string Counted(long count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// `count` grows even when the entry is dropped, and the report takes its "... and N more" from the
// difference: after 2003 calls 2000 entries are kept and 3 are told as more.
void ImportReport::Entries::Add(std::string entry) {
    ++count;
    if (kept.size() < kEntriesKept) {
        kept.push_back(std::move(entry));
    }
}

// The tag is looked up before the size of the table is tested, so a tag already known goes on
// being counted under its own name once the table is full; only new tags then fall to `other`.
// `count` is the total over both.
void ImportReport::Tags::Add(std::string_view tag, long line) {
    ++count;
    auto found = by_tag.find(std::string(tag));
    TagLines* lines = nullptr;
    if (found != by_tag.end()) {
        lines = &found->second;
    } else if (by_tag.size() < kEntriesKept) {
        lines = &by_tag[std::string(tag)];
    } else {
        lines = &other;
    }
    ++lines->count;
    if (lines->first.size() < kLinesPerTag) {
        lines->first.push_back(line);
    }
}

void ImportReport::Cut(long line, std::string_view field, std::string_view full,
                       std::string_view stored) {
    cuts_.Add(LineLabel(line) + std::string(field) + " " + Quoted(full) + " is kept as " +
              Quoted(stored));
}

void ImportReport::Replaced(long line, const CharacterFold& fold) {
    std::string entry = LineLabel(line);
    if (!fold.bytes.empty()) {
        entry += fold.bytes.size() == 1 ? "the byte" : "the bytes";
        for (const char byte : fold.bytes) {
            // Without the cast to unsigned char, a byte from 80 up would be sign-extended where
            // char is signed, and FF would print as FFFFFFFF.
            entry += " " + Hex(static_cast<unsigned char>(byte), 2);
        }
        entry += ", which ";
        entry += fold.bytes.size() == 1 ? "is" : "are";
        entry += " no character,";
    } else {
        std::string character;
        platform::AppendUtf8(fold.code_point, character);
        entry += "\"" + character + "\" (U+" + Hex(static_cast<unsigned>(fold.code_point), 4) + ")";
    }
    if (fold.replacement == 0) {
        entry += " was dropped";
    } else {
        // The replacement is a single code page 437 byte, viewed in place as a text of length one;
        // 0 cannot be a replacement, as it stands for a dropped character.
        entry += " became " + Quoted(std::string_view(&fold.replacement, 1));
    }
    replaced_.Add(std::move(entry));
}

void ImportReport::ExtraName(long line, std::string_view text, long first) {
    extra_names_.Add(LineLabel(line) + Quoted(text) + " took the place of the name of line " +
                     std::to_string(first));
}

void ImportReport::TextFileReplaced(long line, std::string_view name) {
    text_files_.Add(LineLabel(line) + std::string(name) +
                    " was there before the import; it was emptied and written anew");
}

void ImportReport::MissingNote(long line, std::string_view key) {
    missing_notes_.Add(LineLabel(line) + "the file has no note record @" +
                       platform::Cp437ToUtf8(key) + "@");
}

void ImportReport::Shown(long line, std::string_view message) {
    shown_.Add(LineLabel(line) + platform::Cp437ToUtf8(database::TrimRight(message)));
}

void ImportReport::RecordNotStored(std::string_view tag, long line) {
    records_.Add(tag, line);
}

void ImportReport::LineNotStored(std::string_view tag, long line) {
    lines_.Add(tag, line);
}

// Both `Lines` and `CountLines` stop early on this answer, so a new kind of loss must be added
// here as well as to them, or a run with only that loss would be reported as having lost nothing.
bool ImportReport::Lossless() const {
    return cuts_.count == 0 && replaced_.count == 0 && extra_names_.count == 0 &&
           text_files_.count == 0 && missing_notes_.count == 0 && shown_.count == 0 &&
           records_.count == 0 && lines_.count == 0;
}

std::vector<std::string> ImportReport::Lines(std::string_view title,
                                             std::string_view outcome) const {
    std::vector<std::string> out = {std::string(title), std::string(outcome)};
    if (Lossless()) {
        out.emplace_back("The import lost nothing.");
        return out;
    }
    // A kind without losses leaves no heading. The number in the heading is the full count, not
    // the number of entries listed under it.
    const auto section = [&out](std::string_view heading, const Entries& entries) {
        if (entries.count == 0) {
            return;
        }
        out.emplace_back();
        out.push_back(std::string(heading) + ": " + std::to_string(entries.count));
        for (const std::string& entry : entries.kept) {
            out.push_back("  " + entry);
        }
        if (entries.count > static_cast<long>(entries.kept.size())) {
            out.push_back("  ... and " +
                          std::to_string(entries.count - static_cast<long>(entries.kept.size())) +
                          " more");
        }
    };
    const auto tag_line = [](std::string label, const TagLines& lines, std::string_view one,
                             std::string_view many) {
        label += ": " + Counted(lines.count, one, many) +
                 (lines.count > static_cast<long>(lines.first.size()) ? ", the first at line"
                                                                      : ", at line");
        if (lines.first.size() > 1) {
            label += "s";
        }
        for (std::size_t i = 0; i < lines.first.size(); ++i) {
            label += (i == 0 ? " " : ", ") + std::to_string(lines.first[i]);
        }
        return label;
    };
    const auto tags = [&](std::string_view heading, const Tags& tags, std::string_view one,
                          std::string_view many) {
        if (tags.count == 0) {
            return;
        }
        out.emplace_back();
        out.push_back(std::string(heading) + ": " + std::to_string(tags.count));
        // The map yields the tags in sorted order, not in the order they were met; the shared
        // entry for further tags follows them.
        for (const auto& [tag, lines] : tags.by_tag) {
            out.push_back(tag_line("  " + platform::Cp437ToUtf8(tag), lines, one, many));
        }
        if (tags.other.count > 0) {
            out.push_back(tag_line("  other tags", tags.other, one, many));
        }
    };
    section("Values cut to fit their fields", cuts_);
    section("Characters that code page 437 lacks", replaced_);
    section("NAME lines after the first of a person", extra_names_);
    section("Person text files that were there before", text_files_);
    section("Note pointers to no note record", missing_notes_);
    section("Messages shown during the import", shown_);
    tags("Records not stored, by type", records_, "record", "records");
    tags("Lines not stored, by tag", lines_, "line", "lines");
    return out;
}

std::vector<std::string> ImportReport::CountLines() const {
    std::vector<std::string> out;
    if (Lossless()) {
        out.emplace_back("The import lost nothing.");
        return out;
    }
    const auto add = [&out](long count, std::string_view one, std::string_view many) {
        if (count > 0) {
            out.push_back(Counted(count, one, many));
        }
    };
    add(cuts_.count, "value cut to fit its field", "values cut to fit their fields");
    add(replaced_.count, "character replaced", "characters replaced");
    add(extra_names_.count, "extra NAME line", "extra NAME lines");
    add(text_files_.count, "text file replaced", "text files replaced");
    add(missing_notes_.count, "note pointer to no record", "note pointers to no record");
    add(shown_.count, "message shown", "messages shown");
    add(records_.count, "record not stored", "records not stored");
    add(lines_.count, "line not stored", "lines not stored");
    return out;
}

// Skips blanks, level digits, blanks again and then a cross-reference between at signs. In "0 @S1@
// SOUR" the index goes from 0 to 1, to 2, and past the closing at sign to 7. A step that finds
// nothing hands the line's length to the next, so an empty line or a lone "0" ends as "(none)", as
// does a cross-reference without its closing at sign.
std::string LineTag(std::string_view line) {
    std::size_t at = line.find_first_not_of(' ');
    at = line.find_first_not_of("0123456789", at == std::string_view::npos ? line.size() : at);
    at = line.find_first_not_of(' ', at == std::string_view::npos ? line.size() : at);
    if (at != std::string_view::npos && line[at] == '@') {
        const std::size_t close = line.find('@', at + 1);
        at = close == std::string_view::npos ? std::string_view::npos
                                             : line.find_first_not_of(' ', close + 1);
    }
    if (at == std::string_view::npos) {
        return "(none)";
    }
    const std::size_t end = line.find(' ', at);
    // Tags are short; a longer word is kept to the longest a tag may be.
    constexpr std::size_t kLongestTag = 31;
    return std::string(line.substr(
        at, std::min(end == std::string_view::npos ? line.size() - at : end - at, kLongestTag)));
}

// Makes the exact test after the quick one in `CheckValueFits`, which counts blanks too: a line or
// text that is too long only by trailing blanks lost nothing and is not reported.
void CheckValueCut(ImportReport& report, long number, std::string_view field, std::string_view line,
                   std::size_t first, std::size_t last, std::string_view made, std::size_t width) {
    const std::string_view trimmed = database::TrimRight(made);
    // An npos `last` means the value was read to the end of the line. It must be tested first,
    // since adding 1 to it would wrap around to 0.
    const bool past_last =
        last != std::string_view::npos &&
        !database::TrimRight(Columns(line, last + 1, std::string_view::npos)).empty();
    if (!past_last && trimmed.size() <= width) {
        return;
    }
    // The full value runs to the end of the line, not to `last`, so the report shows the part that
    // was never read. The kept text is trimmed again because the cut may fall just after a blank:
    // "ABCD EFG" in a width of 5 is shown as "ABCD".
    report.Cut(number, field, database::Trim(Columns(line, first, std::string_view::npos)),
               database::TrimRight(trimmed.substr(0, std::min(trimmed.size(), width))));
}

void CheckNameLine(ImportReport& report, long number, std::string_view line, std::string_view made,
                   std::size_t width, long& first_name_line) {
    // The name is read from columns 8 to 47, the 40 after "1 NAME ". The fit is checked for later
    // NAME lines too, so one line can be reported both as cut and as extra.
    CheckValueFits(report, number, "name", line, 8, 47, made, width);
    if (first_name_line != 0) {
        report.ExtraName(number, database::Trim(Columns(line, 8, std::string_view::npos)),
                         first_name_line);
    } else {
        first_name_line = number;
    }
}

// "C:\DATA\TREE.GED" gives "C:\DATA\TREE.LOG". A dot within a directory name, or one that begins
// the file name, starts no extension: "A.B\TREE" becomes "A.B\TREE.LOG" and ".ged" becomes
// ".ged.LOG".
std::string ReportFileName(std::string_view gedcom_name) {
    const std::size_t part = gedcom_name.find_last_of("\\/:");
    const std::size_t start = part == std::string_view::npos ? 0 : part + 1;
    std::size_t dot = gedcom_name.rfind('.');
    if (dot == std::string_view::npos || dot < start || dot == start) {
        dot = gedcom_name.size();
    }
    // Compared in capitals, so that "tree.log" also counts as the report's own name. The caller
    // must take the empty result as having no name to write to.
    if (database::ToCapitals(gedcom_name.substr(dot)) == ".LOG") {
        return "";
    }
    return std::string(gedcom_name.substr(0, dot)) + ".LOG";
}

namespace {

// Stops at the first line that fails, abandons the writer and returns that error. The result of
// `Close` is passed on too, so a failure that shows only at closing still reaches the caller.
platform::Status WriteLines(platform::TextWriter& writer, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (platform::Status written = writer.WriteLine(line); !written) {
            writer.Abandon();
            return written;
        }
    }
    return writer.Close();
}

}  // namespace

platform::Status WriteReportFile(platform::DosFileSystem& files, std::string_view dos_name,
                                 const std::vector<std::string>& lines) {
    auto created = files.CreateText(dos_name);
    if (!created) {
        return created.error();
    }
    return WriteLines(created.value(), lines);
}

platform::Status WriteHostReportFile(platform::HostIo& io, const std::string& path,
                                     const std::vector<std::string>& lines) {
    struct stat info {};
    // A failed `Stat` is let through: a path that does not exist yet is the usual case, and for
    // other failures the open below gives the error.
    if (io.Stat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
        return platform::Error{platform::Fault::AccessDenied, path + " is not a regular file"};
    }
    // Opening a FIFO for writing blocks until a reader comes; O_NONBLOCK makes the open return at
    // once, should the path have become one since the check. The flag is cleared again before
    // anything is written.
    constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK;
    const int fd = io.Open(path, kOpenFlags, 0666);
    if (fd < 0) {
        return platform::HostError(fd, "create " + path);
    }
    platform::HostFile file(io, fd);
    if (io.ClearNonBlocking(fd, kOpenFlags) < 0) {
        return platform::Error{platform::Fault::IoError, "cannot write " + path};
    }
    platform::TextWriter writer(std::move(file));
    return WriteLines(writer, lines);
}

}  // namespace gedcom
