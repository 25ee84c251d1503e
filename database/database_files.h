// The four database files under one data path.
//
//   FAMLFILE.DT4  PersonRecord    230 bytes
//   MARRFILE.DT4  MarriageRecord   98 bytes
//   MESSFILE.DT4  MessageLine      91 bytes
//   LOCATEFL.DT4  LocationRecord   60 bytes
//
// The data path is a prefix placed directly in front of each file name:
// empty (the current directory), a drive such as "B:", or a drive and
// directory ending in "\" such as "C:\SW\". Each program normalises its own.
// The files stay open while a program works on the database.
#pragma once

#include <string>
#include <string_view>

#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_record.h"
#include "database/record_file.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace database {

struct Database {
    RecordFile<PersonRecord> persons;
    RecordFile<MarriageRecord> marriages;
    RecordFile<MessageLine> messages;
    RecordFile<LocationRecord> locations;
};

// `data_path` followed by the file of `Record`.
template <RecordLayout Record>
std::string DatabaseFilePath(std::string_view data_path) {
    std::string path(data_path);
    path += Record::kFileName;
    return path;
}

// Opens the file of `Record` under `data_path` with `access`, creating it
// empty when it does not exist (see RecordStore::Open for a file that is
// missing where nothing can be created).
template <RecordLayout Record>
platform::Result<RecordFile<Record>> OpenDatabaseFile(platform::DosFileSystem& files,
                                                      std::string_view data_path,
                                                      FileAccess access = FileAccess::ReadWrite) {
    return RecordFile<Record>::Open(files, DatabaseFilePath<Record>(data_path), access);
}

// Opens all four files in the order above. On a failure the error's detail
// begins with the DOS name of the file that could not be opened; the caller
// reports it in its own words. A file opened for reading only that is
// missing and cannot be created fails with Fault::NotFound.
platform::Result<Database> OpenDatabase(platform::DosFileSystem& files, std::string_view data_path,
                                        FileAccess access = FileAccess::ReadWrite);

// The DOS name of the file an OpenDatabase failure was opening: its detail
// up to the first ": ".
std::string FileOfOpenError(const platform::Error& error);

// Closes the four files; records still waiting in their buffers are written
// first, unless `discard` drops them (an import that is being undone).
void CloseDatabase(Database& database, bool discard = false);

}  // namespace database
