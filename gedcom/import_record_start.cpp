#include "gedcom/import_record_start.h"

#include "console/gathered_print.h"

namespace gedcom {

namespace {

// `count` blanks, at most 62, without a text made for them: the status line
// writes them after each record's label, to wipe out a longer label before.
std::string_view Blanks(std::size_t count) {
    static constexpr std::string_view kBlanks =
        "                                                              ";
    static_assert(kBlanks.size() == 62);
    return kBlanks.substr(0, count);
}

}  // namespace

bool NextRecord(ImportRun& import, std::string_view& line, bool examine, std::string_view marker,
                std::optional<OtherDialect> other) {
    const std::string_view trailer = import.trailer();
    // When the trailers are level-0 lines, only a level-0 line can end the
    // scan or start a record, and the lines between them can be passed over.
    const bool level_zero_only = IsLevelZero(trailer) && (!other || IsLevelZero(other->trailer));
    for (;; examine = false) {
        if (!examine) {
            if (Begins(line, trailer)) {
                return false;
            }
            if (other && Begins(line, other->trailer)) {
                import.WrongDialect(other->name);
            }
            if (level_zero_only) {
                import.ReadToLevelZero(line);
            } else {
                import.ReadLine(line);
            }
        }
        if (const ScanStop stop = ScanStopAt(line, trailer, marker); stop != ScanStop::None) {
            return stop == ScanStop::Record;
        }
    }
}

int StartIndividual(ImportRun& import, std::string_view line, ReferenceForm form) {
    console::Console& console = import.console();
    const Reference reference = ReadReference(line);
    if (!reference.usable()) {
        import.ReferenceError("ERROR IN   0 INDI   LINE", line);
        return 0;
    }
    // The label and the blanks after it, then the new number over them:
    // each part printed as one text.
    console::GatheredPrint status(console);
    import.StatusAt(1);
    WriteReferenceLabel(reference, form, [&status](std::string_view text) { status.Add(text); });
    status.Add(Blanks(62));
    status.Print();
    const int n = import.PersonNumber(reference.key);
    import.StatusAt(8);
    status.Add("new num is ");
    status.Add(console::SignedNumberText(n));
    status.Print();
    return n;
}

int StartFamily(ImportRun& import, std::string_view line, ReferenceForm form) {
    console::Console& console = import.console();
    const Reference reference = ReadReference(line);
    if (!reference.usable()) {
        import.ReferenceError("ERROR IN   0 FAM   LINE", line);
        return 0;
    }
    console::GatheredPrint status(console);
    import.StatusAt(1);
    WriteReferenceLabel(reference, form, [&status](std::string_view text) { status.Add(text); });
    status.Add(Blanks(30));
    status.Print();
    const int m = import.families.Find(reference.key);
    import.StatusAt(10);
    status.Add("new number is ");
    status.Add(console::SignedNumberText(m));
    status.Print();
    if (m < 1) {
        console.Beep();
        import.Message("");
        console.PrintLine(
            "The marriage number is in the GEDCOM file, but the husband and wife are not!");
        console.PrintLine("The marriage will be ignored.");
        import.report().Shown(import.line_number(),
                              "The marriage number is in the GEDCOM file, but the husband and "
                              "wife are not! The marriage will be ignored.");
        console.Pause(5);
        return 0;
    }
    return m;
}

}  // namespace gedcom
