// The Epson FX printer's language.
#include "platform/printer/epson_fx.h"

#include <algorithm>
#include <cmath>

#include "platform/printer/emulation_limits.h"

namespace platform {
namespace {

constexpr unsigned char kEsc = 0x1b;

// Cell widths in points: 10 characters per inch (pica), 12 (elite), 17.14
// (condensed: 137 characters in 8 inches), 20 (condensed elite).
constexpr double kPicaCell = 7.2;
constexpr double kEliteCell = 6.0;
constexpr double kCondensedCell = 4.2;
constexpr double kCondensedEliteCell = 3.6;
// The type is the same height at every pitch.
constexpr double kFontSize = 12.0;
// The print head's nine pins, 1/72 inch apart: the height a line needs.
constexpr double kPinPitch = 1.0;
constexpr double kHeadHeight = 9.0;
constexpr double kDotDiameter = 1.0;
// A character's matrix is twelve columns wide: eleven of the glyph, one
// blank.
constexpr double kMatrixColumns = 12.0;
constexpr double kDefaultLineSpacing = 12.0;  // 1/6 inch
// The longest form the printer takes: 22 inches.
constexpr double kLongestForm = 22 * 72.0;
constexpr double kTabCells = 8.0;
constexpr std::size_t kMaxTabStops = 32;
// Absorbs the rounding left by adding up cell widths, so that a position exactly on a limit or a
// tab stop counts as on it.
constexpr double kSlack = 1e-9;

// The horizontal densities of the ESC * modes 0 to 6, in dots per inch.
constexpr std::array<double, 7> kModeDensity = {60, 120, 120, 240, 80, 72, 90};

// A column byte (bit 7 the top pin) as printed dots (bit 0 the top dot).
std::uint16_t TopPinFirst(unsigned char column) {
    // Reverses the bit order: 0x80, the top pin alone, becomes 0x01, and 0xC0 becomes 0x03. Bits 8
    // and up stay clear, since a column byte drives eight pins.
    std::uint16_t dots = 0;
    for (int pin = 0; pin < 8; ++pin)
        if (column & (0x80 >> pin))
            dots = static_cast<std::uint16_t>(dots | (1u << pin));
    return dots;
}

// How many parameter bytes follow ESC and `command` before any data; -1
// for a command without parameters of its own (an unknown one too).
int FixedParameters(unsigned char command) {
    // The count must be right even for commands that have no effect here, or their parameters
    // would be printed as text. ESC C is listed with one byte; Byte raises that to two when the
    // first is 0.
    switch (command) {
        case '3': case 'A': case 'J': case 'j': case 'C': case 'W': case '-': case 'S':
        case 'x': case '!': case 'I': case 'N': case 'l': case 'Q': case 'R': case 't':
        case 'U': case 's': case 'p': case ' ': case 'a': case 'k': case 'i': case 0x19:
        case 'm': case '/': case 'r': case 'q': case 'w': case '+': case 'b':
            return 1;
        case '?': case '%': case '$': case '\\': case 'e': case 'f': case 'K': case 'L':
        case 'Y': case 'Z':
            return 2;
        case ':': case '*': case '^': case '&': case '(':
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// Starts at the top left of the first sheet with the default settings, but leaves `glyphs` as an
// earlier job left it: downloaded shapes, and a selection still in force, carry over until the
// stream changes them.
EpsonFx::EpsonFx(PaperSize paper, DownloadedGlyphs& glyphs, PageBuilder& builder)
    : paper_(paper), glyphs_(glyphs), builder_(builder) {
    x_ = kPrintLeftMargin;
    y_ = kPrintTopMargin;
    line_spacing_ = kDefaultLineSpacing;
    form_length_ = paper_.height;
    image_modes_ = {0, 1, 2, 3};
}

// Restores the settings but neither moves the head nor ejects the sheet, and what is already
// printed stays. The downloaded shapes survive too; only their selection and the printable control
// codes are switched off.
void EpsonFx::Reset() {
    line_spacing_ = kDefaultLineSpacing;
    form_length_ = paper_.height;
    elite_ = condensed_ = double_width_ = double_width_one_line_ = false;
    emphasized_ = double_strike_ = false;
    tab_stops_.clear();
    default_tabs_ = true;
    image_modes_ = {0, 1, 2, 3};
    glyphs_.Select(false);
    glyphs_.SetControlCodesPrintable(false);
}

double EpsonFx::CellWidth() const {
    double width = condensed_ ? (elite_ ? kCondensedEliteCell : kCondensedCell)
                              : (elite_ ? kEliteCell : kPicaCell);
    // The lasting and the one-line double width do not multiply: with both on, a pica cell is 14.4
    // points, not 28.8.
    if (double_width_ || double_width_one_line_)
        width *= 2;
    return width;
}

// A state machine fed one byte at a time, so a command or an image may be split anywhere between
// calls. `reading_` says what the next byte means, and each data state returns to Text once its
// count or list is complete.
void EpsonFx::Byte(unsigned char byte) {
    switch (reading_) {
        case Reading::Text:
            if ((byte >= 0x20 && byte != 0x7f) ||
                (glyphs_.control_codes_printable() &&
                 DownloadedGlyphs::IsPrintableControlCode(byte)))
                Print(byte);
            else
                Control(byte);
            return;
        case Reading::Command:
            StartCommand(byte);
            return;
        case Reading::Parameters:
            // The byte is stored and counted before the checks below, so the ESC C test sees a
            // count of 1 exactly when its first parameter has just arrived.
            parameters_[static_cast<std::size_t>(parameter_count_++)] = byte;
            // ESC C 0 n: the form length in inches takes one byte more.
            if (command_ == 'C' && parameter_count_ == 1 && byte == 0)
                parameters_needed_ = 2;
            if (parameter_count_ >= parameters_needed_)
                ParametersComplete();
            return;
        case Reading::Image:
            ImageColumn(byte);
            return;
        case Reading::Download:
            DownloadByte(byte);
            return;
        case Reading::Skip:
            // Skip is entered only with a positive count, and the byte that brings it to zero is
            // itself still dropped.
            if (--remaining_ <= 0)
                reading_ = Reading::Text;
            return;
        case Reading::UntilNul:
            ListByte(byte);
            return;
    }
}

void EpsonFx::Control(unsigned char byte) {
    switch (byte) {
        case kEsc:
            reading_ = Reading::Command;
            return;
        case '\b':
            // Moves by the cell width in force now, not by that of the character last printed, and
            // stops at the left margin.
            x_ = std::max(kPrintLeftMargin, x_ - CellWidth());
            return;
        case '\t':
            Tab();
            return;
        case '\n':
        case '\v':  // no vertical tabs are kept: a line feed
            NewLine();
            return;
        case '\f':
            FormFeed();
            return;
        case '\r':
            // Returns the head without feeding paper, so text after a lone CR prints over the same
            // line.
            x_ = kPrintLeftMargin;
            double_width_one_line_ = false;
            return;
        case 0x0e:  // SO
            double_width_one_line_ = true;
            return;
        case 0x0f:  // SI
            condensed_ = true;
            return;
        case 0x12:  // DC2
            condensed_ = false;
            return;
        case 0x14:  // DC4
            double_width_one_line_ = false;
            return;
        default:  // NUL, BEL, DC1, DC3, CAN, DEL and the rest: nothing to print
            return;
    }
}

void EpsonFx::Print(unsigned char code) {
    const double width = CellWidth();
    // Characters beyond the carriage are dropped, not wrapped to a new line, and the head stays
    // where it is.
    if (x_ + width > kWideCarriage.width + kSlack)
        return;  // past the carriage's end
    // A code without a downloaded shape falls back to the built-in character even while the
    // downloaded set is selected.
    const DownloadedGlyph* glyph = glyphs_.selected() ? glyphs_.Find(code) : nullptr;
    if (glyph) {
        // In pica a column is 7.2 / 12 = 0.6 points wide, so the first dots are centred 0.3 points
        // right of the head. A descender sits one pin lower, its top dot centred at 1.5 points
        // instead of 0.5. The twelfth column is never drawn but is part of the advance below.
        const double column_width = width / kMatrixColumns;
        const double top = y_ + kPinPitch / 2 + (glyph->descender ? kPinPitch : 0);
        for (int k = 0; k < DownloadedGlyph::kColumns; ++k)
            builder_.AddDots(x_ + (k + 0.5) * column_width, top, kPinPitch, kDotDiameter,
                             TopPinFirst(glyph->columns[static_cast<std::size_t>(k)]));
    } else {
        // Bold is passed for built-in characters only; downloaded shapes print the same with or
        // without it.
        builder_.AddCharacter(x_, y_, width, line_spacing_, kFontSize, bold(), code);
    }
    x_ += width;
}

void EpsonFx::StartCommand(unsigned char command) {
    command_ = command;
    parameter_count_ = 0;
    parameters_needed_ = FixedParameters(command);
    if (parameters_needed_ > 0) {
        reading_ = Reading::Parameters;
        return;
    }
    // Set before the switch so that a command without data, or an unknown one, is over at once;
    // only the tab lists below change it again.
    reading_ = Reading::Text;
    switch (command) {
        case '@':
            Reset();
            return;
        case '0':
            line_spacing_ = 9.0;  // 1/8 inch
            return;
        case '1':
            line_spacing_ = 7.0;  // 7/72 inch
            return;
        case '2':
            line_spacing_ = kDefaultLineSpacing;
            return;
        case 'E':
            emphasized_ = true;
            return;
        case 'F':
            emphasized_ = false;
            return;
        case 'G':
            double_strike_ = true;
            return;
        case 'H':
            double_strike_ = false;
            return;
        case 'M':
            elite_ = true;
            return;
        case 'P':
            elite_ = false;
            return;
        case 0x0e:  // ESC SO
            double_width_one_line_ = true;
            return;
        case 0x0f:  // ESC SI
            condensed_ = true;
            return;
        case 'D':  // horizontal tab stops, up to 32, ending with NUL
        case 'B':  // vertical tab stops, up to 16, ending with NUL
            list_.clear();
            // Caps the list, so a stream that leaves out the closing NUL cannot swallow more than
            // this many bytes.
            remaining_ = command == 'D' ? 32 : 16;
            reading_ = Reading::UntilNul;
            return;
        default:
            return;
    }
}

void EpsonFx::ParametersComplete() {
    // Set first, because the image, skip, download and list commands below replace it with their
    // own state when data follows.
    reading_ = Reading::Text;
    const unsigned char n = parameters_[0];
    // Low byte first. It has meaning only for the commands with two parameters; after a one-byte
    // command the second byte may be left from an earlier one.
    const int pair = parameters_[0] + 256 * parameters_[1];
    switch (command_) {
        case '3':
            // A point is 1/72 inch, so n/216 inch is n/3 points: 36 gives the default 12.
            line_spacing_ = n / 3.0;  // n/216 inch
            return;
        case 'A':
            line_spacing_ = n;  // n/72 inch
            return;
        case '+':
            line_spacing_ = n / 5.0;  // n/360 inch
            return;
        case 'J':
            // Feeds paper without returning the head to the left margin, unlike a line feed, and
            // may eject the sheet.
            Advance(n / 3.0);
            return;
        case 'j':
            // Feeds backwards as far as the sheet's top edge, which is above the top margin; it
            // never goes back to an earlier sheet.
            y_ = std::max(0.0, y_ - n / 3.0);
            return;
        case 'C':
            if (n == 0) {
                const unsigned char inches = parameters_[1];
                if (inches >= 1 && inches * 72.0 <= kLongestForm)
                    form_length_ = inches * 72.0;
            } else if (n <= 127 && line_spacing_ > 0 && n * line_spacing_ <= kLongestForm) {
                // The length is fixed in points by the spacing in force now: 66 lines at 12 points
                // make 792, and a later change of spacing leaves it so. A length over 22 inches,
                // or a spacing of zero, keeps the old form.
                form_length_ = n * line_spacing_;
            }
            return;
        case 'W':
            double_width_ = (n & 1) != 0;
            return;
        case '!':
            // Sets all five styles at once, so a clear bit switches its style off. For example 36
            // (0x24) means condensed and double width, a cell of 8.4 points, and ends elite,
            // emphasized and double strike. The one-line double width is left alone.
            elite_ = (n & 0x01) != 0;
            condensed_ = (n & 0x04) != 0;
            emphasized_ = (n & 0x08) != 0;
            double_strike_ = (n & 0x10) != 0;
            double_width_ = (n & 0x20) != 0;
            return;
        case 'I':
            glyphs_.SetControlCodesPrintable((n & 1) != 0);
            return;
        case '%':
            glyphs_.Select((n & 1) != 0);
            return;
        case ':':
            glyphs_.CopyBuiltIn();
            return;
        case '?': {
            // Reassigns one of the four letter commands to an ESC * mode. Modes above 6 are
            // ignored, which keeps each entry of `image_modes_` a valid index into the density
            // table.
            const unsigned char mode = parameters_[1];
            const char letters[] = "KLYZ";
            for (std::size_t i = 0; i < 4; ++i)
                if (n == static_cast<unsigned char>(letters[i]) && mode < kModeDensity.size())
                    image_modes_[i] = mode;
            return;
        }
        case '$':
            // An absolute position in 1/60 inch from the left margin: 60 gives 18 + 72 = 90
            // points.
            x_ = std::min(kPrintLeftMargin + pair * 72.0 / 60.0, kWideCarriage.width);
            return;
        case '\\': {
            // The pair is a signed 16-bit number: bytes 136 and 255 make 65416, which is -120, one
            // inch to the left.
            const int step = pair >= 32768 ? pair - 65536 : pair;  // 1/120 inch
            x_ = std::clamp(x_ + step * 72.0 / 120.0, kPrintLeftMargin, kWideCarriage.width);
            return;
        }
        case 'K':
        case 'L':
        case 'Y':
        case 'Z':
            StartImage(image_modes_[command_ == 'K' ? 0 : command_ == 'L' ? 1 : command_ == 'Y' ? 2 : 3],
                       pair);
            return;
        case '*': {
            const int columns = parameters_[1] + 256 * parameters_[2];
            if (n < kModeDensity.size()) {
                StartImage(n, columns);
            } else {
                // Another printer's mode: three bytes a column from mode 32
                // (24 pins), one otherwise; read and dropped.
                remaining_ = static_cast<long>(columns) * (n >= 32 ? 3 : 1);
                // A count of zero must go straight back to text, since Skip would drop one byte
                // before looking at it.
                reading_ = remaining_ > 0 ? Reading::Skip : Reading::Text;
            }
            return;
        }
        case '^':  // nine-pin graphics, two bytes a column: dropped
            remaining_ = 2L * (parameters_[1] + 256 * parameters_[2]);
            reading_ = remaining_ > 0 ? Reading::Skip : Reading::Text;
            return;
        case '(':  // ESC ( c with a two-byte length: dropped
            remaining_ = parameters_[1] + 256 * parameters_[2];
            reading_ = remaining_ > 0 ? Reading::Skip : Reading::Text;
            return;
        case '&': {
            // ESC & NUL n1 n2, then for each code from n1 to n2 the
            // attribute byte and eleven columns.
            const int first = parameters_[1];
            // A reversed range defines nothing, and the bytes after it are read as text again.
            const int last = parameters_[2];
            if (last < first)
                return;
            download_code_ = first;
            // Codes 65 to 67 at twelve bytes each make 36 bytes to come.
            remaining_ = static_cast<long>(last - first + 1) * static_cast<long>(definition_.size());
            definition_filled_ = 0;
            reading_ = Reading::Download;
            return;
        }
        case 'b':  // a vertical tab channel: its stops end with NUL
            list_.clear();
            remaining_ = 16;
            reading_ = Reading::UntilNul;
            return;
        default:
            return;
    }
}

// `mode` must be 0 to 6; both callers see to that. Without columns the state stays Text, as no
// image byte will follow.
void EpsonFx::StartImage(int mode, int columns) {
    if (columns <= 0)
        return;
    image_left_ = x_;
    // Mode 0 has 60 dots per inch, a step of 1.2 points.
    image_step_ = 72.0 / kModeDensity[static_cast<std::size_t>(mode)];
    image_column_ = 0;
    remaining_ = columns;
    reading_ = Reading::Image;
}

void EpsonFx::ImageColumn(unsigned char byte) {
    // Multiplied out from the image's left edge rather than added up, so rounding does not grow
    // along a wide image.
    const double left = image_left_ + static_cast<double>(image_column_) * image_step_;
    // Columns past the carriage are not drawn but are still counted, or the rest of the image
    // would be taken for text.
    if (left + image_step_ <= kWideCarriage.width + kSlack)
        builder_.AddDots(left + image_step_ / 2, y_ + kPinPitch / 2, kPinPitch, kDotDiameter,
                         TopPinFirst(byte));
    ++image_column_;
    if (--remaining_ <= 0) {
        // Text goes on at the image's right edge: 480 columns of mode 0 move the head 576 points,
        // unless the carriage ends first.
        x_ = std::min(image_left_ + static_cast<double>(image_column_) * image_step_,
                      kWideCarriage.width);
        reading_ = Reading::Text;
    }
}

void EpsonFx::DownloadByte(unsigned char byte) {
    definition_[static_cast<std::size_t>(definition_filled_++)] = byte;
    // Each character is stored as soon as its last byte arrives, so a download cut short keeps
    // those already complete.
    if (definition_filled_ == static_cast<int>(definition_.size())) {
        DownloadedGlyph glyph;
        // Attribute bit 7 clear: the character uses the lower eight pins.
        glyph.descender = (definition_[0] & 0x80) == 0;
        std::copy(definition_.begin() + 1, definition_.end(), glyph.columns.begin());
        glyphs_.Define(static_cast<unsigned char>(download_code_), glyph);
        ++download_code_;
        definition_filled_ = 0;
    }
    if (--remaining_ <= 0)
        reading_ = Reading::Text;
}

// A list ends at NUL or with the last stop allowed, whichever comes first; a NUL after a full list
// is then an ordinary control code and does nothing. Vertical stops are read only to get past
// them.
void EpsonFx::ListByte(unsigned char byte) {
    if (byte != 0)
        list_.push_back(byte);
    if (byte != 0 && --remaining_ > 0)
        return;
    reading_ = Reading::Text;
    if (command_ != 'D')
        return;
    // Tab stops at the given columns of the pitch in force.
    tab_stops_.clear();
    // Kept in points from the left margin, so a later change of pitch does not move them: column
    // 10 set in pica stays at 72 points.
    for (unsigned char column : list_)
        tab_stops_.push_back(column * CellWidth());
    // Tab takes the first stop beyond the head and so relies on ascending order.
    std::sort(tab_stops_.begin(), tab_stops_.end());
    if (tab_stops_.size() > kMaxTabStops)
        tab_stops_.resize(kMaxTabStops);
    // ESC D NUL leaves no stop at all.
    default_tabs_ = false;
}

void EpsonFx::Tab() {
    const double from = x_ - kPrintLeftMargin;
    // A negative value means no stop was found, and the head then stays where it is.
    double to = -1;
    if (default_tabs_) {
        const double every = kTabCells * CellWidth();
        // The next multiple strictly beyond the head: in pica stops are 57.6 points apart, so a
        // head at 57.6 goes on to 115.2. The slack keeps a sum that came out a hair below 57.6
        // from stopping there again.
        to = (std::floor(from / every + kSlack) + 1) * every;
    } else {
        for (double stop : tab_stops_) {
            if (stop > from + kSlack) {
                to = stop;
                break;
            }
        }
    }
    if (to < 0 || kPrintLeftMargin + to > kWideCarriage.width)
        return;
    x_ = kPrintLeftMargin + to;
}

// A line feed returns the head as well, so LF alone and CR LF have the same effect.
void EpsonFx::NewLine() {
    x_ = kPrintLeftMargin;
    double_width_one_line_ = false;
    Advance(line_spacing_);
}

void EpsonFx::Advance(double points) {
    y_ += points;
    // The head's full height must fit on the form. With 792 points and 12-point lines the tops run
    // from 18 to 774; the next, 786, would need 795 and ejects the sheet. However long the feed,
    // it ejects one sheet and starts at the top margin, dropping the excess.
    if (y_ + kHeadHeight > form_length_ + kSlack) {
        builder_.Eject(paper_.width, form_length_, kWideCarriage.width);
        y_ = kPrintTopMargin;
    }
}

void EpsonFx::FormFeed() {
    // Ejects without asking whether anything was printed, so form feeds in a row each eject.
    builder_.Eject(paper_.width, form_length_, kWideCarriage.width);
    x_ = kPrintLeftMargin;
    y_ = kPrintTopMargin;
    double_width_one_line_ = false;
}

// Call once after the last byte. Only a marked sheet is ejected, so a job that ends with a form
// feed does not gain an empty one.
void EpsonFx::EndOfJob() {
    if (builder_.marked())
        builder_.Eject(paper_.width, form_length_, kWideCarriage.width);
}

}  // namespace platform
