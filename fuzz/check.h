// Invariants of the fuzz targets. A broken invariant is a finding like a
// crash: it is reported on standard error and the process aborts, so that
// libFuzzer keeps the input that broke it.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

inline void Check(bool holds, std::string_view what) {
    if (!holds) {
        Fail(what);
    }
}

// Bytes made readable for a report: printable ASCII as it is, anything else
// as \xNN.
std::string Escaped(std::string_view bytes);

}  // namespace fuzz
