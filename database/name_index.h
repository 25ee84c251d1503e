// The name index ALPHFILE.DT4 and its rebuild.
//
// The index is a file of 10-byte records with no header and no separators:
// record n is the `NameIndexEntry` of person n of FAMLFILE.DT4, so a
// complete index has as many records as the person file. It is not sorted
// and holds no record numbers; the position of an entry is the person
// number. The converter rebuilds the whole index from the person file as the
// last step of every import; the data-entry program keeps it up to date
// between imports and can reconstruct it when it has grown beyond what the
// rebuild takes (6000 names).
#pragma once

#include <string_view>

#include "database/database_files.h"
#include "database/name_key.h"
#include "platform/dos_files.h"

namespace database {

// The index file's name after the data path; the name is matched without
// regard to letter case, so this is ALPHFILE.DT4.
inline constexpr std::string_view kNameIndexFileName = "alphfile.DT4";
// The largest person file the rebuild indexes.
inline constexpr int kNameIndexLimit = 6000;

// What the rebuild needs of the program that runs it: lines on its screen,
// its pauses, and its end.
class RebuildReport {
public:
    virtual ~RebuildReport() = default;
    // Text and a line end.
    virtual void PrintLine(std::string_view text = {}) = 0;
    virtual void Pause(int seconds) = 0;
    // The rebuild has come to its end: the index was written, or it was
    // refused for its size. Not called when the rebuild fails.
    virtual void Finished() = 0;
    // Ends the program; never comes back.
    virtual void End() = 0;
    // End, for callers that must not go on.
    [[noreturn]] void Stop();
};

// Rebuilds the index of the open person file under `data_path`, showing one
// line per person through `report`, and ends the program, whether the index
// was written or not. A person file of more than 6000 records is refused
// and the index is left as it was. Every database file is closed at the end.
[[noreturn]] void RebuildNameIndex(platform::DosFileSystem& files, Database& database,
                                   std::string_view data_path, RebuildReport& report);

}  // namespace database
