// Writes the GEDCOM 5.5.1 export of the database in a host directory, for
// the scripts that give it to other genealogy programs.
//
//   sw_export_modern DIR NAME   the database in DIR to the file NAME in DIR
//
// Status 0 written, 1 failed (a line on stderr says why), 2 bad usage.
#include <iostream>
#include <string>

#include "apps/version.h"
#include "database/database_files.h"
#include "gedcom/export_modern.h"
#include "platform/dos_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sw_export_modern DIR NAME\n";
        return 2;
    }
    platform::DosFileSystem files(platform::HostSettings::Defaults(argv[1]),
                                  platform::RealHostIo());
    auto db = database::OpenDatabase(files, "", database::FileAccess::ReadOnly);
    if (!db) {
        std::cerr << "cannot open the database: " << db.error().detail << "\n";
        return 1;
    }
    auto out = files.CreateReplacement(argv[2]);
    if (!out) {
        std::cerr << "cannot create " << argv[2] << ": " << out.error().detail << "\n";
        return 1;
    }
    gedcom::ModernExportOptions options;
    options.program_version = SW_VERSION;
    options.file_name = argv[2];
    const auto written = gedcom::ExportModernGedcom(db.value(), files, out.value(), options);
    if (!written) {
        out->Abandon();
        std::cerr << "cannot write " << argv[2] << ": " << written.error().detail << "\n";
        return 1;
    }
    if (const platform::Status committed = out->Commit(); !committed) {
        std::cerr << "cannot write " << argv[2] << ": " << committed.error().detail << "\n";
        return 1;
    }
    for (const std::string& name : written->missing_text_files) {
        std::cerr << "text file not found: " << name << "\n";
    }
    return 0;
}
