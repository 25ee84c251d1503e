// The new record number of each cross-reference of a GEDCOM file, by the
// reference's text ("I12", "F3"); 0 for a reference that has none yet.
//
// Every individual and family line of the import looks a reference up, and
// most lines of the second pass look up an individual met long before, so
// the look-up touches as little memory as it can. A key of the usual form,
// a letter and a number without leading zeros ("I12"), is held in an array
// by its number, when the letter is that of the first such key. Any other
// key goes into a flat table: one array of slots, each with the key's hash,
// its number and where its text lies in one shared buffer of all the keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

class ReferenceMap {
public:
    int Find(std::string_view key) const;
    // Gives `key` the number `number`, in place of any it had.
    void Set(std::string_view key, int number);

private:
    // The numbers of the keys of the usual form are below this.
    static constexpr int kNumbered = 65536;
    // The number of a key of the usual form with the map's letter, else -1.
    // The first such key set gives the map its letter.
    int NumberOf(std::string_view key) const;

    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t number = 0;
        std::uint32_t key_at = kFree;  // where the key's text begins in `keys_`
        std::uint32_t key_size = 0;
    };
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;

    // The slot holding `key`, or the free slot where it would go.
    std::size_t SlotOf(std::string_view key, std::uint64_t hash) const;
    void Grow();

    char letter_ = '\0';
    std::vector<int> numbered_;  // by the key's number; 0 for none

    std::vector<Slot> slots_;  // a power of two of them, at most half in use
    std::string keys_;
    std::size_t used_ = 0;
};

}  // namespace gedcom
