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
    if (paf21) {
        ImportPaf21(import);
    } else {
        ImportPaf20(import);
    }
    import.CloseGedcomFile();
    // 3.
    database::RebuildNameIndex(converter.console.pc(), converter.database, converter.run.DataPath,
                               import.text_file());
}

}  // namespace gedcom
