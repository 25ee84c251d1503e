#include "gedcom/reference_map.h"

#include <algorithm>

namespace gedcom {

namespace {

// FNV-1a over the key's bytes, then mixed so that every bit of the result
// depends on every byte: keys such as "I1" to "I6000" differ only in their
// last bytes, and unmixed they would crowd into runs of neighbouring slots.
std::uint64_t HashOf(std::string_view key) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : key) {
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

std::size_t StartSlot(std::uint64_t hash, std::size_t mask) {
    return static_cast<std::size_t>(hash) & mask;
}

// The number of a key of the usual form, a letter and one to five digits
// without a leading zero, below `limit`; -1 for any other key. A NUL is no
// letter here: it stands for "no letter yet" in the map.
inline int UsualNumber(std::string_view key, int limit) {
    const std::size_t size = key.size();
    if (size < 2 || size > 6) {
        return -1;
    }
    // A character's distance from '0', taken unsigned, is below 10 just for
    // a digit: one test for each character, and one for a first digit of 1
    // to 9.
    const auto digit_of = [](char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; };
    if (key[0] == '\0' || digit_of(key[0]) < 10) {
        return -1;
    }
    unsigned number = digit_of(key[1]);
    if (number - 1 > 8) {
        return -1;
    }
    for (std::size_t i = 2; i < size; ++i) {
        const unsigned digit = digit_of(key[i]);
        if (digit > 9) {
            return -1;
        }
        number = number * 10 + digit;
    }
    return number < static_cast<unsigned>(limit) ? static_cast<int>(number) : -1;
}

}  // namespace

// Inline in Find and Set: most look-ups end here, with the key's number.
inline int ReferenceMap::NumberOf(std::string_view key) const {
    if (key.empty() || (letter_ != '\0' && key[0] != letter_)) {
        return -1;
    }
    return UsualNumber(key, kNumbered);
}

std::size_t ReferenceMap::SlotOf(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto short_hash = static_cast<std::uint32_t>(hash);
    for (std::size_t i = StartSlot(hash, mask);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.key_at == kFree) {
            return i;
        }
        if (slot.hash == short_hash && slot.key_size == key.size() &&
            std::string_view(keys_.data() + slot.key_at, slot.key_size) == key) {
            return i;
        }
    }
}

int ReferenceMap::Find(std::string_view key) const {
    if (const int n = NumberOf(key); n >= 0 && letter_ != '\0') {
        return static_cast<std::size_t>(n) < numbered_.size()
                   ? numbered_[static_cast<std::size_t>(n)]
                   : 0;
    }
    if (slots_.empty()) {
        return 0;
    }
    const Slot& slot = slots_[SlotOf(key, HashOf(key))];
    return slot.key_at == kFree ? 0 : slot.number;
}

void ReferenceMap::Set(std::string_view key, int number) {
    if (const int n = NumberOf(key); n >= 0) {
        letter_ = key[0];
        const auto at = static_cast<std::size_t>(n);
        if (at >= numbered_.size()) {
            numbered_.resize(std::min(std::max(at + 1, numbered_.size() * 2),
                                      static_cast<std::size_t>(kNumbered)),
                             0);
        }
        numbered_[at] = number;
        return;
    }
    if ((used_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    const std::uint64_t hash = HashOf(key);
    Slot& slot = slots_[SlotOf(key, hash)];
    if (slot.key_at == kFree) {
        slot.hash = static_cast<std::uint32_t>(hash);
        slot.key_at = static_cast<std::uint32_t>(keys_.size());
        slot.key_size = static_cast<std::uint32_t>(key.size());
        keys_.append(key);
        ++used_;
    }
    slot.number = number;
}

// Twice the slots (64 at first), every key put again where its hash sends
// it; the keys' text stays where it is.
void ReferenceMap::Grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key_at == kFree) {
            continue;
        }
        const std::string_view key(keys_.data() + slot.key_at, slot.key_size);
        std::size_t i = StartSlot(HashOf(key), mask);
        while (slots_[i].key_at != kFree) {
            i = (i + 1) & mask;
        }
        slots_[i] = slot;
    }
}

}  // namespace gedcom
