/*
 * Counts records from file lengths and writes an input's database parts to disk.
 */
#include "fuzz/database_files.h"

#include "fuzz/scratch_dir.h"

namespace fuzz {

long CountOfLength(std::uint64_t length, std::size_t record_length) {
    const std::uint64_t whole = length / record_length;
    const std::uint64_t rest = length % record_length;
    // next = whole + 1 + rest / record_length, rounded.
    std::uint64_t next = whole + 1;
    // For records of 230, 345 bytes leave next at 2 (count 1), but 575 raise 3 to 4 (count 3).
    if (2 * rest > record_length || (2 * rest == record_length && next % 2 == 1)) {
        ++next;
    }
    return static_cast<long>(next) - 1;
}

void WriteDatabase(const std::vector<std::optional<std::string_view>>& parts,
                   std::size_t first_part) {
    for (std::size_t i = 0; i < kDatabaseFiles.size(); ++i) {
        // A list that ends early is treated like absent parts.
        if (first_part + i < parts.size() && parts[first_part + i]) {
            ScratchDir::Get().Write(kDatabaseFiles[i], *parts[first_part + i]);
        }
    }
}

}  // namespace fuzz
