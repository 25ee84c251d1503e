// The GEDCOM import in the PAF 2.0 dialect, with its date conversion, on
// arbitrary input (the parts and invariants are in import_target.h).
#include "fuzz/import_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::ImportOneInput(data, size, fuzz::ImportDialect::Paf20);
}
