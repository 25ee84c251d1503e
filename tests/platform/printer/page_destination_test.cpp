// The page destinations of the printer ports: which settings name them, and
// the names of the files they write.
#include "platform/printer/page_destination.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

// The refused rows fix the edges of the syntax: the prefix must match in lower case, something
// must follow it, and a bare "|" or a path that merely starts with "pdf" is no page destination.
TEST(PageDestination, WhichSettingsNameOne) {
    using Kind = PageDestination::Kind;
    const struct {
        const char* setting;
        bool pages;
        Kind kind;
        const char* target;
    } cases[] = {
        {"pdf:/tmp/chart.pdf", true, Kind::PdfFile, "/tmp/chart.pdf"},
        {"pdf:chart", true, Kind::PdfFile, "chart"},
        {"pdf|lp -d office", true, Kind::PdfCommand, "lp -d office"},
        {"png:out/page.png", true, Kind::PngFiles, "out/page.png"},
        {"pdf:", false, Kind::PdfFile, ""},
        {"png:", false, Kind::PdfFile, ""},
        {"PDF:chart.pdf", false, Kind::PdfFile, ""},  // a file of that name
        {"|lp -o raw", false, Kind::PdfFile, ""},
        {"/dev/usb/lp0", false, Kind::PdfFile, ""},
        {"pdfs/LPT1.PRN", false, Kind::PdfFile, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        const auto destination = ParsePageDestination(c.setting);
        ASSERT_EQ(destination.has_value(), c.pages);
        // The kind and target in refused rows are only fillers: they are not compared, and an
        // empty optional must not be dereferenced.
        if (c.pages) {
            EXPECT_EQ(destination->kind, c.kind);
            EXPECT_EQ(destination->target, c.target);
        }
    }
}

// Only the last dot of the last path component starts an extension, and a dot that opens the name
// does not, so ".hidden" gets its number at the end.
TEST(PageDestination, NumbersGoBeforeTheExtensionOfTheFileName) {
    const struct {
        const char* path;
        const char* second;  // with "-2"
    } cases[] = {
        {"chart.pdf", "chart-2.pdf"},
        {"/home/ann/charts/tree.PDF", "/home/ann/charts/tree-2.PDF"},
        {"chart", "chart-2"},
        {"old.dir/chart", "old.dir/chart-2"},  // a dot of the directory is no extension
        {"a/b.c.pdf", "a/b.c-2.pdf"},
        {".hidden", ".hidden-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithSuffixBeforeExtension(c.path, "-2"), c.second) << c.path;
    EXPECT_EQ(PngPageName("out/page.png", 1), "out/page-1.png");
    EXPECT_EQ(PngPageName("out/page.png", 12), "out/page-12.png");
    EXPECT_EQ(DestinationDirectory("out/page.png"), "out");
    EXPECT_EQ(DestinationDirectory("page.png"), ".");
    // A file directly under the root keeps "/", as an empty string would name no directory.
    EXPECT_EQ(DestinationDirectory("/page.png"), "/");
}

TEST(PageDestination, TheFirstFreeNameOfAPdf) {
    TempDir dir;
    const std::string path = dir / "chart.pdf";
    EXPECT_EQ(FirstFreePdfName(RealHostIo(), path), path);
    dir.Write("chart.pdf", "x");
    EXPECT_EQ(FirstFreePdfName(RealHostIo(), path), dir / "chart-2.pdf");
    dir.Write("chart-2.pdf", "x");
    // With chart-3.pdf free and chart-4.pdf taken, the answer must be the first gap, not one past
    // the highest number.
    dir.Write("chart-4.pdf", "x");
    EXPECT_EQ(FirstFreePdfName(RealHostIo(), path), dir / "chart-3.pdf");
}

}  // namespace
}  // namespace platform
