// The options file FOPTIONS.DT4 and the Alt-key macro file ALTKEYS.DT4 as
// arbitrary bytes, loaded the way SWBOX loads them, and then the whole start
// of SWBOX on them up to its main menu.
//
// The input is the two files (see input_parts.h): FOPTIONS.DT4, then
// ALTKEYS.DT4, then one byte that picks the Alt key whose macro is
// redefined. Invariants:
//   - a file of exactly 1122 bytes is loaded and any other is not;
//   - what SaveOptions writes is 102 lines of 11 bytes with the labels,
//     "=" and CR LF where they belong, and loading and saving it again gives
//     the same bytes (the value forms cut a value once, never twice);
//   - Caps Lock follows Caplk after a save; the data path has no small
//     letters and ends in "\" when longer than 3 characters; the printer line
//     end is one of the four;
//   - an ALTKEYS.DT4 of 35 whole records is read as it stands and never
//     changed; a shorter one becomes 35 empty macros; defining one macro
//     changes that record only;
//   - the start of SWBOX ends in an orderly way, leaves FOPTIONS.DT4 either
//     as it was or as a complete file, writes nothing outside its drive and
//     leaves no file open.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "boxchart/start_up.h"
#include "console/alt_key_macros.h"
#include "fuzz/check.h"
#include "fuzz/guarded_host_io.h"
#include "fuzz/input_parts.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/scripted_run.h"
#include "options/derived_settings.h"
#include "options/load_options.h"
#include "options/options_file.h"
#include "options/save_options.h"
#include "platform/bios.h"
#include "platform/host_settings.h"

namespace {

using fuzz::Check;
using fuzz::Fail;
using options::OptionsFile;

constexpr std::size_t kLines = 102;

// The layout of a saved file, unit by unit.
void CheckLayout(const std::string& file) {
    Check(file.size() == options::kOptionsFileLength, "a saved options file is not 1122 bytes");
    for (int line = 1; line <= 54; ++line) {
        const std::size_t at = static_cast<std::size_t>(line - 1) * 11;
        if (file.compare(at, 5, options::SingleLineOf(line).label) != 0 || file[at + 5] != '=' ||
            file.compare(at + 9, 2, "\r\n") != 0) {
            Fail("a single line of a saved options file is out of shape",
                 "line " + std::to_string(line) + ": " + fuzz::Escaped(file.substr(at, 11)));
        }
    }
    Check(file.compare(53 * 11 + 6, 3, "  0") == 0, "EXTR7 is not written as 0");
    static const char* const kDoubleLabels[9] = {"Othr1", "Othr2", "Othr3", "Othr4", "Othr5",
                                                 "OthrM", "Othr ", "Othr ", "Othr "};
    for (int unit = 28; unit <= 36; ++unit) {
        const std::size_t at = static_cast<std::size_t>(unit - 1) * 22;
        if (file.compare(at, 5, kDoubleLabels[unit - 28]) != 0 || file[at + 5] != '=' ||
            file.compare(at + 17, 5, "   \r\n") != 0) {
            Fail("a double line of a saved options file is out of shape",
                 "unit " + std::to_string(unit) + ": " + fuzz::Escaped(file.substr(at, 22)));
        }
    }
    static const char* const kBlockLabels[5] = {"PathF", "Init1", "Init2", "Init3", "Othr "};
    for (int unit = 13; unit <= 17; ++unit) {
        const std::size_t at = static_cast<std::size_t>(unit - 1) * 66;
        if (file.compare(at, 5, kBlockLabels[unit - 13]) != 0 || file[at + 5] != '=' ||
            file.compare(at + 48, 18, std::string(16, ' ') + "\r\n") != 0) {
            Fail("a six-line block of a saved options file is out of shape",
                 "unit " + std::to_string(unit) + ": " + fuzz::Escaped(file.substr(at, 66)));
        }
    }
    for (int unit = 34; unit <= 36; ++unit) {
        Check(file.compare(static_cast<std::size_t>(unit - 1) * 22 + 6, 11, std::string(11, ' ')) ==
                  0,
              "a filler caption is not blank");
    }
    Check(file.compare(16 * 66 + 6, 42, std::string(42, ' ')) == 0, "the filler block is not blank");
    (void)kLines;
}

void CheckDerived(const OptionsFile& o) {
    const std::string path = options::DataPathFromPathF(o.PathF);
    // A directory of this machine keeps its letters and ends with "/".
    if (!path.empty() && path.front() == '/') {
        Check(path.back() == '/', "a host data path without a closing /");
        Check(path.compare(0, path.size() - 1, o.PathF, 0, path.size() - 1) == 0,
              "a host data path not as typed");
    } else {
        for (const char c : path) {
            Check(!(c >= 'a' && c <= 'z'), "a small letter in the data path");
        }
        Check(path.empty() || path.back() != ' ', "a trailing blank in the data path");
        Check(path.size() <= 3 || path.back() == '\\',
              "a data path of more than 3 characters without \\");
    }
    const std::string end = options::PrinterLineEnd(o);
    const int crlf = o[options::Setting::CRLF];
    const char* expected = crlf == 1 ? "\n\r" : crlf == 2 ? "\r" : crlf == 3 ? "\n" : "\r\n";
    Check(end == expected, "the printer line end does not follow CR&LF");
}

// FOPTIONS.DT4 alone.
void LoadAndSave(const std::optional<std::string_view>& file) {
    const fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
    dir.Clear();
    if (file) {
        dir.Write("FOPTIONS.DT4", *file);
    }
    fuzz::GuardedHostIo io(dir.path());
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()), io);
    OptionsFile loaded;
    const platform::Result<bool> result = options::LoadOptions(files, loaded);
    Check(result.ok(), "a plain options file could not be read");
    Check(result.value() == (file && file->size() == options::kOptionsFileLength),
          "the length test did not go by exactly 1122 bytes");
    if (!result.value()) {
        Check(io.open_files() == 0, "a file left open");
        return;
    }
    CheckDerived(loaded);

    platform::Bios bios;
    Check(options::SaveOptions(files, bios, loaded).ok(), "the options could not be saved");
    Check(bios.CapsLock() == (loaded[options::Setting::Caplk] == 1),
          "Caps Lock does not follow Caplk after a save");
    const std::string first = dir.Read("FOPTIONS.DT4").value_or("");
    CheckLayout(first);

    OptionsFile again;
    const platform::Result<bool> reloaded = options::LoadOptions(files, again);
    Check(reloaded.ok() && reloaded.value(), "a saved options file does not load");
    platform::Bios bios2;
    Check(options::SaveOptions(files, bios2, again).ok(), "the options could not be saved again");
    const std::string second = dir.Read("FOPTIONS.DT4").value_or("");
    if (second != first) {
        Fail("loading and saving a saved options file changed it",
             "first:  " + fuzz::Escaped(first) + "\nsecond: " + fuzz::Escaped(second));
    }
    Check(!dir.Read("FOPTIONS.$$$"), "a scratch file left beside the options file");
    Check(io.open_files() == 0, "a file left open");
}

