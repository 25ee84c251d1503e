// The HP LaserJet's language (PCL 5), as far as the charts need it: reset,
// orientation, page size (letter, legal, A4), lines per inch, pitch, stroke
// weight, cursor positioning, and text with CR, LF, FF, BS and HT.
//
// Escape sequences follow PCL's own syntax: ESC and one character from 30
// to 7E hexadecimal is a two-character command; ESC, a parameterised
// character (21 to 2F), an optional group character (60 to 7E), then
// values each closed by a parameter character, lower case (60 to 7E) to go
// on, upper case (40 to 5E) to end. Commands it does not know are skipped
// that way; the data of data-bearing commands (the value's count of bytes
// after a W, or after ESC &p#X) is read and dropped. Text bytes from 20 to
// FF hexadecimal print as code page 437 characters, which is the PC-8
// symbol set (ESC (10U); a symbol-set command is accepted and changes
// nothing.
#pragma once

#include <string>

#include "platform/printer/page_builder.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_language.h"

namespace platform {

class Pcl5 : public PrinterLanguage {
public:
    Pcl5(PaperSize paper, PageBuilder& builder);

    void Byte(unsigned char byte) override;
    void EndOfJob() override;

private:
    enum class Reading { Text, Escape, Parameters, Data };

    void Reset();
    void Control(unsigned char byte);
    void Print(unsigned char code);
    void TwoCharacterCommand(unsigned char command);
    void ParameterByte(unsigned char byte);
    // One value and its parameter character (in upper case); false when
    // data follows that ends the sequence.
    bool Apply(unsigned char parameter);
    void NewPageSetting();
    void Advance(double points);
    void Eject();
    double page_width() const { return landscape_ ? paper_.height : paper_.width; }
    double page_height() const { return landscape_ ? paper_.width : paper_.height; }
    double cell_width() const { return 72.0 / pitch_; }

    PaperSize default_paper_;
    PageBuilder& builder_;

    PaperSize paper_;
    bool landscape_ = false;
    double line_spacing_ = 0;  // points (the vertical motion index)
    double pitch_ = 0;         // characters per inch
    bool bold_ = false;
    double x_ = 0;  // the next cell's left edge, points from the page's left
    double y_ = 0;  // the line's top, points from the page's top

    Reading reading_ = Reading::Text;
    unsigned char parameterised_ = 0;  // the character after ESC
    unsigned char group_ = 0;          // 0: none yet
    std::string value_;                // digits, sign and point of the value
    bool value_started_ = false;
    long long remaining_ = 0;          // data bytes to drop
};

}  // namespace platform
