// A few short markers asked of many lines: whether each line contains
// them. A level-0 line of the import's first pass is asked for the
// marker of every kind of record the import stores and for the marker of
// the next pass, which all begin with "@" and are a few bytes long.
//
// The line is looked through once for the markers' first character
// (CharacterPlaces); at each place its next eight bytes are read as one
// word and compared with every marker at once, instead of byte by byte for
// each marker. A marker longer than eight bytes, one that begins with
// another character, and a line too long for one look are asked through
// Contains, which gives the same answers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/character_places.h"
#include "gedcom/import_line.h"

namespace gedcom {

class LineMarkers {
public:
    // Adds `marker`; it is asked for by the number it is given (from 0, in
    // the order they are added).
    std::size_t Add(std::string_view marker) {
        if (markers_.empty() && !marker.empty()) {
            lead_ = marker[0];
        }
        Marker added{std::string(marker), 0, 0, false};
        if (!marker.empty() && marker.size() <= 8 && marker[0] == lead_) {
            unsigned char bytes[8] = {};
            unsigned char mask[8] = {};
            for (std::size_t i = 0; i < marker.size(); ++i) {
                bytes[i] = static_cast<unsigned char>(marker[i]);
                mask[i] = 0xFF;
            }
            std::memcpy(&added.word, bytes, 8);
            std::memcpy(&added.mask, mask, 8);
            added.quick = true;
        }
        markers_.push_back(std::move(added));
        return markers_.size() - 1;
    }

    // One line looked through for the markers' first character, then asked
    // for each marker as wanted. The line must stay as it is meanwhile.
    class Look {
    public:
        Look(const LineMarkers& markers, std::string_view line)
            : markers_(markers),
              line_(line),
              quick_(line.size() >= 8 && line.size() <= CharacterPlaces::kMostKept) {
            if (quick_) {
                places_ = CharacterPlaces(line, markers.lead_).places();
            }
        }
        // True when the line contains marker `n`, as Contains tells. The
        // places are tried from the last one back, as the markers of
        // records mostly end their line.
        bool Holds(std::size_t n) const {
            const Marker& marker = markers_.markers_[n];
            if (!quick_ || !marker.quick) {
                return Contains(line_, marker.text);
            }
            const std::size_t size = line_.size();
            for (std::uint64_t rest = places_; rest != 0;) {
                const auto at = static_cast<std::size_t>(63 - std::countl_zero(rest));
                rest &= ~(std::uint64_t{1} << at);
                if (size - at >= marker.text.size() &&
                    ((EightFrom(line_, at) ^ marker.word) & marker.mask) == 0) {
                    return true;
                }
            }
            return false;
        }

    private:
        const LineMarkers& markers_;
        std::string_view line_;
        bool quick_;               // of a length looked at in words
        std::uint64_t places_ = 0;  // bit i: line_[i] is the lead character
    };

private:
    struct Marker {
        std::string text;
        std::uint64_t word;  // its bytes as they lie in memory, zero after them
        std::uint64_t mask;  // all ones over its bytes
        bool quick;          // at most eight bytes, beginning with lead_
    };

    // The eight bytes of `line` from `at` as they lie in memory, those past
    // its end read as zero, without reading past it: a line of at least
    // eight bytes is read at its last eight where fewer are left.
    static std::uint64_t EightFrom(std::string_view line, std::size_t at) {
        std::uint64_t word = 0;
        if (line.size() - at >= 8) {
            std::memcpy(&word, line.data() + at, 8);
            return word;
        }
        std::memcpy(&word, line.data() + line.size() - 8, 8);
        const auto shift = static_cast<unsigned>(8 * (at + 8 - line.size()));
        if constexpr (std::endian::native == std::endian::little) {
            return word >> shift;
        } else {
            return word << shift;
        }
    }

    std::vector<Marker> markers_;
    char lead_ = '@';  // the first character of the first marker
};

}  // namespace gedcom
