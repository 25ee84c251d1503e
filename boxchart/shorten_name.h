// Fitting a name into a box.
//
// A name that is too long keeps its surname whole (with a prefix such as
// Van, Von, St, De, Mc or Mac, and without the suffixes that follow it) and
// gives up given names from the right, ending them in an initial where
// there is room: "John Henry Smith" in 12 characters is "John Smith", in 9
// "J. Smith"; "John Alexander Smith" in 16 is "John A. Smith"; "Jan Van
// Buren" in 10 is "Van Buren"; "John Smith Jr" in 10 is "John Smith".
#pragma once

#include <string>
#include <string_view>

namespace boxchart {

// `name` is the 40-character Name field as stored; `n` the room in
// characters. A name that fits comes back as its first n characters, its
// padding included; a shortened one has no padding.
std::string ShortenName(std::string_view name, int n);

}  // namespace boxchart
