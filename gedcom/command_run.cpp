/*
 * Carries out one export or import straight from a parsed command, on a PC object whose screen is
 * read only for messages. Run maps the data directory and the GEDCOM file's directory to drives,
 * builds the PC and calls Convert, which undoes an unfinished import before it calls Export or
 * Import. Conversion code shared with the menu ends through a ProgramEnded exception, so Convert
 * works out the exit status from that exception, the writer's status and the run's flags.
 * ShownLines collects rows as they scroll away, and the rows still on the screen are added when a
 * failure has to be explained.
 */
#include "gedcom/command_run.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "database/database_files.h"
#include "database/fixed_text.h"
#include "gedcom/converter.h"
#include "gedcom/export_gedcom.h"
#include "gedcom/export_modern.h"
#include "gedcom/import_gedcom.h"
#include "gedcom/import_report.h"
#include "gedcom/run_setup.h"
#include "gedcom/unfinished_import.h"
#include "platform/command_pc.h"
#include "platform/descriptor_writer.h"

namespace gedcom {
namespace {

// The host path of FILE split into its directory and its name.
struct HostName {
    std::string directory;
    std::string name;
};

// Splits at the last slash: "ged/smith.ged" gives "ged" and "smith.ged". A path without a slash
// belongs to ".", and a path that ends in a slash gives an empty name, which Run refuses.
HostName SplitHostPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    // The root must stay "/", because an empty directory in the settings marks a drive letter as
    // free.
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// What the conversion has shown on its screen, line by line.
class ShownLines {
public:
    // Trailing blanks go, so that a blank screen row becomes an empty string, which Reason and
    // Sentence test for.
    void Add(const std::string& line) { lines_.emplace_back(database::TrimRight(line)); }
    void AddScreen(const platform::Screen& screen) {
        for (int row = 1; row <= platform::kRows; ++row)
            Add(screen.RowText(row));
    }
    // The line that says why the conversion stopped: the first that tells of
    // an error, else the last before the words on the undone import.
    std::string Reason() const {
        // The phrases are matched anywhere in a line and with their capitals as written, which is
        // why "Error" and "ERROR" both stand here.
        static const std::string_view kFailures[] = {"Error",
                                                     "ERROR",
                                                     "The import cannot",
                                                     "An earlier import",
                                                     "Another program",
                                                     "This program can only",
                                                     "The GEDCOM file is",
                                                     "was empty"};
        // Lines form the outer loop, so the earliest line that holds one of the phrases wins,
        // whatever the phrase's place in the list.
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            for (std::string_view failure : kFailures) {
                if (lines_[i].find(failure) != std::string::npos)
                    return Sentence(i);
            }
        }
        // Without a match the last line with text is the answer. The search from position 0 tests
        // only the start of a line, and stopping there keeps the words on the undone import from
        // hiding the real cause.
        std::string last;
        for (const std::string& line : lines_) {
            if (line.rfind("The import did not finish", 0) == 0)
                break;
            if (!line.empty())
                last = line;
        }
        return last.empty() ? "the conversion stopped" : last;
    }

private:
    // Line `i` and the lines that carry on its sentence, up to a line that
    // ends it or an empty one.
    std::string Sentence(std::size_t i) const {
        std::string text = lines_[i];
        // At most three lines are joined to line i. "Error trying to write file: A.GED" has no
        // closing stop, so "The GEDCOM file is not complete." is added after a blank, and its full
        // stop ends the loop.
        for (std::size_t next = i + 1; next < lines_.size() && next <= i + 3; ++next) {
            // An empty text counts as ended, which also keeps back() from being called on an empty
            // string.
            const char last = text.empty() ? '.' : text.back();
            if (last == '.' || last == ':' || lines_[next].empty())
                break;
            text += " " + lines_[next];
        }
        return text;
    }

