// Small database and options fixtures for the chart program's tests: files
// of given record counts (their bytes only need the right lengths, except
// the name index, whose keys are given), and an options file naming a path.
#pragma once

#include <string>
#include <vector>

#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "support/temp_dir.h"

namespace boxchart_test {

// `count` records of `length` bytes, each ending in "*" CR LF, then `extra`
// bytes of a cut-short last record.
inline std::string Records(int count, std::size_t length, std::size_t extra = 0) {
    std::string record(length - 3, ' ');
    record += "*\r\n";
    std::string file;
    for (int i = 0; i < count; ++i)
        file += record;
    file += std::string(extra, 'x');
    return file;
}

struct Counts {
    int persons = 0, marriages = 0, messages = 0, locations = 0;
};

// The four database files and an index of `keys` in `dir` (a folder of the
// test directory, "" for the directory itself); names in the letter case
// given by `upper`.
inline void WriteDatabase(const TempDir& dir, const std::string& folder, Counts counts,
                          const std::vector<std::string>& keys, bool upper = true) {
    const std::string prefix = folder.empty() ? "" : folder + "/";
    auto name = [&](const char* capitals, const char* small) {
        return prefix + (upper ? capitals : small);
    };
    dir.Write(name("FAMLFILE.DT4", "famlfile.dt4"), Records(counts.persons, 230));
    dir.Write(name("MARRFILE.DT4", "marrfile.dt4"), Records(counts.marriages, 98));
    dir.Write(name("MESSFILE.DT4", "messfile.dt4"), Records(counts.messages, 91));
    dir.Write(name("LOCATEFL.DT4", "locatefl.dt4"), Records(counts.locations, 60));
    std::string index;
    for (const std::string& key : keys)
        index += key;
    dir.Write(name("ALPHFILE.DT4", "alphfile.dt4"), index);
}

inline std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) {
        std::string key = "KEY" + std::to_string(i);
        key.resize(10, ' ');
        keys.push_back(key);
    }
    return keys;
}

// A complete FOPTIONS.DT4 with the colour defaults and `path` as PathF.
inline std::string OptionsWithPath(const std::string& path, int outpt = 0) {
    options::OptionsFile o;
    options::SetDefaultOptions(o, /*colour=*/true);
    o.SetPathF(path);
    o[options::Setting::Outpt] = outpt;
    return options::EncodeOptionsFile(o);
}

}  // namespace boxchart_test
