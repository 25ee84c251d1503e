// The virtual printer: a job's bytes, as the programs send them to a printer
// port, become printed sheets.
//
// Language. A job is read as an Epson FX 9-pin printer's, unless its first
// escape sequence is ESC & or ESC ( : then it is an HP LaserJet's (PCL 5).
// ESC E first is the Epson's emphasized print, so it stays Epson. Until the
// first escape sequence has come (or 4096 bytes without one) the bytes are
// held; text before it prints in the language it then chooses.
//
// Sheets. Epson: the paper given, `paper.width` wide; a sheet ends at a
// form feed, or when the next line's nine pins would pass the form length
// (ESC C, else the paper's length), so continuous paper is cut at each
// form length; the sheet is the form length tall. A sheet whose text or
// dots reach past the paper's width is printed on wide-carriage paper
// (kWideCarriage's width, the form length tall): the choice is made for
// each sheet when it ends, from the right edge of what is on it. Nothing
// prints past the wide carriage's right edge. PCL: the paper given, or the
// one ESC &l#A chose (letter, legal, A4), its sides swapped in landscape
// (ESC &l1O); a sheet ends at a form feed, at ESC E, at a change of
// orientation or paper with something on the sheet, or when the next line
// would pass the sheet's foot; nothing prints past its right edge.
//
// Margins (both languages): text and images start a quarter inch from the
// sheet's left edge; the first line's top is a quarter inch below its top
// edge (kPrintLeftMargin, kPrintTopMargin).
//
// Positions. A text run's cells sit on the line's top; `cell_height` is the
// line spacing in force, `font_size` 12 points for Epson type at every
// pitch (the width comes from the pitch) and 120 / pitch points for PCL.
// Bit-image and downloaded-glyph dots are 1/72 inch apart down a column,
// each 1 point across; the top pin's dots are centred half a point below
// the line's top, and column j of an image is centred (j + 0.5) columns of
// its density (1/60 to 1/240 inch) after where the image began. A
// downloaded glyph's eleven columns are twelfths of its character cell.
//
// A form feed ejects a sheet even when nothing is on it; the end of the job
// ejects only a sheet with something on it, so a job that prints nothing
// (the Epson download) hands over no sheet at all.
//
// Caps: at most kMaxPagesPerJob (1000) sheets per job; per sheet at most
// kMaxTextRunsPerPage (100,000) text runs, kMaxCharactersPerPage
// (1,000,000) characters and kMaxDotColumnsPerPage (500,000) dot columns.
// What is over a cap is dropped and counted (dropped()). Bit-image columns
// past the carriage's right edge are read and dropped. An escape sequence
// holds at most a few dozen bytes; the data of bit images, downloads and
// PCL's data-bearing commands are read as they come, never held.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/page_builder.h"
#include "platform/printer/page_sink.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_language.h"
#include "platform/result.h"

namespace platform {

class PrinterEmulation {
public:
    // One job on `paper`, with the port's downloaded characters; each
    // finished sheet goes to `sink`.
    PrinterEmulation(PaperSize paper, DownloadedGlyphs& glyphs, PageSink& sink);
    ~PrinterEmulation();
    PrinterEmulation(const PrinterEmulation&) = delete;
    PrinterEmulation& operator=(const PrinterEmulation&) = delete;

    // Any bytes, in any split into calls. Fails once the sink failed.
    Status Feed(std::string_view bytes);
    // The end of the job: the last sheet, when anything is on it. Bytes fed
    // after it are ignored.
    Status Finish();

    int pages() const { return builder_.pages(); }
    const DroppedByCaps& dropped() const { return builder_.dropped(); }

private:
    void Choose(bool pcl);

    PaperSize paper_;
    DownloadedGlyphs& glyphs_;
    PageBuilder builder_;
    std::string held_;  // the bytes before the language is known
    std::unique_ptr<PrinterLanguage> language_;
    bool finished_ = false;
};

}  // namespace platform
