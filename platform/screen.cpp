// The text screen model and its teletype writing.
#include "platform/screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/cp437.h"

namespace platform {
namespace {

// A row of blanks in one attribute, eight cells at a time where the
// processor has the instructions for it: the ten stores written out, with
// no loop around them, as every scroll blanks a row.
void BlankRow(Cell* row, std::uint8_t attr) {
#if defined(__SSE2__)
    static_assert(kCols % 8 == 0);
    const __m128i blanks = _mm_set1_epi16(static_cast<short>(' ' | attr << 8));
    [&]<std::size_t... Group>(std::index_sequence<Group...>) {
        (_mm_storeu_si128(reinterpret_cast<__m128i*>(row + Group * 8), blanks), ...);
    }
    (std::make_index_sequence<kCols / 8>{});
#else
    std::fill(row, row + kCols, Cell{' ', attr});
#endif
}

}  // namespace

std::uint8_t MakeAttribute(int foreground, int background) {
    int attr = ((background & 7) << 4) | (foreground & 15);
    // A blinking foreground (16-31) and a bright background (8-15) both set
    // the top bit, as the adapter has only one bit for the two.
    if ((foreground & 16) != 0 || (background & 8) != 0)
        attr |= 0x80;
    return static_cast<std::uint8_t>(attr);
}

Screen::Screen() {
    page_.fill(Cell{});
    hidden_.fill(Cell{});
}

void Screen::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (row < 1 || row > kRows || col < 1 || col > kCols)
        return;
    At(row, col) = Cell{ch, attr};
    ++generation_;
}

void Screen::PutText(int row, int col, std::string_view text, std::uint8_t attr) {
    if (row < 1 || row > kRows)
        return;
    for (char c : text) {
        if (col > kCols)
            break;
        if (col >= 1)
            At(row, col) = Cell{static_cast<std::uint8_t>(c), attr};
        ++col;
    }
    ++generation_;
}

void Screen::SetCursorVisible(bool visible) {
    cursor_visible_ = visible;
    ++generation_;
}

void Screen::SetCursorShape(int start_line, int end_line) {
    cursor_start_ = start_line;
    cursor_end_ = end_line;
    ++generation_;
}

void Screen::SetColours(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
    attr_ = MakeAttribute(foreground, background);
}

void Screen::SetBorder(int colour) {
    border_ = colour;
    ++generation_;
}

void Screen::PendingWrap() {
    if (!wrap_pending_)
        return;
    wrap_pending_ = false;
    NewLine();
}

void Screen::WriteAcrossRows(std::string_view text) {
    const char* next = text.data();
    std::size_t left = text.size();
    // A row's worth at a time: what fits from the cursor to column 80.
    while (left > 0) {
        PendingWrap();
        const std::size_t room = static_cast<std::size_t>(kCols - col_ + 1);
        Cell* at = &At(row_, col_);
        if (left < room) {
            FillCells(at, next, left, attr_);
            col_ += static_cast<int>(left);
            break;
        }
        FillCells(at, next, room, attr_);
        next += room;
        left -= room;
        col_ = kCols;  // column 80 was written; the cursor waits there
        wrap_pending_ = true;
    }
    ++generation_;
}

void Screen::NewLine() {
    wrap_pending_ = false;
    col_ = 1;
    if (row_ == kRows) {
        // Row 25 lies outside the scrolling area.
    } else if (row_ == kRows - 1) {
        ScrollUp();
    } else {
        ++row_;
    }
    ++generation_;
}

