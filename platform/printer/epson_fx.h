// The Epson FX 9-pin printer's language (ESC/P as the FX-80 and its
// successors speak it): text at 10, 12 and 17 characters per inch, double
// width, emphasized and double strike, line spacing and form length, tabs,
// bit images at the printer's densities, downloaded characters.
//
// Unknown escape sequences are skipped by their known lengths (an unknown
// letter takes no parameters); control codes the printer does not use are
// ignored. Every byte from 20 to 7E and from 80 to FF hexadecimal prints as
// its code page 437 character (or as its downloaded shape, when the
// downloaded set is selected and the code was downloaded); DEL is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/page_builder.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_language.h"

namespace platform {

class EpsonFx : public PrinterLanguage {
public:
    EpsonFx(PaperSize paper, DownloadedGlyphs& glyphs, PageBuilder& builder);

    void Byte(unsigned char byte) override;
    void EndOfJob() override;

private:
    enum class Reading {
        Text,        // characters and control codes
        Command,     // the byte after ESC
        Parameters,  // the fixed parameters of the command
        Image,       // the columns of a bit image
        Download,    // the definitions of ESC &
        Skip,        // data that is read and dropped
        UntilNul,    // a list that ends with NUL (tab stops)
    };

    void Reset();
    void Control(unsigned char byte);
    void Print(unsigned char code);
    void StartCommand(unsigned char command);
    void ParametersComplete();
    void ImageColumn(unsigned char byte);
    void DownloadByte(unsigned char byte);
    void ListByte(unsigned char byte);
    void StartImage(int mode, int columns);
    void NewLine();
    void Advance(double points);
    void FormFeed();
    void Tab();
    double CellWidth() const;
    bool bold() const { return emphasized_ || double_strike_; }

    PaperSize paper_;
    DownloadedGlyphs& glyphs_;
    PageBuilder& builder_;

    // Where the next character prints: its cell's left edge and the
    // line's top, in points from the sheet's top left corner.
    double x_ = 0;
    double y_ = 0;
    double line_spacing_ = 0;  // points
    double form_length_ = 0;   // points
    bool elite_ = false;
    bool condensed_ = false;
    bool double_width_ = false;           // ESC W
    bool double_width_one_line_ = false;  // SO, until the line ends
    bool emphasized_ = false;
    bool double_strike_ = false;
    bool default_tabs_ = true;       // a stop every 8 cells
    std::vector<double> tab_stops_;  // else these, after the left margin
    std::array<int, 4> image_modes_{};  // the ESC * mode of ESC K, L, Y and Z

    Reading reading_ = Reading::Text;
    unsigned char command_ = 0;
    std::array<unsigned char, 4> parameters_{};
    int parameter_count_ = 0;
    int parameters_needed_ = 0;
    long remaining_ = 0;  // image columns, download bytes, skipped bytes, list bytes
    // The bit image being read.
    double image_left_ = 0;
    double image_step_ = 0;
    long image_column_ = 0;
    // The definition being read.
    int download_code_ = 0;
    std::array<unsigned char, 1 + DownloadedGlyph::kColumns> definition_{};
    int definition_filled_ = 0;
    std::vector<unsigned char> list_;
};

}  // namespace platform
