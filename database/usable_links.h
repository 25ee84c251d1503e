// The usable links of a list of links, in order, found without a look at
// each blank link on its own.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "database/fixed_text.h"
#include "database/packed_number.h"

namespace database {

namespace usable_links_detail {

// The `Count` links from `first` on (at most four), as eight bytes, the
// missing ones blank; for each link that is not two blanks, the top bit of
// its bytes that are not blanks. Link i's bits lie at 16 i + 7 and 16 i + 15.
template <std::size_t Count, std::size_t N>
std::uint64_t NotBlankMarks(const std::array<PackedNumber, N>& links, std::size_t first) {
    static_assert(Count >= 1 && Count <= 4);
    std::uint64_t eight = 0x2020202020202020u;
    std::memcpy(&eight, reinterpret_cast<const char*>(links.data()) + 2 * first, 2 * Count);
    return NotBlankBytes(eight);
}

template <std::size_t Count, std::size_t N, typename Visit>
void VisitGroup(const std::array<PackedNumber, N>& links, std::size_t first, Visit& visit) {
    for (std::uint64_t marks = NotBlankMarks<Count>(links, first); marks != 0;) {
        const auto in_group = static_cast<unsigned>(std::countr_zero(marks)) / 16;
        marks &= ~(std::uint64_t{0xffff} << (16 * in_group));
        if (const auto n = UsableLink(links[first + in_group])) {
            visit(*n);
        }
    }
}

}  // namespace usable_links_detail

// Calls `visit(n)` for each link of `links` that points to a record n, as
// UsableLink tells it, in the order of the list. Most lists of links are
// mostly blank (a person's seven message links, a marriage's 24 children),
// and the export follows several of every record: the links are looked at
// four at a time, their eight bytes compared with blanks in one step, and
// only those that are not two blanks are decoded.
template <std::size_t N, typename Visit>
void ForEachUsableLink(const std::array<PackedNumber, N>& links, Visit&& visit) {
    static_assert(sizeof(links) == 2 * N);
    if constexpr (std::endian::native == std::endian::little) {
        // The first link of a group is its lowest two bytes.
        constexpr std::size_t kWholeGroups = N / 4;
        for (std::size_t group = 0; group < kWholeGroups; ++group) {
            usable_links_detail::VisitGroup<4>(links, 4 * group, visit);
        }
        if constexpr (N % 4 != 0) {
            usable_links_detail::VisitGroup<N % 4>(links, 4 * kWholeGroups, visit);
        }
    } else {
        // Elsewhere each link is looked at on its own.
        for (const PackedNumber& link : links) {
            if (const auto n = UsableLink(link)) {
                visit(*n);
            }
        }
    }
}

}  // namespace database
