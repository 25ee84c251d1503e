#include "database/person_text_file.h"

#include "database/fixed_text.h"

namespace database {

bool NamesPersonTextFile(const MessageLine& line) {
    return View(line.Text).substr(0, kTextFileMark.size()) == kTextFileMark;
}

std::string_view PersonTextFileField(const MessageLine& line) {
    return View(line.Text).substr(kTextFileMark.size(), kTextFileNameWidth);
}

std::optional<std::string> PersonTextFileName(const MessageLine& line) {
    if (!NamesPersonTextFile(line)) {
        return std::nullopt;
    }
    return std::string(TrimRight(PersonTextFileField(line)));
}

platform::Result<platform::TextReader> OpenPersonTextFile(platform::DosFileSystem& files,
                                                          std::string_view name) {
    if (TrimRight(name).empty()) {
        return platform::Error{platform::Fault::NotFound, std::string(name)};
    }
    // The name is looked up once where the file opens, the usual case; only
    // a file that did not open is asked about whether it is there at all.
    auto file = files.OpenText(name);
    if (!file.ok() && !files.Exists(name)) {
        return platform::Error{platform::Fault::NotFound, std::string(name)};
    }
    return file;
}

}  // namespace database
