/*
 * Makes one chart for a script, from finding the database to replacing the output file, with the
 * menu's own chart code printing on a screen nobody sees. Run sets up the host side and the data
 * path, Chart opens the database and lays the chart out, FindPerson turns the typed text into a
 * record number, and Output draws the sections and writes them. Each step needs what the one
 * before left in the SwBox or in data_path_. A failure is reported through the context's Fail,
 * whose result travels back up as the exit status; the output file is written only after the last
 * section is done.
 */
#include "boxchart/chart_command_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "boxchart/box_drawing.h"
#include "boxchart/chart_records.h"
#include "boxchart/chart_run.h"
#include "boxchart/chart_state.h"
#include "boxchart/descendant_collection.h"
#include "boxchart/name_index.h"
#include "boxchart/print_long_lines.h"
#include "boxchart/search_key.h"
#include "boxchart/swbox.h"
#include "console/console.h"
#include "console/number_value.h"
#include "database/database_files.h"
#include "database/fixed_text.h"
#include "database/import_journal.h"
#include "database/packed_number.h"
#include "database/record_file.h"
#include "options/derived_settings.h"
#include "options/load_options.h"
#include "platform/command_pc.h"
#include "platform/cp437.h"
#include "platform/printer/paper.h"
#include "platform/replace_host_file.h"

