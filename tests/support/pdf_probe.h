// What the poppler tools say about a PDF: its pages, their sizes, the text
// of each page and the fonts it names. The tests write the PDF's bytes to a
// scratch file and read the tools' output.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PdfProbe {
    bool opened = false;                           // pdfinfo read it
    std::vector<std::pair<double, double>> sizes;  // each page's width and height, points
    std::vector<std::string> page_texts;           // pdftotext -layout of each page
    std::string fonts;                             // pdffonts' output
};

// Runs pdfinfo, pdftotext and pdffonts on the PDF in `bytes`.
PdfProbe ProbePdf(const std::string& bytes);
PdfProbe ProbePdfFile(const std::string& path);

// The standard output of a shell command.
std::string CommandOutput(const std::string& command);

// The lines of a page's text as pdftotext -layout gives them, with the
// blanks at their ends and the empty lines at the page's top and foot
// removed; what a test compares with the lines a stream printed.
std::vector<std::string> TextLines(const std::string& page_text);

// A PNG decoded into grey levels, 0 black to 255 white.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> grey;
    int At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 255;
        return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
};
GreyImage DecodePng(const std::string& png);
