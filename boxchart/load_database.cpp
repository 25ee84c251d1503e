// Loading the database.
#include "boxchart/load_database.h"

#include <optional>
#include <string>
#include <utility>

#include "console/alt_key_macros.h"
#include "console/fault_text.h"
#include "database/database_files.h"
#include "database/record_file.h"

namespace boxchart {
namespace {

constexpr int kLoadRow = 24;
constexpr int kLoadColumn = 59;
constexpr int kBlinkingWhite = 7 + 16;

// A failed open as the load reports it: a file that is missing where it
// cannot be created carries the file's DOS name alone, so that the message
// can name it; any other failure goes on as it is.
platform::Error AsLoadError(platform::Error error, std::string dos_name) {
    if (error.fault == platform::Fault::NotFound)
        error.detail = std::move(dos_name);
    return error;
}

}  // namespace

platform::Status LoadDatabase(SwBox& box) {
    console::Console& con = box.con;
    platform::DosFileSystem& files = box.pc.files();
    const std::string& data_path = box.DataPath();

    // The four database files (a missing one is created empty). The
    // chart program never writes them, so they open for reading only and a
    // database on a read-only disk charts as well.
    box.database.reset();
    auto opened = database::OpenDatabase(files, data_path, database::FileAccess::ReadOnly);
    if (!opened.ok())
        return AsLoadError(opened.error(), database::FileOfOpenError(opened.error()));
    box.database = std::move(opened).value();

    // The name index file and its count, read the same way.
    const std::string index_name = data_path + std::string(kNameIndexFileName);
    auto index_file = database::RecordStore::Open(files, index_name, kNameKeyLength,
                                                  database::FileAccess::ReadOnly);
    if (!index_file.ok())
        return AsLoadError(index_file.error(), index_name);
    const int index_count = index_file->RecordCount();
    box.counts.index = index_count;
    box.name_index.Clear();

    // The index into memory, with its count on the screen first.
    if (index_count > 0) {
        con.Locate(kLoadRow, kLoadColumn);
        con.Print(std::string(20, ' '));
        con.Locate(kLoadRow, kLoadColumn);
        con.PrintNumber(static_cast<long>(index_count));
        con.Print(" NAMES       ");
        con.Pause(1);
        con.Locate(kLoadRow, kLoadColumn);
        con.Colour(kBlinkingWhite, 0);
        con.Print("Reading alpha index ");
        con.Pause(1);
        // The whole index comes in one read. Should that read fail, each key
        // is read on its own, and a key that cannot be read reads as
        // blanks; so does the cut-short end of the last one.
        if (std::optional<std::string> keys = index_file->ReadAll()) {
            box.name_index.AddAll(std::move(*keys));
        } else {
            box.name_index.Reserve(index_count);
            for (int n = 1; n <= index_count; ++n)
                box.name_index.Add(index_file->Read(n).value_or(std::string()));
        }
    }
    (void)index_file->Close();

    // The Alt-key macros.
    con.Locate(kLoadRow, kLoadColumn);
    con.Print("Reading alt key file");
    const platform::Status macros = console::LoadAltKeyMacros(files, data_path, box.editor.macros);
    if (!macros.ok()) {
        // The chart program can go on without them: the keys type nothing.
        box.editor.macros = console::AltKeyMacros();
        con.NewLine();
        con.NewLine();
        con.Print("ALTKEYS.DT4 cannot be used: ");
        con.Print(console::FaultText(macros.fault()));
        con.Pause(4);
    }

    // The person count against the index.
    box.counts.persons = database::RecordCount(box.database->persons);
    if (box.counts.persons != index_count) {
        con.NewLine();
        con.NewLine();
        con.Print("You should run the KINHALL program and reconstruct the alpha index");
        con.Pause(6);
    }

    // The other counts.
    box.counts.marriages = database::RecordCount(box.database->marriages);
    box.counts.messages = database::RecordCount(box.database->messages);
    box.counts.locations = database::RecordCount(box.database->locations);
    return platform::Status::Ok();
}

}  // namespace boxchart