void Screen::NextZone() {
    if (wrap_pending_) {
        PendingWrap();
        return;
    }
    const int next = ((col_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (next > kCols) {  // no zone left on this row
        NewLine();
    } else {
        // The skipped cells are written as blanks, as PRINT does.
        Write(std::string(static_cast<std::size_t>(next - col_), ' '));
    }
}

void Screen::Clear() {
    const Cell blank{' ', attribute()};
    page_.fill(blank);
    top_ = 0;
    row_ = 1;
    col_ = 1;
    wrap_pending_ = false;
    ++generation_;
}

void Screen::ScrollUp() {
    // Row 1 leaves; its slot, blanked, becomes row 24.
    Cell* leaving = &page_[static_cast<std::size_t>(Index(1, 1))];
    if (scroll_listener_)
        scroll_listener_(leaving);
    BlankRow(leaving, attr_);
    top_ = top_ + 1 == kRingRows ? 0 : top_ + 1;
    ++generation_;
}

void Screen::Unroll() const {
    if (top_ == 0)
        return;
    // Through a copy of the ring: two block copies, not a rotation cell by cell.
    std::array<Cell, kRingRows * kCols> rows;
    const auto first = page_.begin();
    const auto top = first + top_ * kCols;
    const auto end = first + kRingRows * kCols;
    std::copy(first, top, std::copy(top, end, rows.begin()));
    std::copy(rows.begin(), rows.end(), first);
    top_ = 0;
}

std::string Screen::RowBytes(int row) const {
    std::string bytes(kCols, ' ');
    for (int col = 1; col <= kCols; ++col)
        bytes[static_cast<std::size_t>(col - 1)] = static_cast<char>(At(row, col).ch);
    return bytes;
}

char* PutCellsText(const Cell* cells, int count, char* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i low_bytes = _mm_set1_epi16(0x00FF);
    {
        // The usual row first: sixteen cells at a time from the start while
        // all of them are ASCII that shows as itself (0x20 to 0x7E, the blank
        // among them), their character bytes as they are. A row of nothing
        // else is its bytes up to the last that is not a blank.
        const __m128i below_blank = _mm_set1_epi8(0x1F);
        const __m128i rubout = _mm_set1_epi8(0x7F);
        for (; i + 16 <= count; i += 16) {
            const auto* from = reinterpret_cast<const __m128i*>(cells + i);
            const __m128i chars =
                _mm_packus_epi16(_mm_and_si128(_mm_loadu_si128(from), low_bytes),
                                 _mm_and_si128(_mm_loadu_si128(from + 1), low_bytes));
            // A signed comparison: bytes of 0x80 and above are below 0x1F too.
            const __m128i shown =
                _mm_andnot_si128(_mm_cmpeq_epi8(chars, rubout), _mm_cmpgt_epi8(chars, below_blank));
            if (_mm_movemask_epi8(shown) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), chars);
        }
        if (i == count) {
            // Back from the end over the bytes, sixteen at a time, to the
            // group with something other than a blank and its last such byte.
            const __m128i blanks = _mm_set1_epi8(' ');
            int end = count;
            while (end > 0) {
                const __m128i chars =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + end - 16));
                const unsigned text =
                    ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, blanks))) &
                    0xFFFFu;
                if (text != 0) {
                    end += 16 - __builtin_clz(text);  // past its highest bit
                    break;
                }
                end -= 16;
            }
            return out + end;
        }
    }
#endif
    // Otherwise the end of the text is found from the last cells back.
    int end = count;
#if defined(__SSE2__)
    // Eight cells at a time: their character bytes, each in the low byte of
    // a 16-bit lane, compared with a blank and with 0. In the first group
    // that holds anything else, its last such cell is the end.
    const __m128i blank = _mm_set1_epi16(' ');
    while (end >= 8) {
        const __m128i chars = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + end - 8)), low_bytes);
        const __m128i empty = _mm_or_si128(_mm_cmpeq_epi16(chars, blank),
                                           _mm_cmpeq_epi16(chars, _mm_setzero_si128()));
        const unsigned shown = ~static_cast<unsigned>(_mm_movemask_epi8(empty)) & 0xFFFFu;
        if (shown != 0) {
            // Two mask bits a cell: the highest bit set belongs to the last cell.
            const int last_bit = 31 - __builtin_clz(shown);
            end += last_bit / 2 - 7;
            break;
        }
        end -= 8;
    }
#endif
    while (end > 0 && (cells[end - 1].ch == ' ' || cells[end - 1].ch == 0))
        --end;
    // The cells before `i` are out as they are; the rest one by one.
    i = std::min(i, end);
    char* at = out + i;
    for (; i < end; ++i) {
        const std::uint8_t ch = cells[i].ch;
        if (ch >= 0x20 && ch < 0x7F) {
            *at++ = static_cast<char>(ch);  // ASCII shows as itself
        } else {
            const std::string_view glyph = Cp437GlyphUtf8(ch);
            for (const char byte : glyph)
                *at++ = byte;
        }
    }
    return at;
}

void AppendCellsText(const Cell* cells, int count, std::string& out) {
    // Room for the most the cells can take, cut back to what they took.
    const std::size_t start = out.size();
    out.resize(start + kCellTextMost * static_cast<std::size_t>(count));
    char* const end = PutCellsText(cells, count, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string CellsToText(const Cell* cells, int count) {
    std::string out;
    AppendCellsText(cells, count, out);
    return out;
}

int Screen::LastTextRow() const {
    int last = kRows;
    while (last > 0 && RowText(last).empty())
        --last;
    return last;
}

std::string Screen::RowText(int row) const {
    return CellsToText(&page_[static_cast<std::size_t>(Index(row, 1))], kCols);
}

std::string Screen::Text() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        if (row > 1)
            out.push_back('\n');
        out += RowText(row);
    }
    return out;
}

}  // namespace platform