namespace boxchart {
namespace {

// The long-lines text, gathered in memory as the disk route sends it.
class TextSink : public platform::ByteSink {
public:
    // Reports success each time, as the bytes only go to memory; nothing reaches the output file
    // from here.
    platform::Status Write(std::string_view bytes) override {
        text_.append(bytes);
        return platform::Status::Ok();
    }
    platform::Status Close() override { return platform::Status::Ok(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The disk route's line end, which the text file's LF takes the place of.
constexpr std::string_view kRouteLineEnd = "\r\n";

// Code page 437 lines ending in kRouteLineEnd as UTF-8 lines ending in LF.
std::string LinesToUtf8(std::string_view text) {
    std::string out;
    // The extra half is only a first guess at the room for characters that take several bytes in
    // UTF-8; the string grows past it when needed.
    out.reserve(text.size() + text.size() / 2);
    while (!text.empty()) {
        const std::size_t end = text.find(kRouteLineEnd);
        // Without a further line end, end is npos and substr takes the whole rest, which is then
        // the last line and gets no LF. "A\r\nB\r\n" becomes "A\nB\n": the text is used up after
        // B, so no empty line follows.
        const std::string_view line = text.substr(0, end);
        out += platform::Cp437ToUtf8(line);
        if (end == std::string_view::npos)
            break;
        out += '\n';
        text.remove_prefix(end + kRouteLineEnd.size());
    }
    return out;
}

std::string Shown(std::string_view cp437) {
    return platform::Cp437ToUtf8(database::TrimRight(cp437));
}

// One run of the command. It keeps references to the command and the context, so both must outlive
// it.
class ChartCommandRun {
public:
    ChartCommandRun(const ChartCommand& command, platform::CommandContext& context)
        : command_(command),
          context_(context),
          settings_(context.settings),
          clock_(context.today) {}

    int Run();

private:
    // Where the database is, as the messages name it.
    std::string Place() const {
        // The host directory comes first because data_path_ stays empty when --data is given.
        if (!command_.data_dir.empty())
            return command_.data_dir;
        return data_path_.empty() ? "the current directory" : data_path_;
    }
    int Chart(SwBox& box);
    // The person number PERSON names, or 0 when the run has failed.
    int FindPerson(SwBox& box, int& status);
    // Draws every section of the laid-out chart, then writes the picture or the text; returns the
    // exit status.
    int Output(SwBox& box, ChartState& chart, const database::PersonRecord& root);

    const ChartCommand& command_;
    platform::CommandContext& context_;
    // A copy, so that Run can point a drive at the --data directory without changing the context's
    // settings.
    platform::HostSettings settings_;
    platform::VirtualClock clock_;
    // File names are appended to it directly, with nothing put between. Empty with --data or
    // without an options file.
    std::string data_path_;  // the DOS prefix of the database files
};

int ChartCommandRun::Run() {
    if (!command_.data_dir.empty()) {
        struct stat info {};
        // A path that cannot be looked up and one that is not a directory get the same message.
        if (context_.io.Stat(command_.data_dir, &info) < 0 || !S_ISDIR(info.st_mode))
            return context_.Fail("the data directory " + command_.data_dir + " is not a directory");
        // Has to happen before the CommandPc below is built from settings_. The directory becomes
        // the root of a DOS drive, and the database files are then named without a prefix.
        settings_.drives[2] = command_.data_dir;
    }
    // Refused before any work: a directory or a device as the output.
    if (const platform::Status replaceable =
            platform::CheckReplaceableHostFile(context_.io, command_.output);
        !replaceable.ok()) {
        return context_.Fail("cannot write " + command_.output + ": " + replaceable.error().detail);
    }

    // The chart code prints its progress on the unseen screen.
    platform::CommandPc host(settings_, context_.io, clock_);
    platform::DosFileSystem& files = host.files();
    console::Console con(host.pc());
    SwBox box(host.pc(), con);

    // The data path of the options file, which is read and never made.
    if (command_.data_dir.empty() && files.Exists(options::kOptionsFileName)) {
        const auto loaded = options::LoadOptions(files, box.options);
        // Loading has two ways to fail: an error while reading, and a file that was read but is
        // not complete, which comes back as false.
        if (!loaded.ok())
            return context_.Fail("FOPTIONS.DT4 cannot be read: " + loaded.error().detail);
        if (!loaded.value()) {
            return context_.Fail(
                "FOPTIONS.DT4 is not a complete options file; give --data DIR, or let swbox's "
                "menu set it up");
        }
        data_path_ = options::DataPathFromPathF(box.options.PathF);
    }
    box.editor.data_path = data_path_;
    return Chart(box);
}

int ChartCommandRun::Chart(SwBox& box) {
    platform::DosFileSystem& files = box.pc.files();
    // Checked before anything is opened, so that no chart is made from a database that an import
    // has changed only in part.
    if (files.Exists(data_path_ + std::string(database::kImportJournalFileName))) {
        return context_.Fail("an import into " + Place() +
                             " did not finish or is running; swbox's or swgedcom's menu undoes it");
    }
    // Looking for each file first lets the message name the one that is missing.
    for (const std::string_view name :
         {database::PersonRecord::kFileName, database::MarriageRecord::kFileName,
          database::MessageLine::kFileName, database::LocationRecord::kFileName}) {
        if (!files.Exists(data_path_ + std::string(name)))
            return context_.Fail("no database in " + Place() + ": " + std::string(name) +
                                 " is missing");
    }
    auto opened = database::OpenDatabase(files, data_path_, database::FileAccess::ReadOnly);
    if (!opened.ok())
        return context_.Fail("cannot open the database in " + Place() + ": " +
                             opened.error().detail);
    // The box takes ownership here; db below refers into it and stays good as long as box.database
    // is not replaced.
    box.database = std::move(opened).value();
    const database::Database& db = *box.database;

    int status = 0;
    // Person 0 means the run has failed and the message is already out; status then holds what
    // Fail returned.
    const int person = FindPerson(box, status);
    if (person == 0)
        return status;
    const auto root = database::ReadRecord(db.persons, person);
    if (!root)
        return context_.Fail("cannot read person " + std::to_string(person) + " in " + Place());
    // Only the first marriage slot is looked at: a person without a marriage there is refused
    // before any layout work.
    if (!LinkedMarriage(db, root->MarriageLinks[0])) {
        return context_.Fail(Shown(database::View(root->Name)) + " (" + std::to_string(person) +
                             ") has no spouse or children to chart");
    }

    // The chart as the menu makes it once its questions are answered.
    const auto chart = std::make_unique<ChartState>();
    chart->person_count = database::RecordCount(db.persons);
    chart->RootPerson = person;
    chart->layout.Reset();
    // LinesToUtf8 splits at this same line end, so the two must agree.
    chart->output.line_end = std::string(kRouteLineEnd);
    // The root stands alone at level 1, with marriage slot 0 because no marriage in the chart
    // produced it.
    chart->children.Set(1, 1, ChildSlot{database::EncodePackedNumber(person), 0});
    // The root's children have to be at level 2 before the layout starts.
    FillWithChildren(db, *root, chart->children, 2);
    chart->settings = command_.settings;
    // Only a cancelled walk fails the run; after any other end, what was laid out is drawn.
    if (LayOutChart(box.con, db, *chart) == CollectionEnd::Cancelled)
        return context_.Fail("the chart was cancelled");
    return Output(box, *chart, *root);
}

int ChartCommandRun::FindPerson(SwBox& box, int& status) {
    const database::Database& db = *box.database;
    const int count = database::RecordCount(db.persons);
    const std::string& typed = command_.person;
    const std::string shown = platform::Cp437ToUtf8(typed);
    // A text such as "12 Smith" reads as 12 and skips the search. Any number other than 0 is taken
    // as a record number, so one out of range fails below and is not tried as a name.
    long number = console::RoundedNumberValue(typed);
    if (number == 0) {
        // A name: the search's key against every entry of the name index.
        const std::string index_name = data_path_ + std::string(kNameIndexFileName);
        if (!box.pc.files().Exists(index_name)) {
            status = context_.Fail("no name index in " + Place() + " to search: " +
                                   std::string(kNameIndexFileName) + " is missing");
            return 0;
        }
        auto index_file = database::RecordStore::Open(box.pc.files(), index_name, kNameKeyLength,
                                                      database::FileAccess::ReadOnly);
        // A file that does not open and one that does not read both end up as no keys; only the
        // first has an error text to add to the message.
        std::optional<std::string> keys = index_file.ok() ? index_file->ReadAll() : std::nullopt;
        if (!keys) {
            status = context_.Fail(std::string(kNameIndexFileName) + " in " + Place() +
                                   " cannot be read" +
                                   (index_file.ok() ? "" : ": " + index_file.error().detail));
            return 0;
        }
        box.name_index.AddAll(std::move(*keys));
        const std::string key = SearchKey(typed);
        std::vector<int> matches;
        // Entries count from 1, and the place of an entry in the index is the person's record
        // number, so n itself is the match.
        for (int n = 1; n <= box.name_index.count(); ++n) {
            if (KeyMatches(key, box.name_index.Entry(n)))
                matches.push_back(n);
        }
        if (matches.empty()) {
            status = context_.Fail("no one in the name index of " + Place() + " matches '" + shown +
                                   "'");
            return 0;
        }
        // Several matches are a failure, not a choice: the list goes out through progress_line and
        // 0 is returned, with status already set by Fail.
        if (matches.size() > 1) {
            status = context_.Fail("'" + shown + "' matches " + std::to_string(matches.size()) +
                                   " persons; give the number of one of them:");
            // Number, name and birth date, the names in one column, each
            // line as it stands.
            std::vector<database::PersonRecord> persons;
            std::size_t widest = 0;
            for (const int n : matches) {
                // A person that cannot be read is listed from a blank record, so persons keeps
                // step with matches and the number still shows.
                persons.push_back(
                    database::ReadRecord(db.persons, n).value_or(database::BlankPersonRecord(n)));
                // Measured in code page 437, one byte to a character; the UTF-8 form would count
                // accented letters more than once and push the dates out of line.
                widest = std::max(widest,
                                  database::TrimRight(database::View(persons.back().Name)).size());
            }
            for (std::size_t i = 0; i < matches.size(); ++i) {
                const std::string name(database::TrimRight(database::View(persons[i].Name)));
                std::string line = std::to_string(matches[i]);
                // Numbers are set right in 6 columns: "123" gets 3 blanks in front, and one of 6
                // digits or more gets none.
                line.insert(0, line.size() < 6 ? 6 - line.size() : 0, ' ');
                line += "  " + platform::Cp437ToUtf8(name);
                const std::string born = Shown(database::View(persons[i].EventDate(1)));
                // With a widest name of 18, a name of 12 is followed by 18 - 12 + 2 = 8 blanks.
                // The difference cannot go below 0, as widest is the maximum over these same
                // names.
                if (!born.empty())
                    line += std::string(widest - name.size() + 2, ' ') + born;
                context_.progress_line(line);
            }
            return 0;
        }
        number = matches.front();
    }
    // Applies to a searched number as well, since the index is a file of its own and may have more
    // entries than there are persons.
    if (number < 1 || number > count) {
        status = context_.Fail("there is no person " + std::to_string(number) + " in " + Place() +
                               (count > 0 ? ", which holds persons 1 to " + std::to_string(count)
                                          : ", which holds no persons"));
        return 0;
    }
    return static_cast<int>(number);
}

int ChartCommandRun::Output(SwBox& box, ChartState& chart, const database::PersonRecord& root) {
    const database::Database& db = *box.database;
    // The long lines print without the print prompt, with the IBM line
    // characters.
    chart.output.print_route = PrintRoute::Regular;
    chart.output.graphic_answer = "Y";
    chart.output.strip_width = chart.settings.normal_width;
    // Declared before the channel, which keeps a pointer to it, so that it is destroyed after the
    // channel.
    TextSink sink;
    PrintChannel channel(&sink, chart.output.line_end);
    ChartPictureRequest request;
    if (command_.picture) {
        request.format = *command_.picture;
        request.layout = PictureLayout::Poster;
        request.strip_width = chart.settings.normal_width;
        request.root_name = std::string(database::View(root.Name));
        request.root_number = chart.RootPerson;
        request.date = context_.today;
        request.paper = platform::ChoosePaper(settings_.paper);
    }
    // Each section is drawn and handed on, to the picture request or to the text channel, before
    // the next one is drawn.
    for (int index = 0; index < static_cast<int>(chart.sections.size()); ++index) {
        DrawSection(box.con, db, chart, index);
        if (command_.picture) {
            request.sections.push_back(PictureSection{
                chart.page,
                chart.sections[static_cast<std::size_t>(index)].Width(chart.settings.BoxWidth)});
        } else if (PrintLongLines(box, chart, channel) != PrintEnd::Done) {
            // A channel without an error means that the printing was cancelled; otherwise its own
            // error text is given. Returning here leaves the output file as it was.
            return context_.Fail(
                "the chart could not be written out: " +
                (channel.ok() ? std::string("cancelled") : channel.status().error().detail));
        }
    }
    // The only place that writes the file, reached once every section has been gathered, so a run
    // that fails earlier does not replace an existing chart.
    const platform::Status written =
        command_.picture
            ? WriteChartPicture(request, context_.io, command_.output)
            : platform::ReplaceHostFile(context_.io, command_.output, LinesToUtf8(sink.text()));
    if (!written.ok())
        return context_.Fail("cannot write " + command_.output + ": " + written.error().detail);
    return 0;
}

}  // namespace

int RunChartCommand(const ChartCommand& command, platform::CommandContext& context) {
    // The run object lasts until Run has returned, so its references to command and context hold
    // throughout.
    return ChartCommandRun(command, context).Run();
}

}  // namespace boxchart
