// The chart program on a database it may not write: a read-only disk or
// directory, a backup copy. The load and a whole chart run open no database
// file for writing; a file missing where it cannot be created is named; the
// Alt-key macros of such a disk load, and one defined there is said to be
// unsaved.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "boxchart/fixtures.h"
#include "boxchart/start_up.h"
#include "chart_test_rig.h"
#include "console/alt_key_macros.h"
#include "options/scripted_host_pc.h"
#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace boxchart {
namespace {

using boxchart_test::OptionsWithPath;

// The chart program from its start until it stops or the keys run out.
struct Session {
    Session(const TempDir& dir, std::string_view keys, platform::HostIo& io)
        : box(std::make_unique<ScriptedHostPc>(dir.path(), io, keys)) {
        try {
            RunSwBox(box->pc);
        } catch (const platform::ProgramEnded&) {
            ended = true;
        } catch (const platform::InputEnded&) {
        }
    }
    std::unique_ptr<ScriptedHostPc> box;
    bool ended = false;
};

std::string Row(const std::string& screen, int row) {
    return chart_test::PhotoRow(screen, row);
}

bool AnyShows(const std::vector<std::string>& screens, const std::string& text) {
    for (const std::string& screen : screens) {
        if (screen.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// John Smith (1) and Mary Jones (2) with their son Paul (3); the options
// send charts to the screen.
void WriteFamily(const TempDir& dir) {
    chart_test::Family family;
    family.Person("John Smith", 'M', "1 Jan 1900");
    family.Person("Mary Jones", 'F');
    family.Person("Paul Smith", 'M');
    family.Marriage(1, 2, {3});
    family.Write(dir, {"SMITHJOHN ", "JONESMARY ", "SMITHPAUL "});
    dir.Write("FOPTIONS.DT4", OptionsWithPath("", /*outpt=*/2));
    std::string macros;
    for (int k = 1; k <= console::kAltKeyMacroCount; ++k)
        macros += console::AltKeyRecord(k == 16 ? "S<" : "<");  // Alt-S types S
    dir.Write("ALTKEYS.DT4", macros);
}

const char* const kDatabaseFiles[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4",
                                      "LOCATEFL.DT4", "ALPHFILE.DT4", "ALTKEYS.DT4"};

// Start, B for a chart of person 1 with the offered answers, Esc out of the
// viewer, then Alt-S at the menu, which types S, and Enter: the macro from
// the file stops the program.
constexpr const char* kChartThenStop =
    "{Enter}B{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Alt-S}{Enter}";

TEST(ReadOnlyDatabase, TheLoadAndAChartRunOpenNoDatabaseFileForWriting) {
    for (const bool read_only : {false, true}) {
        SCOPED_TRACE(read_only ? "a read-only disk" : "a writable disk");
        TempDir dir;
        WriteFamily(dir);
        std::vector<std::string> before;
        for (const char* name : kDatabaseFiles)
            before.push_back(dir.Read(name));
        FaultyHostIo io;
        if (read_only)
            io.RefuseWrites();
        const Session run(dir, kChartThenStop, io);
        EXPECT_TRUE(run.ended) << run.box->screen.Text();
        EXPECT_EQ(run.box->keyboard.remaining(), 0u);
        // The chart was on the screen: the root's box with its name in
        // capitals, and the viewer's help line.
        EXPECT_TRUE(AnyShows(run.box->keyboard.Screens(), "JOHN SMITH"));
        EXPECT_TRUE(AnyShows(run.box->keyboard.Screens(), "Use ARROW keys to move."));
        EXPECT_FALSE(AnyShows(run.box->clock.Screens(), "cannot")) << "no file was refused";
        EXPECT_EQ(io.OpenedForWriting(".DT4"), std::vector<std::string>{});
        std::size_t reads = 0;
        for (const FaultyHostIo::OpenCall& call : io.open_calls())
            reads += call.path.find("FAMLFILE.DT4") != std::string::npos;
        EXPECT_GE(reads, 1u) << "the person file was read";
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(dir.Read(kDatabaseFiles[i]), before[i]) << kDatabaseFiles[i];
    }
}

TEST(ReadOnlyDatabase, AFileMissingWhereItCannotBeCreatedIsNamedAndTheProgramStops) {
    for (const char* missing :
         {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"}) {
        SCOPED_TRACE(missing);
        TempDir dir;
        WriteFamily(dir);
        ASSERT_EQ(std::remove((dir / missing).c_str()), 0);
        FaultyHostIo io;
        io.RefuseWrites();
        const Session run(dir, "{Enter}{Enter}", io);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.box->keyboard.remaining(), 0u);
        const std::string& asked = run.box->keyboard.photos.at(1).text;
        EXPECT_EQ(
            Row(asked, 23),
            std::string(missing) + " is missing and cannot be created on a write-protected disk.");
        EXPECT_EQ(Row(asked, 24), "Push enter to stop");
        EXPECT_FALSE(dir.Exists(missing));
    }
}

TEST(ReadOnlyDatabase, AMacroDefinedOnAReadOnlyDiskIsSaidToBeUnsavedAndStillTypes) {
    TempDir dir;
    WriteFamily(dir);
    const std::string macros = dir.Read("ALTKEYS.DT4");
    FaultyHostIo io;
    io.RefuseWrites();
    // At the menu: "S" typed, Alt-F10 and Alt-Q make Alt-Q the macro "S<";
    // then Alt-Q over the field types S and Enter stops the program.
    const Session run(dir, "{Enter}S{Home}{Alt-F10}{Alt-Q}{Home}{Del}{Alt-Q}{Enter}", io);
    EXPECT_TRUE(run.ended) << run.box->screen.Text();
    EXPECT_EQ(run.box->display.beeps(), 1);
    const std::vector<std::string>& paused = run.box->clock.Screens();
    ASSERT_FALSE(paused.empty());
    const std::string& note = paused.back();
    EXPECT_EQ(Row(note, 25),
              "The macro cannot be saved in ALTKEYS.DT4; it works until the program ends.");
    // The bottom row is back as it was before the note.
    const std::vector<std::string>& keyed = run.box->keyboard.Screens();
    EXPECT_EQ(Row(keyed.at(5), 25), Row(keyed.at(2), 25));
    EXPECT_EQ(dir.Read("ALTKEYS.DT4"), macros);
    EXPECT_EQ(io.OpenedForWriting(".DT4").size(), 1u) << "only the macro's own write was tried";
}

}  // namespace
}  // namespace boxchart
