// The PC object: key reading with Caps Lock, pauses, and named outputs.
#include "platform/pc.h"

namespace platform {
namespace {

// Teletype output on the screen ("SCRN:"): bytes are characters, CR moves to
// column 1 of a new line (LF after CR is swallowed), a lone LF is a new line.
class ScreenSink : public ByteSink {
public:
    explicit ScreenSink(Pc& pc) : pc_(pc) {}
    // The carriage-return state lives on between calls, so a CR LF pair split over two writes
    // still gives one new line. For "AB\r\nC" the CR writes "AB" and starts a line, the LF is
    // dropped, and the last write puts out "C".
    Status Write(std::string_view bytes) override {
        Screen& screen = pc_.screen();
        std::size_t start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c != '\r' && c != '\n') {
                // A character in between breaks the pair: CR, X, LF starts two new lines.
                after_cr_ = false;
                continue;
            }
            screen.Write(bytes.substr(start, i - start));
            start = i + 1;
            if (c == '\n' && after_cr_) {
                after_cr_ = false;
                continue;
            }
            screen.NewLine();
            after_cr_ = (c == '\r');
        }
        screen.Write(bytes.substr(start));
        // Reported once per call, when all of the text is on the screen.
        pc_.Changed();
        return Status::Ok();
    }
    Status Close() override { return Status::Ok(); }

private:
    Pc& pc_;
    bool after_cr_ = false;
};

}  // namespace

Key Pc::ReadKey() {
    // Output still held back by the display must be visible before the program blocks for a key.
    Present();
    Key key = keyboard_.ReadKey();
    // Swaps case both ways, 'a' (97) to 'A' (65) and back; extended keys have no ASCII half and
    // pass unchanged.
    if (bios_.CapsLock() && !key.IsExtended()) {
        if (key.ascii >= 'a' && key.ascii <= 'z') {
            key.ascii = static_cast<std::uint8_t>(key.ascii - 32);
        } else if (key.ascii >= 'A' && key.ascii <= 'Z') {
            key.ascii = static_cast<std::uint8_t>(key.ascii + 32);
        }
    }
    return key;
}

void Pc::Pause(int seconds) {
    Present();
    clock_.Pause(seconds, keyboard_);
}

void Pc::Delay(int milliseconds) {
    Present();
    clock_.Delay(milliseconds);
}

Result<std::unique_ptr<ByteSink>> Pc::OpenOutputDevice(std::string_view name) {
    switch (ParseDeviceName(name)) {
        // The sink keeps a reference to this object, so it must not outlive it.
        case DeviceName::Scrn: return std::unique_ptr<ByteSink>(std::make_unique<ScreenSink>(*this));
        case DeviceName::Nul: return MakeNullSink();
        case DeviceName::Lpt1: return devices_.OpenPort(1);
        case DeviceName::Lpt2: return devices_.OpenPort(2);
        case DeviceName::None: break;
    }
    // Only names that are no device get here; a failed open goes back to the caller as its error.
    auto writer = files_.AppendText(name);
    if (!writer.ok()) return writer.error();
    class FileSink : public ByteSink {
    public:
        explicit FileSink(TextWriter writer) : writer_(std::move(writer)) {}
        Status Write(std::string_view bytes) override { return writer_.Write(bytes); }
        Status Close() override { return writer_.Close(); }

    private:
        TextWriter writer_;
    };
    return std::unique_ptr<ByteSink>(std::make_unique<FileSink>(std::move(writer.value())));
}

}  // namespace platform
