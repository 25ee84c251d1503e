// A small program for testing the PC layer as a real process: it reports the
// keys it reads and runs a few commands chosen by key.
//   p  pause 5 seconds and say whether a key was waiting afterwards
//   w  say whether a key is waiting
//   s  print 30 numbered lines (the screen scrolls)
//   f  write PROBE.TXT on drive C: and keep it open until the program ends
//   q  stop (status 0)
// Every other key is printed as "KEY <name> <ascii> <ext>".
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    const platform::ProgramInfo info{"sw_probe", "1.0", "A test program for the PC layer."};
    return platform::RunProgram(argc, argv, info, [](platform::Pc& pc) {
        console::Console con(pc);
        con.Clear();
        con.PrintLine("PROBE READY");
        platform::Result<platform::TextWriter> file = platform::Error{};
        for (;;) {
            const platform::Key key = con.ReadKey();
            if (key.IsChar('q')) pc.EndProgram();
            if (key.IsChar('p')) {
                con.Pause(5);
                con.PrintLine(std::string("PAUSED waiting=") + (con.KeyWaiting() ? "yes" : "no"));
            } else if (key.IsChar('w')) {
                con.PrintLine(std::string("WAITING ") + (con.KeyWaiting() ? "yes" : "no"));
            } else if (key.IsChar('s')) {
                for (int i = 1; i <= 30; ++i) con.PrintLine("LINE " + std::to_string(i));
            } else if (key.IsChar('f')) {
                file = pc.files().CreateText("probe.txt");
                if (file.ok()) (void)file.value().WriteLine("written before the end");
                con.PrintLine(file.ok() ? "FILE open" : "FILE failed");
            } else {
                con.PrintLine("KEY " + platform::KeyName(key) + " " + std::to_string(key.ascii) + " " +
                              std::to_string(key.ext));
            }
        }
    });
}
