// The SpouseMarkList: for children of a second or later marriage of their
// parent, the pair (child's person number, marriage slot), in placing
// order, so that each such box can show which marriage it came from. At
// most 780 pairs are kept; later ones are dropped.
#pragma once

#include <cstddef>
#include <vector>

namespace boxchart {

inline constexpr std::size_t kMostSpouseMarks = 780;

struct SpouseMark {
    int person = 0;
    int marriage_slot = 0;
    friend bool operator==(const SpouseMark&, const SpouseMark&) = default;
};

class SpouseMarkList {
public:
    void Add(int person, int marriage_slot) {
        if (marks_.size() < kMostSpouseMarks)
            marks_.push_back({person, marriage_slot});
    }
    void Clear() { marks_.clear(); }
    const std::vector<SpouseMark>& marks() const { return marks_; }

private:
    std::vector<SpouseMark> marks_;
};

}  // namespace boxchart
