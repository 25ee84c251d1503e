// Unpacking and drawing stored screen images.
#include "console/screen_image.h"

#include <string>

namespace console {
namespace {

// Unpacks a stored screen image and draws it on the screen or into an off-screen buffer.
// DecodeScreenImage reads the header and then two planes, characters before attributes, each
// expanded by UnpackPlane and checked against width times height. PlaceCells decodes the whole
// image before it hands out the first cell, so a damaged image draws nothing and is reported as an
// IoError. Both DrawScreenImage overloads go through PlaceCells and differ in where the cells
// land.
constexpr std::size_t kHeaderLength = 5;
constexpr std::size_t kPaletteLength = 20;

platform::Error Damaged(const std::string& what) {
    return platform::Error{platform::Fault::IoError, "stored screen image: " + what};
}

// Reads the stored bytes in order.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    // The reading methods do not check the length themselves, so callers ask here first. That also
    // keeps pos_ within the data, without which the unsigned subtraction would wrap.
    bool Has(std::size_t count) const { return bytes_.size() - pos_ >= count; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes_[pos_++]); }
    // Low byte first: 34h 12h reads as 1234h.
    unsigned Word() {
        const unsigned low = Byte();
        return low | (static_cast<unsigned>(Byte()) << 8);
    }
    std::string_view Take(std::size_t count) {
        const std::string_view taken = bytes_.substr(pos_, count);
        pos_ += count;
        return taken;
    }
    void Skip(std::size_t count) { pos_ += count; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

void AppendRun(std::string& out, std::uint8_t value, unsigned count) {
    out.append(count, static_cast<char>(value));
}

// Method 1: bytes below 80h literal, (byte - 80h) x count otherwise.
platform::Result<std::string> UnpackRuns(std::string_view data) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(data[i]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            continue;
        }
        // The count follows the value: C1h 05h gives five characters 41h, and a count of 0 adds
        // nothing.
        if (i + 1 >= data.size())
            return Damaged("run without its count");
        // The increment steps onto the count, and the loop's own then moves past it.
        AppendRun(out, static_cast<std::uint8_t>(byte - 0x80),
                  static_cast<std::uint8_t>(data[++i]));
    }
    return out;
}

// Method 2 and above: escape (one or two bytes), count, value.
platform::Result<std::string> UnpackEscaped(std::string_view data, unsigned escape) {
    const auto low = static_cast<std::uint8_t>(escape & 0xFF);
    const auto high = static_cast<std::uint8_t>(escape >> 8);
    // A zero high byte means a one-byte escape. With escape 00FEh, the bytes 41h FEh 03h 20h give
    // one 41h and three blanks.
    const std::size_t escape_length = high == 0 ? 1 : 2;
    std::string out;
    std::size_t i = 0;
    while (i < data.size()) {
        // In the two-byte form a low byte without the high byte after it is an ordinary character.
        const bool escaped = high == 0 ? static_cast<std::uint8_t>(data[i]) == low
                                       : i + 1 < data.size() &&
                                             static_cast<std::uint8_t>(data[i]) == low &&
                                             static_cast<std::uint8_t>(data[i + 1]) == high;
        if (!escaped) {
            out.push_back(data[i++]);
            continue;
        }
        // A run needs the escape, a count and a value, so 3 or 4 bytes must remain.
        if (data.size() - i < escape_length + 2)
            return Damaged("run cut short");
        const auto count = static_cast<std::uint8_t>(data[i + escape_length]);
        const auto value = static_cast<std::uint8_t>(data[i + escape_length + 1]);
        AppendRun(out, value, count);
        i += escape_length + 2;
    }
    return out;
}

platform::Result<std::string> UnpackPlane(ByteReader& reader, std::size_t cells) {
    if (!reader.Has(3))
        return Damaged("plane header cut short");
    const std::uint8_t method = reader.Byte();
    // The number of packed bytes, not of cells; it does not include the escape word that methods
    // from 2 up place before the data.
    const unsigned count = reader.Word();
    unsigned escape = 0;
    if (method >= 2) {
        if (!reader.Has(2))
            return Damaged("escape value cut short");
        escape = reader.Word();
    }
    if (!reader.Has(count))
        return Damaged("plane data cut short");
    const std::string_view data = reader.Take(count);
    platform::Result<std::string> plane = method == 0
                                              ? platform::Result<std::string>(std::string(data))
                                          : method == 1 ? UnpackRuns(data)
                                                        : UnpackEscaped(data, escape);
    if (!plane.ok())
        return plane;
    // DecodeScreenImage indexes both planes up to the cell count, so a shorter plane must not
    // pass.
    if (plane->size() != cells) {
        return Damaged("plane holds " + std::to_string(plane->size()) + " cells, not " +
                       std::to_string(cells));
    }
    return plane;
}

}  // namespace

platform::Result<DecodedImage> DecodeScreenImage(ScreenImage image) {
    ByteReader reader(image.stored);
    if (!reader.Has(kHeaderLength))
        return Damaged("header cut short");
    DecodedImage decoded;
    decoded.row = reader.Byte();
    decoded.col = reader.Byte();
    decoded.width = reader.Byte();
    decoded.height = reader.Byte();
    if (reader.Byte() != 0) {
        if (!reader.Has(kPaletteLength))
            return Damaged("colour table cut short");
        // The colour table is not used, but it must be stepped over to reach the first plane.
        reader.Skip(kPaletteLength);
    }
    // A width or height of 0 gives no cells, and both planes must then unpack to nothing.
    const auto cells = static_cast<std::size_t>(decoded.width * decoded.height);
    auto characters = UnpackPlane(reader, cells);
    if (!characters.ok())
        return characters.error();
    auto attributes = UnpackPlane(reader, cells);
    if (!attributes.ok())
        return attributes.error();
    decoded.cells.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        decoded.cells[i] = platform::Cell{static_cast<std::uint8_t>(characters.value()[i]),
                                          static_cast<std::uint8_t>(attributes.value()[i])};
    }
    return decoded;
}

namespace {

// Calls put(row, col, cell) for every image cell that lands on the screen.
template <class Put>
platform::Status PlaceCells(ScreenImage image, Put put) {
    auto decoded = DecodeScreenImage(image);
    if (!decoded.ok())
        return decoded.error();
    const DecodedImage& d = decoded.value();
    for (int r = 0; r < d.height; ++r) {
        for (int c = 0; c < d.width; ++c) {
            const int row = d.row + r;
            const int col = d.col + c;
            // Images may reach over the edge: one at row 24 with height 4 shows only its first two
            // rows. The index below still counts the skipped cells, so the rest keep their places.
            if (row < 1 || row > platform::kRows || col < 1 || col > platform::kCols)
                continue;
            put(row, col, d.cells[static_cast<std::size_t>(r * d.width + c)]);
        }
    }
    return platform::Status::Ok();
}

}  // namespace

platform::Status DrawScreenImage(ScreenImage image, Console& con) {
    platform::Screen& screen = con.screen();
    platform::Status status = PlaceCells(
        image, [&](int row, int col, platform::Cell cell) { screen.At(row, col) = cell; });
    // Done after a failed decode as well; the status is returned afterwards.
    screen.Touch();
    con.pc().Changed();
    return status;
}

// A cell with character 0 and attribute 0 is stored like the others, so it makes its place in the
// buffer transparent to CopyCells.
platform::Status DrawScreenImage(ScreenImage image, OffscreenBuffer& buffer) {
    return PlaceCells(image,
                      [&](int row, int col, platform::Cell cell) { buffer.At(row, col) = cell; });
}

}  // namespace console
