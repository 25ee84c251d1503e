// Loading the database.
#include "boxchart/load_database.h"

#include "console/alt_key_macros.h"
#include "console/fault_text.h"
#include "database/record_file.h"

namespace boxchart {
namespace {

constexpr int kLoadRow = 24;
constexpr int kLoadColumn = 59;
constexpr int kBlinkingWhite = 7 + 16;

}  // namespace

platform::Status LoadDatabase(SwBox& box) {
    console::Console& con = box.con;
    platform::DosFileSystem& files = box.pc.files();
    const std::string& data_path = box.DataPath();

    // 1. The four database files (a missing one is created empty).
    box.database.reset();
    auto opened = database::OpenDatabase(files, data_path);
    if (!opened.ok())
        return opened.error();
    box.database = std::move(opened).value();

    // 2. The name index file and its count.
    auto index_file = database::RecordStore::Open(
        files, data_path + std::string(kNameIndexFileName), kNameKeyLength);
    if (!index_file.ok())
        return index_file.error();
    const int index_count = index_file->RecordCount();
    box.counts.index = index_count;
    box.name_index.Clear();

    // 3-5. The index into memory.
    if (index_count > 0) {
        box.name_index.Reserve(index_count);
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
        for (int n = 1; n <= index_count; ++n) {
            // A key that cannot be read, or the cut-short end of the last
            // one, reads as blanks.
            box.name_index.Add(index_file->Read(n).value_or(std::string()));
        }
    }
    (void)index_file->Close();

    // 6. The Alt-key macros.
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

    // 7. The person count against the index.
    box.counts.persons = database::RecordCount(box.database->persons);
    if (box.counts.persons != index_count) {
        con.NewLine();
        con.NewLine();
        con.Print("You should run the KINHALL program and reconstruct the alpha index");
        con.Pause(6);
    }

    // 8. The other counts.
    box.counts.marriages = database::RecordCount(box.database->marriages);
    box.counts.messages = database::RecordCount(box.database->messages);
    box.counts.locations = database::RecordCount(box.database->locations);
    return platform::Status::Ok();
}

}  // namespace boxchart
