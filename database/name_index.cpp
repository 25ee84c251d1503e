#include "database/name_index.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace database {

void RebuildReport::Stop() {
    End();
    // An End that came back would leave the rebuild half done.
    std::abort();
}

namespace {

// A file error of the platform ends the program in an orderly way.
[[noreturn]] void FileError(RebuildReport& report, std::string_view what, std::string_view name) {
    report.PrintLine();
    report.PrintLine(std::string(what) + std::string(name));
    report.PrintLine("The alpha file is not complete.");
    report.Pause(3);
    report.Stop();
}

}  // namespace

void RebuildNameIndex(platform::DosFileSystem& files, Database& database,
                      std::string_view data_path, RebuildReport& report) {
    // The rebuild announces itself and gives the user a moment to read it.
    report.PrintLine();
    report.PrintLine("Constructing alpha file - please wait");
    report.Pause(4);

    // The index file.
    const std::string index_name = std::string(data_path) + std::string(kNameIndexFileName);
    auto opened = files.OpenRandom(index_name);
    if (!opened) {
        FileError(report, "Error trying to open file: ", index_name);
    }
    platform::RandomFile index = std::move(opened).value();

    // The person count, as the file stands now.
    const int count = RecordCount(database.persons);

    // Too many names for this program.
    if (count > kNameIndexLimit) {
        report.PrintLine("This program can only create alpha file for up to 6000 names");
        report.PrintLine("Your file is larger than that now.");
        report.PrintLine("Start KINHALL and choose R to reconstruct alpha index.");
        report.Finished();
        report.Pause(4);
        report.Stop();
    }

    // Every key, built in memory before anything is written, in its place
    // among the index records: entry i is record i.
    std::string records(static_cast<std::size_t>(count) * kNameKeyLength, ' ');
    // The line shown for each person: the name as stored, two spaces and
    // its key.
    constexpr std::size_t kNameColumns = sizeof(PersonRecord::Name);
    std::array<char, kNameColumns + 2 + kNameKeyLength> line;
    line[kNameColumns] = ' ';
    line[kNameColumns + 1] = ' ';
    // One record read into, person after person.
    PersonRecord person;
    for (int i = 1; i <= count; ++i) {
        if (!ReadRecordTo(database.persons, i, person)) {
            FileError(report, "Error trying to read file: ",
                      DatabaseFilePath<PersonRecord>(data_path));
        }
        const NameIndexEntry key = BuildNameKey(person.Name);
        std::memcpy(line.data(), person.Name.data(), kNameColumns);
        std::memcpy(line.data() + kNameColumns + 2, key.data(), kNameKeyLength);
        report.PrintLine(std::string_view(line.data(), line.size()));
        std::memcpy(records.data() + static_cast<std::size_t>(i - 1) * kNameKeyLength,
                    key.data(), kNameKeyLength);
    }

    // The records lie one after the other from the start of the file, so
    // they go out together; records beyond the last person keep what they
    // held.
    report.PrintLine();
    report.PrintLine("Writing new alpha index to file");
    if (!records.empty() && !index.WriteAt(0, records)) {
        FileError(report, "Error trying to write file: ", index_name);
    }
    if (!index.Close()) {
        FileError(report, "Error trying to write file: ", index_name);
    }
    report.Finished();

    report.Pause(1);
    report.PrintLine("All done!");

    // The database files are closed before the closing advice, and the
    // program ends here.
    CloseDatabase(database);
    report.PrintLine();
    report.PrintLine("It would be a good idea to run KINUTIL menu item Q to be sure the file");
    report.PrintLine("structure is ok.");
    report.Pause(5);
    report.Stop();
}

}  // namespace database
