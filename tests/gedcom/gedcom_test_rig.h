// A whole PC for running the converter in a test, and a small database
// built record by record.
//
// The rig's drive C: is the test's directory; drive B: is a second
// directory when one is given. Keys come from a key script; pauses take no
// time and are recorded; every line that scrolls off the top of the screen
// is kept, so the whole dialogue can be read back as a transcript.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_files.h"
#include "database/person_record.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/screen.h"
#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace gedcom_test {

enum class Ending {
    Returned,     // the body came back
    Ended,        // the program ended (status 0)
    InputRanOut,  // it waited for a key the script did not have
};

inline const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::Returned:
            return "returned";
        case Ending::Ended:
            return "ended";
        case Ending::InputRanOut:
            return "input ran out";
    }
    return "?";
}

inline platform::HostSettings RigSettings(const std::string& drive_c, const std::string& drive_b) {
    platform::HostSettings settings = platform::HostSettings::Defaults(drive_c);
    settings.drives[1] = drive_b;
    return settings;
}

class ConverterRig {
public:
    explicit ConverterRig(const std::string& drive_c, const std::string& drive_b = "",
                          platform::HostIo& io = platform::RealHostIo())
        : settings_(RigSettings(drive_c, drive_b)),
          files_(settings_, io),
          devices_(settings_, io),
          pc_(screen_, display_, keyboard_, clock_, files_, devices_, bios_) {
        screen_.SetScrollListener([this](const platform::Cell* row) {
            scrolled_.push_back(platform::CellsToText(row, platform::kCols));
        });
    }

    // Runs `body` with the keys of `script`.
    Ending Run(std::string_view script, const std::function<void(platform::Pc&)>& body) {
        keyboard_.Add(script);
        try {
            body(pc_);
        } catch (const platform::ProgramEnded&) {
            return Ending::Ended;
        } catch (const platform::InputEnded&) {
            return Ending::InputRanOut;
        }
        return Ending::Returned;
    }

    // Every line shown so far: those that scrolled away, then the screen's
    // rows down to the last one that is not blank, joined by "\n".
    std::string Transcript() const {
        std::vector<std::string> lines = scrolled_;
        int last = platform::kRows;
        while (last > 0 && screen_.RowText(last).empty()) {
            --last;
        }
        for (int row = 1; row <= last; ++row) {
            lines.push_back(screen_.RowText(row));
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += '\n';
        }
        return text;
    }

    // The characters of a row from column `col` (1-based), `width` of them.
    std::string At(int row, int col, std::size_t width) const {
        return screen_.RowBytes(row).substr(static_cast<std::size_t>(col - 1), width);
    }

    platform::Pc& pc() { return pc_; }
    platform::Screen& screen() { return screen_; }
    const platform::Screen& screen() const { return screen_; }
    platform::VirtualClock& clock() { return clock_; }
    platform::DosFileSystem& files() { return files_; }
    int beeps() const { return display_.beeps(); }
    const std::vector<int>& pauses() const { return clock_.pauses(); }
    std::size_t keys_left() const { return keyboard_.remaining(); }

private:
    platform::HostSettings settings_;
    platform::Screen screen_;
    platform::RecordingDisplay display_;
    platform::ScriptedKeyboard keyboard_;
    platform::VirtualClock clock_;
    platform::DosFileSystem files_;
    platform::Devices devices_;
    platform::Bios bios_;
    platform::Pc pc_;
    std::vector<std::string> scrolled_;
};

// A database made in memory and written to a directory as the four files.
class FixtureDatabase {
public:
    // Appends a person; returns its number.
    int AddPerson(std::string_view name, char sex = ' ') {
        persons.push_back(database::BlankPersonRecord(static_cast<int>(persons.size()) + 1));
        database::SetText(persons.back().Name, name);
        persons.back().Sex = sex;
        return static_cast<int>(persons.size());
    }

    // Appends a marriage of `husband` and `wife` (0: none), listed in their
    // first free `MarriageLinks` entries when `link_spouses`.
    int AddMarriage(int husband, int wife, bool link_spouses = true) {
        const int m = static_cast<int>(marriages.size()) + 1;
        marriages.push_back(database::BlankMarriageRecord(m));
        if (husband > 0) {
            marriages.back().Husband = database::EncodePackedNumber(husband);
            if (link_spouses) {
                AddLink(person(husband).MarriageLinks, m);
            }
        }
        if (wife > 0) {
            marriages.back().Wife = database::EncodePackedNumber(wife);
            if (link_spouses) {
                AddLink(person(wife).MarriageLinks, m);
            }
        }
        return m;
    }

    void AddChild(int m, int child) {
        AddLink(marriage(m).Children, child);
        person(child).ParentsLink = database::EncodePackedNumber(m);
    }

    // A place for person slot 1-5 (or, with `of_marriage`, marriage slot
    // 1-2); returns the location's number.
    int AddPlace(int owner, int slot, std::string_view place, bool of_marriage = false) {
        const int n = static_cast<int>(locations.size()) + 1;
        locations.push_back(database::NewLocationRecord(
            n, owner, of_marriage ? slot + database::kFirstMarriageSlot - 1 : slot, place));
        const database::PackedNumber link = database::EncodePackedNumber(n);
        if (of_marriage) {
            marriage(owner).EventPlace(slot) = link;
        } else {
            person(owner).EventPlace(slot) = link;
        }
        return n;
    }

    // A message line of `owner`, in its first free `MessageLinks` entry.
    int AddMessage(int owner, std::string_view text) {
        const int n = static_cast<int>(messages.size()) + 1;
        messages.push_back(database::NewMessageLine(n, owner, text));
        AddLink(person(owner).MessageLinks, n);
        return n;
    }

    database::PersonRecord& person(int n) { return persons.at(static_cast<std::size_t>(n - 1)); }
    database::MarriageRecord& marriage(int m) {
        return marriages.at(static_cast<std::size_t>(m - 1));
    }

    template <class Record>
    static std::string Bytes(const std::vector<Record>& records) {
        std::string bytes;
        for (const Record& record : records) {
            bytes += database::ToBytes(record);
        }
        return bytes;
    }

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

    std::vector<database::PersonRecord> persons;
    std::vector<database::MarriageRecord> marriages;
    std::vector<database::MessageLine> messages;
    std::vector<database::LocationRecord> locations;

private:
    template <std::size_t N>
    static void AddLink(std::array<database::PackedNumber, N>& links, int n) {
        for (database::PackedNumber& link : links) {
            if (link == database::kNoLink) {
                link = database::EncodePackedNumber(n);
                return;
            }
        }
    }
};

// `text` padded with spaces to `width`.
inline std::string Padded(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(width < text.size() ? text.size() : width, ' ');
    return padded;
}

}  // namespace gedcom_test
