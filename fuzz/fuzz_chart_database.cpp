// The box chart program on arbitrary database files: the start-up's load of
// the four DT4 files and ALPHFILE.DT4, the person search, the descendant
// walk, the layout and the box drawing, which read persons, marriages and
// places by their links.
//
// The input's parts (see input_parts.h): a control part, FAMLFILE.DT4,
// MARRFILE.DT4, MESSFILE.DT4, LOCATEFL.DT4 and ALPHFILE.DT4. The control
// part's first byte chooses the output device (its value modulo 4 is the
// number of F9 presses at the menu: printer, screen, disk as pages, disk as
// long lines); the rest, its letters, digits and blanks only, is the answer
// to "descendant Box Tree chart for: " (a person number or a name). The disk
// devices' file name question takes the name proposed; every later question
// is answered with Enter, then "S" stops at the menu.
// Invariants:
//   - the program ends, or waits for a key the script does not have, and
//     leaves no file open; nothing is written outside its drive;
//   - it never changes a byte of the database: the DT4 files are as they
//     were, apart from missing ones created empty;
//   - a database file it creates (because it was missing) is empty.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boxchart/start_up.h"
#include "fuzz/check.h"
#include "fuzz/database_files.h"
#include "fuzz/guarded_host_io.h"
#include "fuzz/input_parts.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/scripted_run.h"
#include "options/first_run_setup.h"
#include "options/options_file.h"

namespace {

using fuzz::Check;
using fuzz::Fail;

const std::string& Options() {
    static const std::string bytes = [] {
        options::OptionsFile o;
        options::SetDefaultOptions(o, /*colour=*/true);
        o.SetPathF("");
        return options::EncodeOptionsFile(o);
    }();
    return bytes;
}

bool IsDatabaseFile(const std::string& name) {
    for (const char* file : fuzz::kDatabaseFiles) {
        if (name == file) {
            return true;
        }
    }
    return name == "ALPHFILE.DT4";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitInput(fuzz::AsText(data, size), 6);
    const std::string_view control = parts[0].value_or("");
    const int presses = control.empty() ? 1 : static_cast<unsigned char>(control[0]) % 4;
    std::string person;
    for (const char c : control.substr(control.empty() ? 0 : 1)) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == ' ' || c == '.';
        if (plain && person.size() < 40) {
            person += c;
        }
    }

    const fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
    dir.Clear();
    dir.Write("FOPTIONS.DT4", Options());
    fuzz::WriteDatabase(parts, 1);
    if (parts[5]) {
        dir.Write("ALPHFILE.DT4", *parts[5]);
    }
    const std::map<std::string, std::string> before = dir.Snapshot();

    std::string script = "{Enter}";
    for (int i = 0; i < presses; ++i) {
        script += "{F9}";
    }
    script += "B{Enter}";
    if (presses >= 2) {
        script += "{Enter}";  // the proposed output file name
    }
    script += person + "{Enter}";
    for (int i = 0; i < 24; ++i) {
        script += "{Enter}";
    }
    script += "{Esc}S{Enter}";

    fuzz::GuardedHostIo io(dir.path());
    std::string transcript;
    {
        fuzz::ScriptedRun run(dir.path(), io);
        const fuzz::Ending ending = run.Run(script, boxchart::RunSwBox);
        transcript = run.Transcript();
        if (ending == fuzz::Ending::Returned) {
            Fail("the chart program came back instead of ending", transcript);
        }
    }
    Check(io.open_files() == 0, "a file left open by the chart program");

    std::map<std::string, std::string> after = dir.Snapshot();
    for (const auto& [name, bytes] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            Fail("the chart program removed a file", name);
        }
        if (found->second != bytes) {
            Fail("the chart program changed a file it only reads", name);
        }
    }
    for (const auto& [name, bytes] : after) {
        if (before.count(name)) {
            continue;
        }
        if (IsDatabaseFile(name)) {
            Check(bytes.empty(), "a missing database file created with something in it");
        }
    }
    return 0;
}
