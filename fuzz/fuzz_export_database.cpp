// The GEDCOM export on arbitrary database files: the readers of the four
// DT4 files as the export uses them, and a disk that may fill up.
//
// The input's parts (see input_parts.h): a control part, FAMLFILE.DT4,
// MARRFILE.DT4, MESSFILE.DT4, LOCATEFL.DT4 and one person text file
// NOTES.TXT (named by a message line "$$NOTES.TXT"). The control part's first
// byte, when odd, makes the disk full after the number of bytes its next two
// bytes give. Invariants:
//   - the export always ends the program, without asking for anything;
//   - it never changes a byte of the database, creates nothing but the
//     GEDCOM file and the missing database files (empty), writes nothing
//     outside its drive and leaves no file open;
//   - a full disk is said ("Error trying to write file: ") and never ends
//     in "FINISHED"; otherwise the file is complete: the header, lines that
//     each begin with a level and a space, "0 TRLR" at the end, every
//     record, husband, wife and child pointer inside its file, every place
//     40 characters and every reference 15.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/database_files.h"
#include "fuzz/guarded_host_io.h"
#include "fuzz/input_parts.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/scripted_run.h"
#include "gedcom/converter_program.h"

namespace {

using fuzz::Check;
using fuzz::Fail;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The number in "<prefix>n@" lines, or -1.
long PointerValue(const std::string& line, std::string_view prefix) {
    if (line.compare(0, prefix.size(), prefix) != 0 || line.back() != '@') {
        return -1;
    }
    const std::string digits = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
        Fail("a pointer that is not a plain number", fuzz::Escaped(line));
    }
    return std::stol(digits);
}

// True when no byte inside a record (outside its CR LF) is a CR or an LF: the
// export writes fields as they stand, so only then are its lines its own.
bool FieldsHoldNoLineEnds(const std::vector<std::optional<std::string_view>>& parts) {
    for (std::size_t f = 0; f < fuzz::kDatabaseFiles.size(); ++f) {
        const std::optional<std::string_view>& file = parts[1 + f];
        if (!file) {
            continue;
        }
        const std::size_t length = fuzz::kRecordLengths[f];
        for (std::size_t i = 0; i < file->size(); ++i) {
            const char c = (*file)[i];
            if ((c == '\r' || c == '\n') && i % length < length - 2) {
                return false;
            }
        }
    }
    return true;
}

void CheckGedcom(const std::string& gedcom, long persons, long marriages) {
    const std::vector<std::string> lines = Lines(gedcom);
    Check(gedcom.size() >= 2 && gedcom.compare(gedcom.size() - 2, 2, "\r\n") == 0,
          "the GEDCOM file does not end with CR LF");
    const std::vector<std::string> header = {"0 HEAD", "1 SOUR Stemwick 4.3", "1 DEST PAF",
                                             "1 DATE 15 JUN 1994", "1 FILE OUT.GED"};
    for (std::size_t i = 0; i < header.size(); ++i) {
        Check(i < lines.size() && lines[i] == header[i], "the GEDCOM header is not as written");
    }
    Check(lines.back() == "0 TRLR", "the GEDCOM file does not end with 0 TRLR");
    long last_family = 0;
    long individuals = 0;
    for (const std::string& line : lines) {
        if (line.size() < 2 || line[0] < '0' || line[0] > '2' || line[1] != ' ') {
            Fail("a GEDCOM line without a level", fuzz::Escaped(line));
        }
        if (line.compare(0, 4, "0 @I") == 0) {
            ++individuals;
        }
        if (line.compare(0, 4, "0 @F") == 0) {
            const std::size_t at = line.find('@', 4);
            Check(at != std::string::npos && line.substr(at) == "@ FAM", "a FAM line out of shape");
            const long m = std::stol(line.substr(4, at - 4));
            Check(m > last_family && m <= marriages, "a FAM record out of order or past the file");
            last_family = m;
        }
        for (const std::string_view prefix : {"1 HUSB @I", "1 WIFE @I", "1 CHIL @I"}) {
            const long n = PointerValue(line, prefix);
            if (n != -1 && (n < 1 || n > persons)) {
                Fail("a person pointer outside the person file", fuzz::Escaped(line));
            }
        }
        for (const std::string_view prefix : {"1 FAMS @F", "1 FAMC @F"}) {
            const long n = PointerValue(line, prefix);
            if (n == 0) {
                Fail("a family pointer to no marriage", fuzz::Escaped(line));
            }
        }
        if (line.compare(0, 7, "2 PLAC ") == 0) {
            Check(line.size() == 7 + 40, "a place that is not 40 characters");
        }
        if (line.compare(0, 7, "1 REFN ") == 0) {
            Check(line.size() == 7 + 15, "a reference that is not 15 characters");
        }
    }
    Check(individuals <= persons, "more INDI records than person records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitInput(fuzz::AsText(data, size), 6);
    const std::string_view control = parts[0].value_or("");
    const bool disk_fills = !control.empty() && (static_cast<unsigned char>(control[0]) & 1) != 0;
    long room = 0;
    if (control.size() >= 3) {
        room = static_cast<unsigned char>(control[1]) * 256 + static_cast<unsigned char>(control[2]);
    }

    const fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
    dir.Clear();
    fuzz::WriteDatabase(parts, 1);
    if (parts[5]) {
        dir.Write("NOTES.TXT", *parts[5]);
    }
    const std::map<std::string, std::string> before = dir.Snapshot();

    fuzz::GuardedHostIo io(dir.path());
    if (disk_fills) {
        io.FailWritesAfter(room, (control[0] & 2) != 0 ? EIO : ENOSPC);
    }
    std::string transcript;
    {
        fuzz::ScriptedRun run(dir.path(), io);
        const fuzz::Ending ending = run.Run("C\nC\n\nOUT.GED\nY\n", gedcom::RunConverter);
        transcript = run.Transcript();
        if (ending != fuzz::Ending::Ended) {
            Fail("the export did not end the program", transcript);
        }
    }
    Check(io.open_files() == 0, "a file left open after the export");

    // The database as it was.
    std::map<std::string, std::string> after = dir.Snapshot();
    const std::optional<std::string> gedcom =
        after.count("OUT.GED") ? std::optional<std::string>(after["OUT.GED"]) : std::nullopt;
    after.erase("OUT.GED");
    for (const char* name : fuzz::kDatabaseFiles) {
        if (!before.count(name) && after.count(name) && after[name].empty()) {
            after.erase(name);  // created empty by the open
        }
    }
    Check(after == before, "the export changed the database or left other files");

    const bool said_full = transcript.find("\nError trying to write file: OUT.GED\n") != std::string::npos;
    const bool finished = transcript.find("\nFINISHED\n") != std::string::npos;
    if (io.write_failed()) {
        if (!said_full || finished) {
            Fail("a full disk was not reported", transcript);
        }
        return 0;
    }
    if (said_full || !finished) {
        Fail("the export did not say FINISHED", transcript);
    }
    Check(gedcom.has_value(), "no GEDCOM file");
    if (FieldsHoldNoLineEnds(parts)) {
        const long persons =
            fuzz::CountOfLength(parts[1] ? parts[1]->size() : 0, fuzz::kRecordLengths[0]);
        const long marriages =
            fuzz::CountOfLength(parts[2] ? parts[2]->size() : 0, fuzz::kRecordLengths[1]);
        CheckGedcom(*gedcom, persons, marriages);
    }
    return 0;
}
