// A benchmark's scratch directory: made fresh under the system's temporary
// directory, named after the benchmark, and removed with everything in it
// at the end. When it cannot be made the benchmark stops with the reason.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

class ScratchDir {
public:
    explicit ScratchDir(const std::string& program) {
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/" + program + ".XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror((program + ": mkdtemp").c_str());
            std::exit(1);
        }
        dir_ = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(dir_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

}  // namespace bench