// ALTKEYS.DT4 alone.
void AltKeys(const std::optional<std::string_view>& file, std::uint8_t pick) {
    const fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
    dir.Clear();
    if (file) {
        dir.Write("ALTKEYS.DT4", *file);
    }
    fuzz::GuardedHostIo io(dir.path());
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()), io);
    console::AltKeyMacros macros;
    Check(console::LoadAltKeyMacros(files, "", macros).ok(), "a plain ALTKEYS.DT4 could not be read");
    const std::string after = dir.Read("ALTKEYS.DT4").value_or("");
    const std::size_t whole = 35 * 43;
    if (file && file->size() >= whole) {
        Check(after == *file, "a complete ALTKEYS.DT4 was changed by loading it");
    } else {
        std::string fresh;
        for (int k = 0; k < 35; ++k) {
            fresh += "<" + std::string(39, ' ') + "*\r\n";
        }
        Check(after == fresh, "a short ALTKEYS.DT4 did not become 35 empty macros");
    }
    for (int k = 1; k <= 35; ++k) {
        const auto code = static_cast<std::uint8_t>(15 + k);
        if (macros.Text(code) != after.substr(static_cast<std::size_t>(k - 1) * 43, 40)) {
            Fail("a macro is not the text of its record", "record " + std::to_string(k));
        }
    }

    // One macro defined: that record and no other changes.
    const auto code = static_cast<std::uint8_t>(16 + pick % 35);
    const std::string text = "macro " + std::to_string(pick) + "<";
    Check(console::WriteAltKeyMacro(files, "", code, text).ok(), "a macro could not be written");
    const std::string written = dir.Read("ALTKEYS.DT4").value_or("");
    const std::size_t at = static_cast<std::size_t>(code - 16) * 43;
    std::string expected = after;
    expected.replace(at, 43, text + std::string(40 - text.size(), ' ') + "*\r\n");
    Check(written == expected, "defining one macro changed more than its record");
    Check(io.open_files() == 0, "a file left open");
}

// The start of SWBOX on both files, as far as the keys go.
void StartSwBox(const std::optional<std::string_view>& options_file,
                const std::optional<std::string_view>& alt_keys) {
    const fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
    dir.Clear();
    if (options_file) {
        dir.Write("FOPTIONS.DT4", *options_file);
    }
    if (alt_keys) {
        dir.Write("ALTKEYS.DT4", *alt_keys);
    }
    fuzz::GuardedHostIo io(dir.path());
    {
        fuzz::ScriptedRun run(dir.path(), io);
        // Start; the colour question and the path of a first run; an Alt key
        // and a blank in the menu's field; Stop.
        const fuzz::Ending ending =
            run.Run("{Enter}\n\n{Alt-Q}\n\nS\n", [](platform::Pc& pc) { boxchart::RunSwBox(pc); });
        Check(ending != fuzz::Ending::Returned, "SWBOX came back without stopping");
    }
    Check(io.open_files() == 0, "a file left open after SWBOX ended");
    const std::optional<std::string> after = dir.Read("FOPTIONS.DT4");
    const bool unchanged = after.has_value() == options_file.has_value() &&
                           (!after || *after == *options_file);
    Check(unchanged || (after && after->size() == options::kOptionsFileLength),
          "FOPTIONS.DT4 is neither as it was nor a complete file");
    if (options_file && options_file->size() == options::kOptionsFileLength) {
        Check(after && after->size() == options::kOptionsFileLength,
              "a complete FOPTIONS.DT4 was lost");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::SplitInput(fuzz::AsText(data, size), 3);
    const std::uint8_t pick = parts[2] && !parts[2]->empty() ? static_cast<std::uint8_t>((*parts[2])[0]) : 0;
    LoadAndSave(parts[0]);
    AltKeys(parts[1], pick);
    StartSwBox(parts[0], parts[1]);
    return 0;
}
