#include "database/name_index.h"

#include <string>
#include <vector>

namespace database {

namespace {

// The rebuild's screen: teletype lines that scroll.
class Lines {
public:
    explicit Lines(platform::Pc& pc) : pc_(pc) {}

    void Print(std::string_view text) {
        pc_.screen().Write(text);
        pc_.Changed();
    }
    void PrintLine(std::string_view text = {}) {
        pc_.screen().Write(text);
        pc_.screen().NewLine();
        pc_.Changed();
    }
    void Pause(int seconds) { pc_.Pause(seconds); }

    // A file error of the platform ends the program in an orderly way.
    [[noreturn]] void FileError(std::string_view what, std::string_view name) {
        PrintLine();
        PrintLine(std::string(what) + std::string(name));
        PrintLine("The alpha file is not complete.");
        Pause(3);
        pc_.EndProgram();
    }

private:
    platform::Pc& pc_;
};

void CloseAll(Database& database) {
    (void)database.persons.store().Close();
    (void)database.marriages.store().Close();
    (void)database.messages.store().Close();
    (void)database.locations.store().Close();
}

}  // namespace

void RebuildNameIndex(platform::Pc& pc, Database& database, std::string_view data_path,
                      const std::function<void()>& finished) {
    Lines screen(pc);
    // 1.
    screen.PrintLine();
    screen.PrintLine("Constructing alpha file - please wait");
    screen.Pause(4);

    // 2. The index file.
    const std::string index_name = std::string(data_path) + std::string(kNameIndexFileName);
    auto opened = pc.files().OpenRandom(index_name);
    if (!opened) {
        screen.FileError("Error trying to open file: ", index_name);
    }
    platform::RandomFile index = std::move(opened).value();

    // 3. The person count, as the file stands now.
    const int count = RecordCount(database.persons);

    // 4. Too many names for this program.
    if (count > kNameIndexLimit) {
        screen.PrintLine("This program can only create alpha file for up to 6000 names");
        screen.PrintLine("Your file is larger than that now.");
        screen.PrintLine("Start KINHALL and choose R to reconstruct alpha index.");
        finished();
        screen.Pause(4);
        pc.EndProgram();
    }

    // 5. Every key, built in memory before anything is written.
    std::vector<NameIndexEntry> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const std::optional<PersonRecord> person = ReadRecord(database.persons, i);
        if (!person) {
            screen.FileError("Error trying to read file: ",
                             DatabaseFilePath<PersonRecord>(data_path));
        }
        screen.Print(View(person->Name));
        const NameIndexEntry key = BuildNameKey(person->Name);
        screen.PrintLine("  " + std::string(View(key)));
        keys.push_back(key);
    }

    // 6, 7. Entry i is record i. The records lie one after the other from
    // the start of the file, so they go out together; records beyond the
    // last person keep what they held.
    screen.PrintLine();
    screen.PrintLine("Writing new alpha index to file");
    std::string records;
    records.reserve(keys.size() * kNameKeyLength);
    for (const NameIndexEntry& key : keys) {
        records.append(View(key));
    }
    if (!records.empty() && !index.WriteAt(0, records)) {
        screen.FileError("Error trying to write file: ", index_name);
    }
    if (!index.Close()) {
        screen.FileError("Error trying to write file: ", index_name);
    }
    finished();

    // 8.
    screen.Pause(1);
    screen.PrintLine("All done!");

    // 9.
    CloseAll(database);
    screen.PrintLine();
    screen.PrintLine("It would be a good idea to run KINUTIL menu item Q to be sure the file");
    screen.PrintLine("structure is ok.");
    screen.Pause(5);
    pc.EndProgram();
}

}  // namespace database
