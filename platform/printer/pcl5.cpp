// The HP LaserJet's language.
#include "platform/printer/pcl5.h"

#include <algorithm>
#include <cmath>

#include "platform/printer/emulation_limits.h"

namespace platform {
namespace {

// Reads a PCL byte stream as a state machine and places its characters on sheets through a page
// builder. Byte routes each byte by reading_: text prints or moves the cursor, an escape opens a
// command, parameter bytes gather in value_ until Apply acts on them, and data bytes are counted
// off. The cursor, pitch, spacing and paper are shared by the commands and the printing. Sheets
// leave through Eject, which uses the paper and orientation in force at that moment, so a command
// that changes them ejects first.
constexpr unsigned char kEsc = 0x1b;
constexpr double kDefaultLineSpacing = 12.0;  // 6 lines per inch
constexpr double kDefaultPitch = 10.0;
constexpr double kTabCells = 8.0;
// A value keeps at most this many characters; more digits are dropped.
constexpr std::size_t kMaxValueLength = 32;
// The most data bytes a data-bearing command can announce.
constexpr long long kMaxDataBytes = 32767;
// Absorbs rounding, so a cell or line ending exactly on the page's edge still fits.
constexpr double kSlack = 1e-9;

struct Value {
    double number = 0;
    bool relative = false;  // written with a sign: a move from where it is
};

// A PCL value: an optional sign, digits, an optional point and digits.
Value ParseValue(const std::string& text) {
    // For "-12.5" the digits build 12, the 5 adds 0.5 and the sign makes it -12.5. An empty text
    // gives 0 and is not relative.
    Value value;
    std::size_t i = 0;
    double sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        value.relative = true;
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    // Zero until the point is met, then the weight of the last decimal digit. A second point ends
    // the value.
    double scale = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (scale != 0)
                break;
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            if (scale == 0) {
                value.number = value.number * 10 + (c - '0');
            } else {
                scale /= 10;
                value.number += (c - '0') * scale;
            }
        } else {
            break;
        }
    }
    value.number *= sign;
    return value;
}

