// What an import could not keep, gathered while it runs and written at its
// end as a plain-text report beside the GEDCOM file.
//
// The import tells the report each loss as it meets it, with the GEDCOM
// line number: a value cut to its field, a character that code page 437
// lacks, a NAME line that took the place of an earlier one, a person text
// file that held text before the import wrote it anew, a note pointer
// without its note record, a message the import showed in passing, and the
// records and lines it stores nowhere (counted per tag). Texts come in code
// page 437, as the import holds them, and the report gives them in UTF-8.
//
// Memory stays bounded however large the file: each kind keeps its first
// `kEntriesKept` entries and only counts the rest; a tag keeps its first
// `kLinesPerTag` line numbers; a text longer than `kLongestText` keeps its
// start.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/charset.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/result.h"

namespace gedcom {

class ImportReport {
public:
    static constexpr std::size_t kEntriesKept = 2000;
    static constexpr std::size_t kLinesPerTag = 5;
    static constexpr std::size_t kLongestText = 1000;

    // The value of line `line` for `field` ("date", "place", "name" and the
    // like) was `full`; the field holds `stored`.
    void Cut(long line, std::string_view field, std::string_view full, std::string_view stored);
    // A character of line `line` became `fold.replacement` (or was dropped).
    void Replaced(long line, const CharacterFold& fold);
    // Line `line`, a NAME line `text`, took the place of the name of line
    // `first`.
    void ExtraName(long line, std::string_view text, long first);
    // The person text file `name`, opened for line `line`, held text before
    // the import emptied it.
    void TextFileReplaced(long line, std::string_view name);
    // Line `line` points at the note record `key`, which the file lacks.
    void MissingNote(long line, std::string_view key);
    // The import showed `message` at line `line`.
    void Shown(long line, std::string_view message);
    // A record of type `tag` that starts at line `line` is stored nowhere.
    void RecordNotStored(std::string_view tag, long line);
    // Line `line`, with tag `tag`, is stored nowhere.
    void LineNotStored(std::string_view tag, long line);

    // Nothing was lost.
    bool Lossless() const;

    // The lines of the report, in UTF-8. `title` names the file and the
    // run; `outcome` says whether the import was kept or undone.
    std::vector<std::string> Lines(std::string_view title, std::string_view outcome) const;
    // One short line per kind of loss that occurred, for the screen.
    std::vector<std::string> CountLines() const;

private:
    // Up to kEntriesKept lines of one kind, and how many there were.
    struct Entries {
        std::vector<std::string> kept;
        long count = 0;
        void Add(std::string entry);
    };
    // The lines of one tag that were not stored.
    struct TagLines {
        long count = 0;
        std::vector<long> first;
    };
    // The tags, at most kEntriesKept of them; the lines of any further tag
    // are counted under `other_`.
    struct Tags {
        std::map<std::string, TagLines> by_tag;
        TagLines other;
        long count = 0;
        void Add(std::string_view tag, long line);
    };

    Entries cuts_;
    Entries replaced_;
    Entries extra_names_;
    Entries text_files_;
    Entries missing_notes_;
    Entries shown_;
    Tags records_;
    Tags lines_;
};

// The tag of a GEDCOM line: the word after its level number and its
// cross-reference, if it has one ("2 SOUR @S1@" and "0 @S1@ SOUR" give
// "SOUR"); "(none)" when there is no such word.
std::string LineTag(std::string_view line);

// Tells `report` when the value of GEDCOM line `line` (number `number`),
// which begins at column `first`, is cut for the field `field`: when the
// line goes on with more than blanks past column `last`, the last column
// read, or when `made`, the text made of it, is longer than the `width`
// characters the field holds. The report gets the whole value and what the
// field keeps.
// Inline: nearly every value fits, and that is seen at once; the rest is
// looked at out of line.
void CheckValueCut(ImportReport& report, long number, std::string_view field, std::string_view line,
                   std::size_t first, std::size_t last, std::string_view made, std::size_t width);
inline void CheckValueFits(ImportReport& report, long number, std::string_view field,
                           std::string_view line, std::size_t first, std::size_t last,
                           std::string_view made, std::size_t width) {
    // The usual value: the line ends by its last column read and the text
    // made of it fits the field, blanks and all, so that nothing is trimmed.
    if ((last == std::string_view::npos || line.size() <= last) && made.size() <= width) {
        return;
    }
    CheckValueCut(report, number, field, line, first, last, made, width);
}

// Tells `report` what a person's NAME line (number `number`) could not
// keep: a name `made` longer than the `width` of the name field, and a NAME
// line after the person's first, whose number `first_name_line` holds (0
// until the person's first NAME line, which it then records).
void CheckNameLine(ImportReport& report, long number, std::string_view line, std::string_view made,
                   std::size_t width, long& first_name_line);

// The name of the report of the GEDCOM file `gedcom_name` (a DOS name or a
// host path): the name with its extension, if it has one, replaced by
// ".LOG". Empty when that would be the GEDCOM file itself (it ends in
// ".LOG" already).
std::string ReportFileName(std::string_view gedcom_name);

// Writes `lines`, each ending in CR LF, to the DOS file `dos_name`, made
// anew (emptied when it exists).
platform::Status WriteReportFile(platform::DosFileSystem& files, std::string_view dos_name,
                                 const std::vector<std::string>& lines);
// The same to the host path `path`. A name that exists but is not a regular
// file is refused.
platform::Status WriteHostReportFile(platform::HostIo& io, const std::string& path,
                                     const std::vector<std::string>& lines);

}  // namespace gedcom
