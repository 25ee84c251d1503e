#include "gedcom/import_gedcom.h"

#include "database/name_index.h"
#include "gedcom/import_paf20.h"
#include "gedcom/import_paf21.h"
#include "gedcom/import_run.h"

namespace gedcom {

void ImportGedcom(Converter& converter) {
    // 1.
    converter.console.NewLine();
    converter.console.NewLine();
    // 2.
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
        database::RebuildNameIndex(converter.console.pc(), converter.database,
                                   converter.run.DataPath, [&] { import.KeepImport(); });
    } catch (...) {
        import.UndoImport();
        throw;
    }
}

}  // namespace gedcom
