// Alt-key macros: the table in memory and ALTKEYS.DT4.
#include "console/alt_key_macros.h"

namespace console {
namespace {

constexpr std::uint64_t kShortestComplete = kAltKeyMacroCount * kAltKeyRecordLength;  // 1505

// The cut comes first and the padding second, so the result is 40 characters for any input: "<"
// becomes "<" and 39 blanks, and a text of 50 loses its last 10.
std::string MacroText(std::string_view text) {
    std::string fixed(text.substr(0, kMacroTextLength));
    fixed.resize(kMacroTextLength, ' ');
    return fixed;
}

// Code 16 gives entry 0 and code 50 entry 34. A code below 16 goes negative and turns into a huge
// index, which at() in the callers rejects with an exception, as it does an index above 34.
std::size_t EntryOf(std::uint8_t ext_code) {
    return static_cast<std::size_t>(ext_code - kFirstMacroKey);
}

// No separator is put between the two parts, so a data path that is not empty must bring its own
// at the end.
std::string AltKeyPath(std::string_view data_path) {
    std::string path(data_path);
    path += kAltKeyFileName;
    return path;
}

// Records count from 1: record 1 starts at byte 0, record 2 at 43 and record 35 at 1462.
std::uint64_t RecordOffset(int record) {
    return static_cast<std::uint64_t>(record - 1) * kAltKeyRecordLength;
}

}  // namespace

AltKeyMacros::AltKeyMacros() {
    entries_.fill(std::string(kMacroTextLength, ' '));
}

const std::string& AltKeyMacros::Text(std::uint8_t ext_code) const {
    return entries_.at(EntryOf(ext_code));
}

void AltKeyMacros::Set(std::uint8_t ext_code, std::string_view text) {
    entries_.at(EntryOf(ext_code)) = MacroText(text);
}

std::string AltKeyRecord(std::string_view text) {
    std::string record = MacroText(text);
    record += "*\r\n";
    return record;
}

namespace {

// The 35 macros from an open file of at least 35 records.
platform::Status ReadMacros(platform::RandomFile& file, AltKeyMacros& macros) {
    for (int k = 1; k <= kAltKeyMacroCount; ++k) {
        char text[kMacroTextLength];
        // Only the 40 text bytes of each 43-byte record are read; the offset steps over "*" and CR
        // LF. A read error returns at once, with the macros of the earlier records already
        // replaced.
        auto read = file.ReadAt(RecordOffset(k), text, sizeof text);
        if (!read.ok())
            return read.error();
        // The view has the length really read, since the buffer has no terminating null; Set pads
        // a short one with blanks.
        macros.Set(static_cast<std::uint8_t>(k + kFirstMacroKey - 1),
                   std::string_view(text, read.value()));
    }
    return file.Close();
}

}  // namespace

platform::Status LoadAltKeyMacros(platform::DosFileSystem& files, std::string_view data_path,
                                  AltKeyMacros& macros) {
    // A complete file is only read, so that the macros of a read-only disk
    // or file still load; only a missing or short file is opened for writing.
    if (auto complete = files.OpenRandomForReading(AltKeyPath(data_path)); complete.ok()) {
        auto length = complete->Length();
        // A length that cannot be read, or one below 1505, falls through to the open for writing
        // below.
        if (length.ok() && length.value() >= kShortestComplete)
            return ReadMacros(complete.value(), macros);
    }
    auto file = files.OpenRandom(AltKeyPath(data_path));
    if (!file.ok())
        return file.error();
    auto length = file->Length();
    if (!length.ok())
        return length.error();
    // The blank records go in from byte 0 over all 35 places, so macros that a short file still
    // held are replaced too.
    if (length.value() < kShortestComplete) {
        std::string blank_records;
        for (int k = 1; k <= kAltKeyMacroCount; ++k)
            blank_records += AltKeyRecord("<");
        if (platform::Status written = file->WriteAt(0, blank_records); !written.ok())
            return written;
    }
    return ReadMacros(file.value(), macros);
}

platform::Status WriteAltKeyMacro(platform::DosFileSystem& files, std::string_view data_path,
                                  std::uint8_t ext_code, std::string_view text) {
    auto file = files.OpenRandom(AltKeyPath(data_path));
    if (!file.ok())
        return file.error();
    // Code 16 is record 1 and code 30 record 15, at byte 602. The code must lie in 16 to 50, as
    // nothing here checks it.
    const int record = ext_code - kFirstMacroKey + 1;
    platform::Status written = file->WriteAt(RecordOffset(record), AltKeyRecord(text));
    platform::Status closed = file->Close();
    // The file is closed even after a failed write, and the write's error is then the one
    // reported.
    return written.ok() ? closed : written;
}

}  // namespace console
