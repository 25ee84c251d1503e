#include "gedcom/import_gedcom.h"

#include "database/name_index.h"
#include "gedcom/import_paf20.h"
#include "gedcom/import_paf21.h"
#include "gedcom/import_run.h"

namespace gedcom {
namespace {

// The rebuild speaks through the converter's screen and keeps the import
// when it has come to its end.
class ImportRebuildReport : public database::RebuildReport {
public:
    explicit ImportRebuildReport(ImportRun& import) : import_(import) {}
    void PrintLine(std::string_view text) override { import_.console().PrintLine(text); }
    void Pause(int seconds) override { import_.console().Pause(seconds); }
    void Finished() override {
        import_.KeepImport();
        import_.run().ImportKept = true;
    }
    // A kept import's report comes after the rebuild's last line; one that
    // did not finish is reported once it has been undone.
    void End() override {
        if (import_.run().ImportKept) {
            import_.WriteReport();
        }
        import_.console().pc().EndProgram();
    }

private:
    ImportRun& import_;
};

}  // namespace

void ImportGedcom(Converter& converter) {
    converter.console.NewLine();
    converter.console.NewLine();
    // The dialect decides the line that ends the GEDCOM file.
    const bool paf21 = converter.run.Dialect == GedcomDialect::Paf21;
    ImportRun import(converter, paf21 ? "0 TRLR" : "0 EOF");
    import.BeginJournal();
    // Whatever ends the run before the rebuild has finished (a refusal, a
    // failed write, the end of the keys, anything thrown) undoes it.
    try {
        if (paf21) {
            ImportPaf21(import);
        } else {
            ImportPaf20(import);
        }
        import.CloseGedcomFile();
        import.CloseTextFile();
        ImportRebuildReport report(import);
        database::RebuildNameIndex(converter.files(), converter.database, converter.run.DataPath,
                                   report);
    } catch (...) {
        import.UndoImport();
        import.WriteReport();
        throw;
    }
}

}  // namespace gedcom
