/*
 * Keeps one temporary directory and gives access to its files by relative name. The constructor
 * settles `path_`, on which all other methods build, and the destructor removes the tree. Setup,
 * listing and write errors go to `Fail`, while errors during removal are ignored.
 */
#include "fuzz/scratch_dir.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/check.h"

namespace fuzz {

namespace fs = std::filesystem;

ScratchDir& ScratchDir::Get() {
    static ScratchDir dir;
    return dir;
}

ScratchDir::ScratchDir() {
    const char* tmp = ::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                          "/sw-fuzz-XXXXXX";
    // `mkdtemp` replaces the six X's in place, so it needs the string's writable buffer;
    // afterwards `pattern` names the new directory.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make the scratch directory", pattern);
    }
    // The real path, so that the host paths the programs build compare as
    // plain prefixes.
    std::error_code error;
    path_ = fs::canonical(pattern, error).string();
    if (error) {
        Fail("cannot find the scratch directory", pattern);
    }
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// Joins text only: nothing is created or checked.
std::string ScratchDir::operator/(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

void ScratchDir::Clear() const {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_, error)) {
        std::error_code ignored;
        // A directory without owner write permission could not be emptied, so the rights are added
        // first.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(entry.path(), ignored);
    }
    if (error) {
        Fail("cannot list the scratch directory", path_);
    }
}

// `name` must be relative, because `fs::path` drops the left side when an absolute path is
// appended. Missing parent directories are created; if that fails, opening the file fails too and
// is reported below.
void ScratchDir::Write(std::string_view name, std::string_view bytes) const {
    const fs::path file = fs::path(path_) / std::string(name);
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Fail("cannot write a scratch file", file.string());
    }
}

// A file that cannot be opened gives `nullopt`, an empty one an empty string.
std::optional<std::string> ScratchDir::Read(std::string_view name) const {
    std::ifstream in(fs::path(path_) / std::string(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> ScratchDir::Snapshot() const {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_, error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = fs::relative(entry.path(), path_).string();
        // A file that cannot be read still appears, with empty bytes, so its name is not lost.
        files[name] = Read(name).value_or(std::string());
    }
    return files;
}

}  // namespace fuzz
