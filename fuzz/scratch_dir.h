// The directory a fuzz target works in: one per process, made at first use
// (under $TMPDIR, else /tmp) and removed when the process ends. It is emptied
// before each input, so every input starts from the same clean drive C:.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

class ScratchDir {
public:
    // The process's scratch directory.
    static ScratchDir& Get();

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const;

    // Removes everything inside the directory.
    void Clear() const;
    // Whole files, by name relative to the directory.
    void Write(std::string_view name, std::string_view bytes) const;
    std::optional<std::string> Read(std::string_view name) const;
    // Every file in the directory and below, by relative name, with its bytes.
    std::map<std::string, std::string> Snapshot() const;

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

private:
    ScratchDir();
    ~ScratchDir();

    std::string path_;
};

}  // namespace fuzz
