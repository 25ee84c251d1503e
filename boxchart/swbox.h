// The chart program's run state, owned by the start-up and handed by
// reference to every part of the program.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "boxchart/name_index.h"
#include "boxchart/output_device.h"
#include "boxchart/output_mode.h"
#include "console/console.h"
#include "console/edit_field.h"
#include "database/database_files.h"
#include "options/options_file.h"
#include "platform/devices.h"
#include "platform/pc.h"

namespace boxchart {

// The record counts of the loaded database.
struct DatabaseCounts {
    int index = 0;      // entries of ALPHFILE.DT4
    int persons = 0;    // FAMLFILE.DT4, "names in file"
    int marriages = 0;  // MARRFILE.DT4
    int messages = 0;   // MESSFILE.DT4, "message lines"
    int locations = 0;  // LOCATEFL.DT4
};

struct SwBox {
    SwBox(platform::Pc& pc, console::Console& con) : pc(pc), con(con), output(pc, con) {}

    platform::Pc& pc;
    console::Console& con;

    bool MonochromeDisplay = false;
    // The form, background and data colours, the cursor shapes, the Alt-key
    // macros and the data path: everything the field editor reads.
    console::EditorState editor;
    options::OptionsFile options;
    std::string PrinterLineEnd = "\r\n";

    // The menu's hand-over to the chart run: the device, the disk file's
    // name and the verb of the person prompt, set with the device's texts.
    OutputChoice OutputMode;
    std::string OutputFileName;  // 21 characters
    std::string OutputVerb = "  PRINT";
    char ChartRequest = ' ';  // "B" just before a chart run

    // Open from one LoadDatabase to the next.
    std::optional<database::Database> database;
    NameIndex name_index;
    DatabaseCounts counts;

    // Where the last chart run sent its output; closed by the menu when it
    // is drawn.
    OutputDevice output;

    const std::string& DataPath() const { return editor.data_path; }
};

}  // namespace boxchart
