// Packing a screen into the stored image form: what is packed unpacks to the
// same cells, whatever runs and bytes it holds.
#include "options/screen_image_packing.h"

#include <gtest/gtest.h>

#include "console/screen_image.h"

namespace options {
namespace {

platform::Page Unpacked(const std::string& stored) {
    auto decoded = console::DecodeScreenImage(console::ScreenImage{stored});
    EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.error().detail);
    platform::Page page{};
    if (decoded.ok()) {
        EXPECT_EQ(decoded->row, 1);
        EXPECT_EQ(decoded->col, 1);
        EXPECT_EQ(decoded->width, 80);
        EXPECT_EQ(decoded->height, 25);
        for (std::size_t i = 0; i < page.size() && i < decoded->cells.size(); ++i)
            page[i] = decoded->cells[i];
    }
    return page;
}

TEST(PackScreenImage, UnpacksToTheSameCells) {
    platform::Page blank = BlankImagePage(0x07);

    platform::Page mixed = BlankImagePage(0x07);
    PlaceImageText(mixed, {1, 1, "abc", 0x07});                  // shorter than a run
    PlaceImageText(mixed, {2, 1, "aaaa", 0x1E});                 // the shortest run
    PlaceImageText(mixed, {3, 5, "\xFF\xFF\xFF x \xFF", 0xFF});  // the escape byte itself
    PlaceImageText(mixed, {25, 78, "\xDB\xB3\xFB", 0x8F});       // last cells, blinking

    platform::Page changing{};
    for (std::size_t i = 0; i < changing.size(); ++i)
        changing[i] = platform::Cell{static_cast<std::uint8_t>(i % 256),
                                     static_cast<std::uint8_t>((i / 3) % 256)};

    const struct {
        const char* name;
        const platform::Page& page;
    } cases[] = {{"2000 equal cells: runs of at most 255", blank},
                 {"short texts, runs and FFh", mixed},
                 {"no two neighbours equal", changing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = PackScreenImage(c.page);
        EXPECT_EQ(Unpacked(stored), c.page);
    }
    // Runs keep the stored image small: 2000 blanks in 8 runs of 3 bytes.
    EXPECT_EQ(PackScreenImage(blank).size(), 5u + 2 * (5 + 8 * 3));
}

TEST(PlaceImageText, CutsAtTheEndOfTheRow) {
    platform::Page page = BlankImagePage(0x07);
    PlaceImageText(page, {4, 79, "xyz", 0x03});
    EXPECT_EQ(page[3 * 80 + 78], (platform::Cell{'x', 0x03}));
    EXPECT_EQ(page[3 * 80 + 79], (platform::Cell{'y', 0x03}));
    EXPECT_EQ(page[4 * 80 + 0], (platform::Cell{' ', 0x07})) << "nothing on the next row";
}

}  // namespace
}  // namespace options
