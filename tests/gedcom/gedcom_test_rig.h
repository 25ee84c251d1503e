// A whole PC for running the converter in a test, and a small database
// built record by record.
//
// The rig's drive C: is the test's directory; drive B: is a second
// directory when one is given. Keys come from a key script; pauses take no
// time and are recorded; every line that scrolls off the top of the screen
// is kept, so the whole dialogue can be read back as a transcript.
#pragma once

#include <string>
#include <string_view>

#include "database/database_files.h"
#include "database/person_record.h"
#include "platform/host_io.h"
#include "support/database_builder.h"
#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace gedcom_test {

using Ending = RunEnding;

inline const char* EndingName(Ending ending) {
    return RunEndingName(ending);
}

class ConverterRig : public TestPc {
public:
    explicit ConverterRig(const std::string& drive_c, const std::string& drive_b = "",
                          platform::HostIo& io = platform::RealHostIo())
        : TestPc(TestPcRecipe(drive_c).DriveB(drive_b).Host(io).KeepTranscript()) {}

    // The characters of a row from column `col` (1-based), `width` of them.
    std::string At(int row, int col, std::size_t width) const {
        return screen.RowBytes(row).substr(static_cast<std::size_t>(col - 1), width);
    }
};

// A database made in memory and written to a directory as the four files.
class FixtureDatabase : public DatabaseBuilder {
public:
    // Writes the four files into `dir` (under `subdir` when given).
    void Write(const TempDir& dir, const std::string& subdir = "") const {
        const std::string prefix = subdir.empty() ? "" : subdir + "/";
        if (!subdir.empty()) {
            dir.MakeDir(subdir);
        }
        dir.Write(prefix + "FAMLFILE.DT4", Bytes(persons));
        dir.Write(prefix + "MARRFILE.DT4", Bytes(marriages));
        dir.Write(prefix + "MESSFILE.DT4", Bytes(messages));
        dir.Write(prefix + "LOCATEFL.DT4", Bytes(locations));
    }
};

// `text` padded with spaces to `width`.
inline std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(width < text.size() ? text.size() : width, ' ');
    return padded;
}

}  // namespace gedcom_test
