// Screen images packed into their stored form.
#include "options/screen_image_packing.h"

#include <cstddef>

namespace options {
namespace {

constexpr char kEscapedMethod = 2;
constexpr std::uint8_t kEscape = 0xFF;
constexpr std::size_t kShortestRun = 4;
constexpr std::size_t kLongestRun = 255;

// Low byte first: 300 (012Ch) becomes 2Ch 01h. Bits above 16 are lost, but a packed plane of 2000
// cells needs at most 4000 bytes.
void AppendWord(std::string& out, std::size_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Method 2: escape, count, value for runs and for the escape byte itself;
// other bytes as they are.
std::string PackPlane(const std::string& plane) {
    std::string data;
    std::size_t i = 0;
    while (i < plane.size()) {
        const char value = plane[i];
        std::size_t run = 1;
        // The index is checked before the byte is read, and the cap keeps the count within one
        // byte. 2000 equal blanks become seven runs of 255 and one of 215, 24 bytes in all.
        while (i + run < plane.size() && plane[i + run] == value && run < kLongestRun)
            ++run;
        // An escaped run takes three bytes, so runs of up to three ordinary bytes gain nothing. A
        // single FFh must still be escaped, or it would read as the start of a run.
        if (run >= kShortestRun || static_cast<std::uint8_t>(value) == kEscape) {
            data += static_cast<char>(kEscape);
            data += static_cast<char>(run);
            data += value;
        } else {
            data.append(run, value);
        }
        i += run;
    }
    std::string packed;
    packed += kEscapedMethod;
    AppendWord(packed, data.size());
    // The escape is stored as a word, FFh 00h, and is not counted in the length before it.
    AppendWord(packed, kEscape);
    packed += data;
    return packed;
}

}  // namespace

platform::Page BlankImagePage(std::uint8_t attr) {
    platform::Page page;
    page.fill(platform::Cell{' ', attr});
    return page;
}

void PlaceImageText(platform::Page& page, const ImageText& piece) {
    for (std::size_t k = 0; k < piece.text.size(); ++k) {
        const int col = piece.col + static_cast<int>(k);
        // Text beyond column 80 is dropped; without this it would run on into the next row.
        if (col > platform::kCols)
            break;
        const auto index = static_cast<std::size_t>((piece.row - 1) * platform::kCols + col - 1);
        page[index] = platform::Cell{static_cast<std::uint8_t>(piece.text[k]), piece.attr};
    }
}

std::string PackScreenImage(const platform::Page& page) {
    std::string characters;
    std::string attributes;
    for (const platform::Cell& cell : page) {
        characters += static_cast<char>(cell.ch);
        attributes += static_cast<char>(cell.attr);
    }
    // Row 1, column 1, 80 x 25, no colour table.
    std::string image{1, 1, static_cast<char>(platform::kCols), static_cast<char>(platform::kRows),
                      0};
    image += PackPlane(characters);
    image += PackPlane(attributes);
    return image;
}

}  // namespace options
