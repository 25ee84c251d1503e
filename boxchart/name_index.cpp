// The name index table.
#include "boxchart/name_index.h"

namespace boxchart {

void NameIndex::Add(std::string_view key) {
    std::string entry(key.substr(0, kNameKeyLength));
    entry.resize(kNameKeyLength, ' ');
    keys_.push_back(std::move(entry));
}

}  // namespace boxchart
