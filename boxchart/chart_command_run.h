// Running a chart given on the command line: the menu's chart code without
// its questions, on a PC whose screen is not shown and whose keyboard has
// no keys, so that the walk, the layout and the drawing are the menu's own.
//
// The database is read where --data says (drive C: is that directory), or
// under the data path of FOPTIONS.DT4 when the current drive holds one, or
// in the current directory. Nothing is created or changed there: the four
// database files must be there (and ALPHFILE.DT4 for a name), an options
// file that is not complete is refused instead of set up, the Alt-key file
// is not read, and a database with an import that did not finish is left
// for the menu programs to undo.
//
// The person is found as the menu finds it: a number is the record number,
// a name goes through the person search's key and match rules. A name that
// several persons match fails with a list of them (number, name, birth
// date) on standard error, one to a line after the line saying so.
//
// The output file is written whole through a scratch file and a rename: a
// picture (PDF, SVG or PNG, one poster page per section) or the long-lines
// text of the "DISK as long lines" route, with the IBM line characters, in
// UTF-8 with LF line ends.
//
// Exit status 0 done; 1 failed, with a line on standard error saying why.
// Nothing goes to standard output.
#pragma once

#include "boxchart/chart_command_line.h"
#include "platform/program.h"

namespace boxchart {

int RunChartCommand(const ChartCommand& command, platform::CommandContext& context);

}  // namespace boxchart
