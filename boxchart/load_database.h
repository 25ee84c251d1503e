// Loading the database: the four files opened under the data path, the name
// index read into memory, the Alt-key macros loaded, every file counted, and
// a warning when the index does not cover the person file.
#pragma once

#include "boxchart/swbox.h"
#include "platform/result.h"

namespace boxchart {

// Any files of an earlier load are closed first. An error when a database
// file or the name index cannot be opened; the files are only read, never
// opened for writing. A file that is missing where it cannot be created (a
// read-only disk or directory) fails with Fault::NotFound and the file's DOS
// name as the error's detail. The index is held whatever its size.
platform::Status LoadDatabase(SwBox& box);

}  // namespace boxchart
