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

// The smallest whole family: husband, wife and child, their marriage, a
// place of the husband's and a note of the wife's. Nothing in it is
// incomplete, so no import may change it.
struct FamilyNames {
    const char* husband;
    const char* wife;
    const char* child;
    const char* place;
    const char* note;
};

inline FixtureDatabase WholeFamily(const FamilyNames& names) {
    FixtureDatabase db;
    const int husband = db.AddPerson(names.husband, 'M');
    const int wife = db.AddPerson(names.wife, 'F');
    const int child = db.AddPerson(names.child, 'F');
    const int m = db.AddMarriage(husband, wife);
    db.AddChild(m, child);
    db.AddPlace(husband, 1, names.place);
    db.AddMessage(wife, names.note);
    return db;
}

// The old database of the tests that check an import leaves it alone.
inline FixtureDatabase OldFamily() {
    return WholeFamily({"Old Husband", "Old Wife", "Old Child", "Old Town", "an old note"});
}

}  // namespace gedcom_test
