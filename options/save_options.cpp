// Saving the options file.
#include "options/save_options.h"

#include "console/fault_text.h"
#include "options/derived_settings.h"

namespace options {
platform::Status SaveOptions(platform::DosFileSystem& files, platform::Bios& bios,
                             const OptionsFile& options) {
    // A failed replacement returns before the Caps Lock rule, which is applied only for options
    // that have reached the disk.
    platform::Status written = files.ReplaceFile(kOptionsFileName, EncodeOptionsFile(options));
    if (!written.ok())
        return written;
    ApplyCapsLockRule(options, bios);
    return platform::Status::Ok();
}

void SaveOptionsOrStop(console::Console& con, const OptionsFile& options) {
    platform::Pc& pc = con.pc();
    for (;;) {
        const platform::Status saved = SaveOptions(pc.files(), pc.bios(), options);
        if (saved.ok())
            return;
        con.Colour(7, 0);
        con.Locate(24, 1);
        con.NewLine();
        con.Print("FOPTIONS.DT4 could not be written: ");
        con.Print(console::FaultText(saved.fault()));
        con.PrintLine(".");
        pc.Beep();
        con.Print("Type R and push enter to try again, or just push enter to stop ");
        std::string answer = con.ReadLine();
        // Only a lone R or r tries again; any other answer, an empty line included, goes on to end
        // the program.
        if (answer != "R" && answer != "r") {
            con.Locate(24, 1);
            // No return follows, so the loop relies on EndProgram not coming back; if it did, the
            // save would be tried again.
            pc.EndProgram();
        }
    }
}

}  // namespace options
