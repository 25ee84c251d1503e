// The virtual printer: which language a job speaks, and its bytes read in
// that language.
#include "platform/printer/printer_emulation.h"

#include "platform/printer/epson_fx.h"
#include "platform/printer/pcl5.h"

namespace platform {
namespace {

constexpr char kEsc = '\x1b';
// With no escape sequence in this many bytes, the job is Epson.
constexpr std::size_t kMostHeldBytes = 4096;

}  // namespace

PrinterEmulation::PrinterEmulation(PaperSize paper, DownloadedGlyphs& glyphs, PageSink& sink)
    : paper_(paper), glyphs_(glyphs), builder_(sink) {}

PrinterEmulation::~PrinterEmulation() = default;

void PrinterEmulation::Choose(bool pcl) {
    if (pcl)
        language_ = std::make_unique<Pcl5>(paper_, builder_);
    else
        language_ = std::make_unique<EpsonFx>(paper_, glyphs_, builder_);
    const std::string held = std::move(held_);
    held_.clear();
    for (char c : held)
        language_->Byte(static_cast<unsigned char>(c));
}

Status PrinterEmulation::Feed(std::string_view bytes) {
    if (finished_)
        return builder_.status();
    std::size_t i = 0;
    // The language is the one the first escape sequence names.
    for (; !language_ && i < bytes.size(); ++i) {
        held_ += bytes[i];
        const std::size_t size = held_.size();
        // The byte after the first ESC decides (the bytes before it hold no
        // ESC, or it would have decided already).
        if (size >= 2 && held_[size - 2] == kEsc) {
            const char next = held_[size - 1];
            Choose(next == '&' || next == '(');
        } else if (size >= kMostHeldBytes && held_.back() != kEsc) {
            Choose(false);
        }
    }
    for (; i < bytes.size() && builder_.status().ok(); ++i)
        language_->Byte(static_cast<unsigned char>(bytes[i]));
    return builder_.status();
}

Status PrinterEmulation::Finish() {
    if (finished_)
        return builder_.status();
    finished_ = true;
    if (!language_)
        Choose(false);
    if (builder_.status().ok())
        language_->EndOfJob();
    return builder_.status();
}

}  // namespace platform
