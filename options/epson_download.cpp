// The Epson character download: not in this version yet.
#include "options/epson_download.h"

namespace options {

void EpsonDownloadDialogue(console::Console& con) {
    con.Locate(18, 28);
    con.Print("Epson printer setup is not available yet");
    con.Pause(2);
}

}  // namespace options