    std::vector<std::string> lines_;
};

// Holds what Run and its steps share. The command, the context and the version are references and
// must outlive the object; the settings are a copy, so the drives mapped for this run are not
// written into the caller's context.
class CommandRun {
public:
    CommandRun(const ConversionCommand& command, platform::CommandContext& context,
               const std::string& version)
        : command_(command),
          context_(context),
          version_(version),
          settings_(context.settings),
          clock_(context.today) {}

    int Run();

private:
    // The drive of the GEDCOM file's directory: the last letter that has no
    // directory of its own.
    std::optional<char> FreeDrive() const {
        // Letters are tried from Z down to D, with A as index 0, so Z is index 25 and D is index
        // 3. C is left out because it belongs to the data directory.
        for (char letter = 'Z'; letter > 'C'; --letter) {
            if (settings_.drives[static_cast<std::size_t>(letter - 'A')].empty())
                return letter;
        }
        return std::nullopt;
    }
    int Convert(const platform::Screen& screen, console::Console& console, ShownLines& shown);
    int Export(Converter& converter);
    int Import(Converter& converter);

    const ConversionCommand& command_;
    platform::CommandContext& context_;
    const std::string& version_;
    platform::HostSettings settings_;
    platform::VirtualClock clock_;
    std::string dos_name_;  // the GEDCOM file by its DOS name
    HostName host_name_;
};

// Checks the paths and fills in the drives before the PC is built, because the PC is constructed
// from these settings. Each refusal returns before any conversion code has run.
int CommandRun::Run() {
    // Only an export takes "-" as the output descriptor; for an import it is an ordinary file name
    // in the current directory.
    const bool to_output =
        command_.direction == ConversionDirection::Export && command_.file == "-";
    // Index 2 is the letter C, counted from A as 0.
    settings_.drives[2] = command_.data_dir;
    struct stat data_info {};
    if (context_.io.Stat(command_.data_dir, &data_info) < 0 || !S_ISDIR(data_info.st_mode)) {
        return context_.Fail("the data directory " + command_.data_dir + " is not a directory");
    }
    if (!to_output) {
        host_name_ = SplitHostPath(command_.file);
        // A backslash would act as a directory separator once the name is part of a DOS path, and
        // "." and ".." name directories, not files.
        if (host_name_.name.empty() || host_name_.name.find('\\') != std::string::npos ||
            host_name_.name == "." || host_name_.name == "..") {
            return context_.Fail("cannot use " + command_.file + " as a GEDCOM file name");
        }
        const std::optional<char> drive = FreeDrive();
        if (!drive)
            return context_.Fail("no drive letter is free for the GEDCOM file's directory");
        settings_.drives[static_cast<std::size_t>(*drive - 'A')] = host_name_.directory;
        // With Z free, "ged/smith.ged" maps Z to "ged" and gives the DOS name "Z:\smith.ged".
        dos_name_ = std::string(1, *drive) + ":\\" + host_name_.name;
    }

    // The screen is kept only to tell the user why a conversion failed.
    platform::CommandPc host(settings_, context_.io, clock_);
    platform::Screen& screen = host.screen();
    ShownLines shown;
    // Each row that scrolls away is kept for Reason and, on a terminal, passed on at once as
    // progress. The rows that never scroll are passed on after Convert returns, which keeps the
    // progress in order. The listener refers to `shown`, so that object must exist for as long as
    // the screen can scroll.
    screen.SetScrollListener([this, &shown](const platform::Cell* row) {
        std::string line = platform::CellsToText(row, platform::kCols);
        if (context_.errors_on_terminal)
            context_.progress_line(database::TrimRight(line));
        shown.Add(line);
    });
    console::Console console(host.pc());
    const int status = Convert(screen, console, shown);
    if (context_.errors_on_terminal) {
        // The rest of the progress: what stays on the screen at the end.
        const int last = screen.LastTextRow();
        for (int row = 1; row <= last; ++row) {
            context_.progress_line(database::TrimRight(screen.RowText(row)));
        }
    }
    return status;
}

// Turns each way a conversion can end into an exit status. A plain return carries the status of
// Export or Import, ProgramEnded is judged after the handlers, InputEnded means that a question
// was asked, and another standard exception is reported by its own text.
int CommandRun::Convert(const platform::Screen& screen, console::Console& console,
                        ShownLines& shown) {
    Converter converter(console);
    ConversionRun& run = converter.run;
    run.Direction = command_.direction;
    bool ended = false;
    int end_status = 0;
    int status = 0;
    try {
        // This comes first, so that neither direction works on the remains of a broken-off import.
        // It stands inside the try block so that an exception from it is reported like one from
        // the conversion.
        UndoUnfinishedImport(converter);
        status = command_.direction == ConversionDirection::Export ? Export(converter)
                                                                   : Import(converter);
    } catch (const platform::ProgramEnded& end) {
        ended = true;
        end_status = end.status();
    } catch (const platform::InputEnded&) {
        // Rows that have not scrolled are not in `shown` yet, so they are added before Reason
        // searches it.
        shown.AddScreen(screen);
        return context_.Fail(
            "the conversion asked a question, which the command line cannot answer: " +
            shown.Reason());
    } catch (const std::exception& failure) {
        // The import has undone itself on the way out.
        return context_.Fail(std::string("stopped: ") + failure.what());
    }
    if (!ended)
        return status;
    // End status 0 alone does not prove success. ExportGedcom ends the program with the same call
    // after a write error as after a complete file, so the writer's status tells the two apart; an
    // import must also have set ImportKept.
    const bool done = command_.direction == ConversionDirection::Export
                          ? end_status == 0 && converter.gedcom_out.status().ok()
                          : end_status == 0 && run.ImportKept;
    if (done) {
        // The import goes on when its report cannot be written; the command
        // line says so on standard error.
        if (!run.ReportProblem.empty())
            context_.error_line(run.ReportProblem);
        return 0;
    }
    shown.AddScreen(screen);
    return context_.Fail(std::string(command_.direction == ConversionDirection::Export
                                         ? "the export failed: "
                                         : "the import failed, the database is as it was: ") +
                         shown.Reason());
}

// Writes the database in one of two ways. ExportGedcom commits its own file and leaves by
// ProgramEnded, so that branch does not reach the code after it; ExportModernGedcom returns, and
// the commit is made here.
int CommandRun::Export(Converter& converter) {
    auto db = database::OpenDatabase(converter.files(), "", database::FileAccess::ReadOnly);
    if (!db) {
        return context_.Fail("cannot open the database in " + command_.data_dir + ": " +
                             db.error().detail);
    }
    converter.database = std::move(db).value();
    const bool to_output = command_.file == "-";
    // A new file gets the name as given, not the capitals of a DOS name.
    bool made_here = false;
    if (!to_output && !converter.files().Exists(dos_name_)) {
        // O_EXCL makes the call fail when the name already exists, so made_here is true only for a
        // file that this run created. The descriptor is closed at once because only the directory
        // entry is wanted; the text goes through the writer.
        const int fd = context_.io.Open(command_.file, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0)
            return context_.Fail("cannot create " + command_.file);
        context_.io.Close(fd);
        made_here = true;
    }
    // Removes the file made above when the export fails. A file that was there before is never
    // deleted, since made_here is then false.
    const auto remove_new = [&] {
        if (made_here)
            (void)context_.io.Unlink(command_.file);
    };
    auto out = to_output ? platform::WriterOnDescriptor(context_.io, context_.output_fd)
                         : converter.files().CreateReplacement(dos_name_);
    if (!out) {
        remove_new();
        return context_.Fail("cannot write " + command_.file + ": " + out.error().detail);
    }
    const std::string shown_name = to_output ? "" : host_name_.name;
    if (command_.format == ExportFormat::Paf) {
        // ExportGedcom loops up to NextPerson - 1 and NextMarriage - 1. With the default of 1 in
        // both it would write no records, so the numbers must be set from the open database first.
        SetNextNumbers(converter.run, converter.database);
        converter.run.GedcomFileName = shown_name;
        converter.gedcom_out = std::move(out).value();
        try {
            ExportGedcom(converter);
        } catch (const platform::ProgramEnded&) {
            // ProgramEnded arrives after success and after a write error alike, so the new file
            // goes only when the writer holds a failure. The exception is passed on for Convert to
            // judge.
            if (!converter.gedcom_out.status().ok())
                remove_new();
            throw;
        }
    }
    ModernExportOptions options;
    options.program_version = version_;
    options.file_name = shown_name;
    options.today = context_.today;
    const auto written =
        ExportModernGedcom(converter.database, converter.files(), out.value(), options);
    if (!written) {
        out->Abandon();
        remove_new();
        return context_.Fail("cannot write " + command_.file + ": " + written.error().detail);
    }
    // The commit can still fail after all the text was accepted, so success is reported only after
    // it.
    if (const platform::Status committed = out->Commit(); !committed) {
        remove_new();
        return context_.Fail("cannot write " + command_.file + ": " + committed.error().detail);
    }
    // A missing text file does not fail the export; it is only named, and only on a terminal.
    for (const std::string& name : written->missing_text_files) {
        if (context_.errors_on_terminal)
            context_.progress_line("text file not found: " + name);
    }
    return 0;
}

// Checks the GEDCOM file, opens it and the database, fills the run's settings from the command and
// hands over to ImportGedcom.
int CommandRun::Import(Converter& converter) {
    ConversionRun& run = converter.run;
    struct stat info {};
    if (context_.io.Stat(command_.file, &info) < 0) {
        return context_.Fail("cannot open " + command_.file);
    }
    // A pipe could not be read a second time from its start.
    if (!S_ISREG(info.st_mode)) {
        return context_.Fail(command_.file +
                             " is not a regular file; the import reads its file twice");
    }
    if (static_cast<std::uint64_t>(info.st_size) < kShortestImportFile) {
        return context_.Fail(command_.file + " is empty");
    }
    // The GEDCOM file is opened before the database, so a file that cannot be opened stops the run
    // before the database is opened for writing.
    auto in = converter.files().OpenText(dos_name_);
    if (!in)
        return context_.Fail("cannot open " + command_.file + ": " + in.error().detail);
    auto db = database::OpenDatabase(converter.files(), "", database::FileAccess::ReadWrite);
    if (!db) {
        return context_.Fail("cannot open the database in " + command_.data_dir + ": " +
                             db.error().detail);
    }
    converter.database = std::move(db).value();
    converter.gedcom_in = std::move(in).value();
    run.GedcomFileName = dos_name_;
    run.MessageFileDir = command_.notes_dir;
    run.Dialect = command_.dialect;
    // The date format counts only for the 2.0 dialect; otherwise 0 is stored whatever the command
    // holds.
    run.DateFormat = command_.dialect == GedcomDialect::Paf20 ? command_.date_format : 0;
    run.TitlePlacement = command_.title_placement;
    // The report goes where --report says, else beside the GEDCOM file
    // under the GEDCOM file's base name as given.
    if (!command_.report_file.empty()) {
        run.ReportFile = command_.report_file;
    } else if (const std::string name = ReportFileName(host_name_.name); !name.empty()) {
        // "smith.ged" without a slash gets a report name without a directory, while
        // "ged/smith.ged" gets "ged/" before it. When ReportFileName returns nothing, ReportFile
        // stays empty.
        run.ReportFile = command_.file.find('/') == std::string::npos
                             ? name
                             : host_name_.directory + "/" + name;
    }
    // Takes its numbers from converter.database, so the opened database must have been moved in
    // before this call.
    SetNextNumbers(run, converter.database);
    ImportGedcom(converter);
    // The import ends the program on every way through.
    return context_.Fail("the import ended without finishing");
}

}  // namespace

int RunConversionCommand(const ConversionCommand& command, platform::CommandContext& context,
                         const std::string& version) {
    // The temporary CommandRun keeps references to the arguments, which is sound because it ends
    // with this statement.
    return CommandRun(command, context, version).Run();
}

}  // namespace gedcom
