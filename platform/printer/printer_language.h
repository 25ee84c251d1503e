// One printer command language the virtual printer speaks: it reads a
// job's bytes one at a time and prints on the page builder.
#pragma once

namespace platform {

class PrinterLanguage {
public:
    virtual ~PrinterLanguage() = default;
    // The next byte of the job.
    virtual void Byte(unsigned char byte) = 0;
    // The end of the job: the sheet in the printer is ejected when
    // something is on it.
    virtual void EndOfJob() = 0;
};

}  // namespace platform
