// The menu's disk routes to a picture: a name ending in .PDF, .SVG or .PNG
// asks none of the printing questions, replaces the file instead of adding
// to it, cuts "DISK as pages" into the pages route's strips and makes one
// poster page a section of "DISK as long lines".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "boxchart/chart_run.h"
#include "chart_test_rig.h"
#include "platform/printer/paper.h"

namespace boxchart {
namespace {

std::string RunTool(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

std::string InfoField(const std::string& info, const std::string& name) {
    const std::regex pattern("(^|\n)" + name + ": *([^\n]*)");
    std::smatch m;
    return std::regex_search(info, m, pattern) ? m[2].str() : "";
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The root with 17 children, each with two of their own: 34 positions, at
// width 60 two sections of 32 and 2 positions.
class MenuPicture : public ::testing::Test {
protected:
    void SetUp() override {
        const int root = family.Person("Root Bront\x89", 'M', "1 Jan 1800");
        std::vector<int> children;
        for (int i = 1; i <= 17; ++i) {
            const int child = family.Person("Child " + std::to_string(i) + " Many", 'M');
            children.push_back(child);
            family.Marriage(child, family.Person("Wife " + std::to_string(i), 'F'),
                            {family.Person("Grandchild " + std::to_string(2 * i - 1), 'F'),
                             family.Person("Grandchild " + std::to_string(2 * i), 'M')});
        }
        family.Marriage(root, family.Person("Wife Many", 'F'), children);
        family.Write(dir);
    }

    // A chart run of person 1 at width 60 to `file` by `mode`; `more` are
    // the keys after the six chart questions. True when the run used every
    // key and returned.
    bool Run(OutputMode mode, const std::string& file, const std::string& more = "") {
        chart_test::ChartRig rig(dir);
        rig.box.OutputMode = mode;
        rig.box.OutputVerb = "  PRINT";
        rig.box.OutputFileName = file + std::string(21 - file.size(), ' ');
        rig.Open();
        const auto ending = rig.Run("{Enter}1{Enter}{Enter}60{Enter}{Enter}{Enter}{Enter}{Enter}" + more,
                                    [&] { ChartRun(rig.box); });
        shown = rig.screen.Text();
        return ending == chart_test::Ending::Returned && rig.keyboard.remaining() == 0;
    }

    TempDir dir;
    chart_test::Family family;
    std::string shown;
};

TEST_F(MenuPicture, DiskAsPagesGivesThePagesRoutesStripsAsSheets) {
    // The text route: the graphic question, (R)egular and (N)ormal size.
    ASSERT_TRUE(Run(OutputMode::DiskPages, "CHART.TXT", "{Enter}{Enter}{Enter}"));
    const std::size_t text_pages = Count(dir.Read("CHART.TXT"), "\f");
    // Strips of 60 columns: 32 of the first section's 1920, 2 of the
    // second's 120.
    EXPECT_EQ(text_pages, 34u);

    // The picture asks nothing after the chart's questions.
    ASSERT_TRUE(Run(OutputMode::DiskPages, "CHART.PDF"));
    const std::string info = RunTool("pdfinfo " + (dir / "CHART.PDF"));
    EXPECT_EQ(InfoField(info, "Pages"), std::to_string(text_pages)) << info;
    // The test PC sets no SW_PAPER: the system's paper, else Letter.
    const platform::PaperSize paper = platform::ChoosePaper("");
    double width = 0;
    double height = 0;
    ASSERT_EQ(std::sscanf(InfoField(info, "Page size").c_str(), "%lf x %lf", &width, &height), 2);
    EXPECT_NEAR(width, paper.width, 0.01);
    EXPECT_NEAR(height, paper.height, 0.01);
    EXPECT_EQ(InfoField(info, "Title"), "Descendants of Root Brontë (1), 15 Jun 1994");
    const std::string text = RunTool("pdftotext " + (dir / "CHART.PDF") + " -");
    for (const char* name : {"ROOT BRONTë", "CHILD 17 MANY", "GRANDCHILD 34", "Wife Many"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    ASSERT_TRUE(Run(OutputMode::DiskPages, "chart.svg"));
    const std::string svg = dir.Read("CHART.SVG");
    EXPECT_EQ(Count(svg, "<g class=\"page\""), text_pages);
    EXPECT_EQ(std::system(("xmllint --noout " + (dir / "CHART.SVG")).c_str()), 0);
}

TEST_F(MenuPicture, DiskAsLongLinesGivesAPosterPageASection) {
    ASSERT_TRUE(Run(OutputMode::DiskLines, "CHART.PDF"));
    const std::string info = RunTool("pdfinfo " + (dir / "CHART.PDF"));
    EXPECT_EQ(InfoField(info, "Pages"), "2") << info;
    // 1920 columns of a tenth of an inch and half-inch margins; 27 lines
    // (three generations of type 1) of a sixth, the margins and the title.
    EXPECT_EQ(InfoField(info, "Page size"), "13896 x 420.5 pts") << info;
}

TEST_F(MenuPicture, APictureReplacesTheFileWholeAndLeavesNoScratchFile) {
    dir.Write("CHART.SVG", "what the file held before\n");
    ASSERT_TRUE(Run(OutputMode::DiskPages, "CHART.SVG"));
    const std::string svg = dir.Read("CHART.SVG");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_EQ(svg.find("what the file held before"), std::string::npos);
    EXPECT_FALSE(dir.Exists("CHART.SVG.$$$"));
    // The text route still adds to its file.
    dir.Write("CHART.TXT", "before\r\n");
    ASSERT_TRUE(Run(OutputMode::DiskLines, "CHART.TXT", "{Enter}"));
    EXPECT_EQ(dir.Read("CHART.TXT").rfind("before\r\n", 0), 0u);
}

TEST_F(MenuPicture, AFileThatCannotBeWrittenIsReportedAndKeepsItsBytes) {
    // A directory under the picture's name: the run reports it and ends.
    dir.MakeDir("CHART.PNG");
    ASSERT_TRUE(Run(OutputMode::DiskPages, "CHART.PNG"));
    EXPECT_NE(shown.find("CHART.PNG"), std::string::npos) << shown;
    EXPECT_FALSE(dir.Exists("CHART.PNG.$$$"));
}

}  // namespace
}  // namespace boxchart