// The whole part of a value, for the commands that take whole numbers;
// values too large for one are no command's.
int WholeNumber(double v) {
    // Clamped before the cast, since converting a double outside int's range is undefined.
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

bool IsParameterised(unsigned char c) {
    return c >= 0x21 && c <= 0x2f;
}
bool IsGroupOrGoOn(unsigned char c) {
    return c >= 0x60 && c <= 0x7e;
}
bool IsFinal(unsigned char c) {
    return c >= 0x40 && c <= 0x5e;
}
// Plus, minus and point also lie in the parameterised range; the reading state decides which
// meaning counts.
bool IsValueCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

Pcl5::Pcl5(PaperSize paper, PageBuilder& builder)
    : default_paper_(paper), builder_(builder), paper_(paper) {
    Reset();
}

void Pcl5::Reset() {
    // The parser's own state is left alone, so a reset does not disturb the reading of the next
    // byte.
    paper_ = default_paper_;
    landscape_ = false;
    line_spacing_ = kDefaultLineSpacing;
    pitch_ = kDefaultPitch;
    bold_ = false;
    x_ = kPrintLeftMargin;
    y_ = kPrintTopMargin;
}

void Pcl5::Byte(unsigned char byte) {
    switch (reading_) {
        case Reading::Text:
            if (byte >= 0x20)
                Print(byte);
            else
                Control(byte);
            return;
        case Reading::Escape:
            if (IsParameterised(byte)) {
                parameterised_ = byte;
                // Clears what an earlier sequence left behind, which would otherwise be taken for
                // part of this one.
                group_ = 0;
                value_.clear();
                value_started_ = false;
                reading_ = Reading::Parameters;
            } else if (byte >= 0x30 && byte <= 0x7e) {
                reading_ = Reading::Text;
                TwoCharacterCommand(byte);
            } else {
                // Not a command: the escape is dropped, the byte read anew.
                reading_ = Reading::Text;
                // Text does not call Byte again, so this goes one level deep. After two escapes in
                // a row, the second opens a new sequence.
                Byte(byte);
            }
            return;
        case Reading::Parameters:
            ParameterByte(byte);
            return;
        case Reading::Data:
            // Data is entered with at least one byte to drop, and the byte that brings the count
            // to 0 is the last one dropped.
            if (--remaining_ <= 0)
                reading_ = Reading::Text;
            return;
    }
}

void Pcl5::ParameterByte(unsigned char byte) {
    if (IsValueCharacter(byte)) {
        // Characters past the limit are still consumed as part of the value.
        if (value_.size() < kMaxValueLength)
            value_ += static_cast<char>(byte);
        value_started_ = true;
        return;
    }
    // A group character counts only before a value: in ESC &l1O the l is the group, while a
    // lower-case letter after digits closes the value.
    if (IsGroupOrGoOn(byte) && group_ == 0 && !value_started_) {
        group_ = byte;
        return;
    }
    if (IsGroupOrGoOn(byte) || IsFinal(byte)) {
        const bool last = IsFinal(byte);
        // In ESC &l1o6D the o is raised to O and applied with 1. The sequence goes on, and D
        // applies 6 and ends it.
        const unsigned char parameter =
            static_cast<unsigned char>(last ? byte : byte - ('a' - 'A'));
        // On false, Apply has already set reading_ to Data or Text, and it must not be overwritten
        // here.
        const bool goes_on = Apply(parameter);
        value_.clear();
        value_started_ = false;
        if (!goes_on)
            return;  // data follows, which ends the sequence
        if (last)
            reading_ = Reading::Text;
        return;
    }
    // A byte that belongs to no sequence ends it and is read anew.
    reading_ = Reading::Text;
    Byte(byte);
}

bool Pcl5::Apply(unsigned char parameter) {
    const Value value = ParseValue(value_);
    const double v = value.number;
    const unsigned char p = parameterised_;
    // Both characters stay in force for the whole sequence, so chained values share them. A
    // combination not handled below changes nothing and returns true.
    const unsigned char g = group_;
    // Data-bearing commands: the value counts the bytes that follow.
    if (parameter == 'W' || (p == '&' && g == 'p' && parameter == 'X')) {
        // The sign is ignored: -5 drops five bytes, as 5 does. A count of 0 goes straight back to
        // text.
        remaining_ = static_cast<long long>(std::clamp(std::fabs(v), 0.0,
                                                       static_cast<double>(kMaxDataBytes)));
        reading_ = remaining_ > 0 ? Reading::Data : Reading::Text;
        return false;
    }
    if (p == '&' && g == 'l') {
        switch (parameter) {
            case 'O':  // orientation: 0 portrait, 1 landscape, 2 and 3 reversed
                if (v >= 0 && v <= 3) {
                    // Comes before the change, so a marked sheet leaves with its old orientation.
                    // It runs even when the setting is the same as before.
                    NewPageSetting();
                    // Odd values are landscape, so 3 is drawn like 1 and 2 like 0.
                    landscape_ = WholeNumber(v) % 2 == 1;
                }
                break;
            case 'A': {  // page size
                const int size = WholeNumber(v);
                if (size == 2 || size == 3 || size == 26) {
                    NewPageSetting();
                    paper_ = size == 2 ? kLetter : size == 3 ? kLegal : kA4;
                }
                break;
            }
            case 'D':  // lines per inch
                // 6 lines per inch gives 12 points; zero is refused because it divides.
                if (v > 0 && v <= 48)
                    line_spacing_ = 72.0 / v;
                break;
            case 'C':  // vertical motion index, 1/48 inch
                // An index of 8 also gives 12 points. Zero is accepted, and line feeds then stay
                // on the same line.
                if (v >= 0 && v <= 336)
                    line_spacing_ = v * 72.0 / 48.0;
                break;
            default:
                break;
        }
    } else if (p == '(' && g == 's') {
        // Zero is refused because cell_width divides by the pitch.
        if (parameter == 'H' && v > 0 && v <= 576)
            pitch_ = v;
        else if (parameter == 'B' && v >= -7 && v <= 7)
            bold_ = v > 0;
    } else if (p == '&' && g == 'k' && parameter == 'S') {
        // Pitch mode: 0 ten, 2 compressed (16.67), 4 elite (twelve).
        const int mode = WholeNumber(v);
        if (mode == 0)
            pitch_ = 10;
        else if (mode == 2)
            pitch_ = 16.67;
        else if (mode == 4)
            pitch_ = 12;
    } else if (p == '&' && g == 'a') {
        // Cursor: columns, rows, or decipoints (1/720 inch); a signed value
        // moves from where the cursor is.
        switch (parameter) {
            case 'C':
                // At pitch 10 a cell is 7.2 points, so +3 moves 21.6 points right of the cursor,
                // while 3 means 21.6 points from the left margin.
                x_ = (value.relative ? x_ : kPrintLeftMargin) + v * cell_width();
                break;
            case 'H':
                x_ = (value.relative ? x_ : kPrintLeftMargin) + v / 10.0;
                break;
            case 'R':
                y_ = (value.relative ? y_ : kPrintTopMargin) + v * line_spacing_;
                break;
            case 'V':
                y_ = (value.relative ? y_ : kPrintTopMargin) + v / 10.0;
                break;
            default:
                break;
        }
        // Keeps the cursor on the page, though it may rest on the right edge, where no character
        // fits.
        x_ = std::clamp(x_, kPrintLeftMargin, page_width());
        y_ = std::clamp(y_, 0.0, page_height());
    }
    return true;
}

void Pcl5::TwoCharacterCommand(unsigned char command) {
    switch (command) {
        case 'E':
            // The marked sheet must leave before Reset restores the default paper and orientation.
            if (builder_.marked())
                Eject();
            Reset();
            return;
        case '=':  // half a line feed
            Advance(line_spacing_ / 2);
            return;
        default:
            return;
    }
}

void Pcl5::NewPageSetting() {
    // A new orientation or paper starts a new sheet, with the cursor at
    // its top.
    if (builder_.marked())
        Eject();
    x_ = kPrintLeftMargin;
    y_ = kPrintTopMargin;
}

void Pcl5::Control(unsigned char byte) {
    switch (byte) {
        case kEsc:
            reading_ = Reading::Escape;
            return;
        case '\b':
            x_ = std::max(kPrintLeftMargin, x_ - cell_width());
            return;
        case '\t': {
            const double every = kTabCells * cell_width();
            // At pitch 10 stops are 57.6 points apart. From 21.6 points past the margin the next
            // is 57.6, and a cursor already on a stop moves to the one after.
            const double to =
                kPrintLeftMargin + (std::floor((x_ - kPrintLeftMargin) / every + kSlack) + 1) * every;
            // A stop beyond the right edge leaves the cursor where it is.
            if (to <= page_width())
                x_ = to;
            return;
        }
        case '\r':
            x_ = kPrintLeftMargin;
            return;
        case '\n':
            Advance(line_spacing_);
            return;
        case '\f':
            // Unlike a reset or the end of a job, a form feed does not ask whether the sheet is
            // marked.
            Eject();
            x_ = kPrintLeftMargin;
            y_ = kPrintTopMargin;
            return;
        default:
            return;
    }
}

void Pcl5::Print(unsigned char code) {
    const double width = cell_width();
    // Text does not wrap: a character that would cross the right edge is dropped, and the cursor
    // stays at that edge until something moves it back.
    if (x_ + width <= page_width() + kSlack)
        builder_.AddCharacter(x_, y_, width, line_spacing_, 120.0 / pitch_, bold_, code);
    x_ = std::min(x_ + width, page_width());
}

void Pcl5::Advance(double points) {
    y_ += points;
    // Asks whether a whole line still fits: on a 792 point page with 12 point lines, 780 fits and
    // anything lower ejects. With zero spacing a line counts as one point. The column is kept.
    if (y_ + std::max(line_spacing_, 1.0) > page_height() + kSlack) {
        Eject();
        y_ = kPrintTopMargin;
    }
}

void Pcl5::Eject() {
    builder_.Eject(page_width(), page_height());
}

void Pcl5::EndOfJob() {
    // A last sheet without marks is not ejected, so a job ending in a form feed gets no extra
    // page.
    if (builder_.marked())
        Eject();
}

}  // namespace platform
