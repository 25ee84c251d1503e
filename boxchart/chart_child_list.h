// The ChildList of the descendant walk: levels 1 to 7 of 30 slots each.
//
// A slot holds a child's record link (two blanks when empty) and the
// marriage slot that produced the child (1 to 8: its place in the parent's
// MarriageLinks; 0 when empty). Level 1 holds the RootPerson alone; level
// d + 1 the children of the person being visited at level d. Each level
// has a cursor: the slot visited now, 0 before the first.
#pragma once

#include <array>

#include "database/packed_number.h"

namespace boxchart {

inline constexpr int kChildLevels = 7;
inline constexpr int kChildSlots = 30;

struct ChildSlot {
    database::PackedNumber link = database::kNoLink;
    int marriage_slot = 0;

    bool Empty() const { return link == database::kNoLink; }
};

class ChildList {
public:
    // Slot 1-30 of level 1-7; any other slot reads as empty.
    const ChildSlot& Slot(int level, int slot) const {
        static const ChildSlot kNone;
        if (!Inside(level, slot))
            return kNone;
        return levels_[Index(level)][Index(slot)];
    }
    void Set(int level, int slot, ChildSlot value) {
        if (Inside(level, slot))
            levels_[Index(level)][Index(slot)] = value;
    }
    void ClearLevel(int level) {
        if (level >= 1 && level <= kChildLevels)
            levels_[Index(level)].fill(ChildSlot{});
    }

    // The cursor of level 1-7 (0 for any other level).
    int Cursor(int level) const { return Inside(level, 1) ? cursors_[Index(level)] : 0; }
    void SetCursor(int level, int slot) {
        if (Inside(level, 1))
            cursors_[Index(level)] = slot;
    }

private:
    static bool Inside(int level, int slot) {
        return level >= 1 && level <= kChildLevels && slot >= 1 && slot <= kChildSlots;
    }
    static std::size_t Index(int n) { return static_cast<std::size_t>(n - 1); }

    std::array<std::array<ChildSlot, kChildSlots>, kChildLevels> levels_{};
    std::array<int, kChildLevels> cursors_{};
};

}  // namespace boxchart
