/*
 * Opens the four record files of a database as one unit and closes them again. OpenDatabase runs
 * OpenInto on each in turn and stops at the first failure, whose detail OpenInto has prefixed with
 * the file's path. FileOfOpenError reads that prefix back, so the two must agree on the separator
 * ": ".
 */
#include "database/database_files.h"

namespace database {

namespace {

template <RecordLayout Record>
platform::Status OpenInto(platform::DosFileSystem& files, std::string_view data_path,
                          FileAccess access, RecordFile<Record>& into) {
    auto opened = OpenDatabaseFile<Record>(files, data_path, access);
    if (!opened) {
        platform::Error error = opened.error();
        error.detail = DatabaseFilePath<Record>(data_path) + ": " + error.detail;
        return error;
    }
    into = std::move(opened).value();
    return platform::Status::Ok();
}

}  // namespace

platform::Result<Database> OpenDatabase(platform::DosFileSystem& files, std::string_view data_path,
                                        FileAccess access) {
    Database database;
    if (auto status = OpenInto(files, data_path, access, database.persons); !status) {
        return status.error();
    }
    if (auto status = OpenInto(files, data_path, access, database.marriages); !status) {
        return status.error();
    }
    if (auto status = OpenInto(files, data_path, access, database.messages); !status) {
        return status.error();
    }
    if (auto status = OpenInto(files, data_path, access, database.locations); !status) {
        return status.error();
    }
    return database;
}

std::string FileOfOpenError(const platform::Error& error) {
    // A drive's colon does not end the name, as no blank follows it: "B:MARRFILE.DT4: reason"
    // gives "B:MARRFILE.DT4". A detail without the separator comes back whole.
    return error.detail.substr(0, error.detail.find(": "));
}

namespace {

template <RecordLayout Record>
void CloseFile(RecordFile<Record>& file, bool discard) {
    // Discarding has to come first, as closing writes the records still waiting.
    if (discard) {
        file.store().Discard();
    }
    (void)file.store().Close();
}

}  // namespace

void CloseDatabase(Database& database, bool discard) {
    CloseFile(database.persons, discard);
    CloseFile(database.marriages, discard);
    CloseFile(database.messages, discard);
    CloseFile(database.locations, discard);
}

}  // namespace database
