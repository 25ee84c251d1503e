#include "database/name_key.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "database/fixed_text.h"

namespace database {

namespace {

// The surname scan starts here and looks at nothing to its right.
constexpr int kScanStart = 30;
// A word that starts before this column is the surname without further
// tests.
constexpr int kFirstWordColumns = 5;
// The key holds this many columns of the surname, then as many of the name.
constexpr std::size_t kPartLength = kNameKeyLength / 2;
// The width of the stored field; no column past it is ever looked at (the
// scan and its suffix test stop at column 33, the surname part is read
// from eight columns that end at column 38 at the latest).
constexpr std::size_t kFieldColumns = 40;

constexpr std::array<std::string_view, 7> kSuffixes = {"Jr ", "JR ", "Sr ", "SR ",
                                                       "II ", "III", "IV "};

// Eight bytes as one word with the first of them in the low byte, on a host
// of either byte order, and the first `count` bytes of such a word written
// back in order.
std::uint64_t LoadEight(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}
void StoreLowBytes(char* out, std::uint64_t word, std::size_t count) {
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(out, &word, count);
}

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kLowSeven = kEachByte * 0x7F;
constexpr std::uint64_t kTopBits = kEachByte * 0x80;

// The index, 0 to 7, of the highest byte with its top bit set in `bits`
// (which has some).
int HighestByte(std::uint64_t bits) {
    return (63 - std::countl_zero(bits)) / 8;
}

// The top bit of each byte of `word` that is a space, and no other bit.
std::uint64_t SpaceBytes(std::uint64_t word) {
    return ~NotBlankBytes(word) & kTopBits;
}

// Capitals as the index has them, eight at a time: every code above 96 is
// lowered by 32. A byte is above 96 when its top bit is set or its low seven
// bits plus 31 reach 128; neither sum carries into the next byte.
std::uint64_t Capitals(std::uint64_t word) {
    const std::uint64_t above_96 = (((word & kLowSeven) + kEachByte * 31) | word) & kTopBits;
    return word - (above_96 >> 2);
}

// The name's columns, padded with spaces to the field's width, so that
// every column the key looks at can be read without a bounds test: the key
// of every person is built at each rebuild of the index.
class NameColumns {
public:
    explicit NameColumns(std::string_view name) {
        // A whole field, the usual case, is one copy of a known size.
        if (name.size() >= kFieldColumns) {
            std::memcpy(columns_.data(), name.data(), kFieldColumns);
        } else {
            columns_.fill(' ');
            std::memcpy(columns_.data(), name.data(), name.size());
        }
    }

    // Column c, 1 to 40.
    char At(int c) const { return columns_[static_cast<std::size_t>(c - 1)]; }
    // Columns 1 to `c`.
    std::string_view First(int c) const {
        return std::string_view(columns_.data(), static_cast<std::size_t>(c));
    }
    // The eight columns from column `first` (at most 33) as one word.
    std::uint64_t Eight(int first) const {
        return LoadEight(&columns_[static_cast<std::size_t>(first - 1)]);
    }
    // The three columns from column `first` (at most 38) as one number, the
    // first in its low byte.
    std::uint32_t Three(int first) const {
        const auto* at =
            reinterpret_cast<const unsigned char*>(&columns_[static_cast<std::size_t>(first - 1)]);
        return static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16);
    }

private:
    std::array<char, kFieldColumns> columns_;
};

constexpr std::uint32_t Packed(std::string_view three) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(three[0]) |
                                      static_cast<unsigned char>(three[1]) << 8 |
                                      static_cast<unsigned char>(three[2]) << 16);
}

// The suffixes as the numbers their three columns make.
constexpr std::array<std::uint32_t, kSuffixes.size()> kPackedSuffixes = [] {
    std::array<std::uint32_t, kSuffixes.size()> packed{};
    for (std::size_t i = 0; i < kSuffixes.size(); ++i)
        packed[i] = Packed(kSuffixes[i]);
    return packed;
}();

bool IsSuffix(std::uint32_t three) {
    for (const std::uint32_t suffix : kPackedSuffixes) {
        if (three == suffix) {
            return true;
        }
    }
    return false;
}

}  // namespace

NameIndexEntry BuildNameKey(std::string_view name) {
    const NameColumns column(name);
    // The scan moves left from column 30, one word at a time.
    int p = kScanStart;
    for (;;) {
        // Back past spaces to the last character of a word (column 2 at
        // the least).
        p = std::max(2, static_cast<int>(TrimRight(column.First(p)).size()));
        const int last = p;
        // Back to the space in front of the word, eight columns at a time
        // down to the last space among them, the first columns one by one.
        for (; p >= 9; p -= 8) {
            if (const std::uint64_t spaces = SpaceBytes(column.Eight(p - 7)); spaces != 0) {
                p += HighestByte(spaces) - 7;
                break;
            }
        }
        while (p > 1 && column.At(p) != ' ') {
            --p;
        }
        // A word that starts within the first columns is the surname.
        if (p < kFirstWordColumns) {
            break;
        }
        // A word ending in a period is not.
        if (column.At(last) == '.') {
            continue;
        }
        // Nor is a suffix.
        if (IsSuffix(column.Three(p + 1))) {
            continue;
        }
        break;
    }
    // The surname part: five columns from the start of the word found, or
    // of the name when the scan ran to its first column; then the given
    // part, the first five columns of the name as stored.
    const int surname = p > 1 ? p + 1 : 1;
    const std::uint64_t surname_part = Capitals(column.Eight(surname));
    const std::uint64_t given_part = Capitals(column.Eight(1));
    NameIndexEntry key;
    StoreLowBytes(key.data(), surname_part, kPartLength);
    StoreLowBytes(key.data() + kPartLength, given_part, kPartLength);
    return key;
}

}  // namespace database
