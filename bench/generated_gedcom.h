// The GEDCOM file the import benchmarks read: the 2.1 dialect with 6000
// individuals and 3000 families (the most the name index takes). The full
// shape has places, dates, note lines and, for every tenth individual,
// notes long enough to go to a person text file (about 2.9 MB); the compact
// shape has the same people and families with a birth, a short place and
// one short note line each, and no person text files (about 1.25 MB).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

constexpr int kIndividuals = 6000;
constexpr int kFamilies = 3000;
constexpr int kLongNotesEvery = 10;  // every tenth individual has 8 note lines

enum class GedcomShape { kFull, kCompact };

struct GedcomCounts {
    int note_lines = 0;
    int places = 0;
    std::uintmax_t bytes = 0;
};

// The whole file, lines ending in CR LF. Family m joins individuals 2m - 1
// and 2m; its children are individuals of later families, up to three each.
inline std::string GeneratedGedcom(GedcomCounts& counts, GedcomShape shape = GedcomShape::kFull) {
    const bool full = shape == GedcomShape::kFull;
    std::string text;
    counts = GedcomCounts{};
    auto line = [&](const std::string& l) {
        text += l;
        text += "\r\n";
    };
    line("0 HEAD");
    line("1 SOUR BENCH");
    line("1 CHAR ANSI");
    std::vector<int> parents(kIndividuals + 1, 0);
    for (int m = 1; m <= kFamilies; ++m) {
        for (int k = 0; k < 3; ++k) {
            const int child = 2 * m + 1 + 3 * (m - 1) + k;
            if (child <= kIndividuals) {
                parents[static_cast<std::size_t>(child)] = m;
            }
        }
    }
    for (int n = 1; n <= kIndividuals; ++n) {
        const std::string id = std::to_string(n);
        line("0 @I" + id + "@ INDI");
        line("1 NAME Given" + id + (full ? " Middle" : "") + " /Surname" + std::to_string(n % 97) +
             "/" + (n % 13 == 0 ? " Jr." : ""));
        line(n % 2 == 1 ? "1 SEX M" : "1 SEX F");
        line("1 BIRT");
        line("2 DATE " + std::to_string(1 + n % 28) + " MAY 1850");
        if (!full) {
            line("2 PLAC Town,County");
            ++counts.places;
            line("1 NOTE Short note " + id);
            ++counts.note_lines;
        } else {
            line("2 PLAC Parish of Somewhere,County,Country");
            line("1 DEAT");
            line("2 DATE " + std::to_string(1 + n % 28) + " JUN 1920");
            line("2 PLAC Town,County");
            counts.places += 2;
            line("1 OCCU Farmer");
            line("1 REFN R" + id);
            const int notes = n % kLongNotesEvery == 0 ? 8 : 2;
            for (int k = 1; k <= notes; ++k) {
                line((k == 1 ? "1 NOTE " : "2 CONT ") + std::string("A note line of person ") + id +
                     " that runs on for a while, number " + std::to_string(k));
            }
            counts.note_lines += notes;
        }
        const int m = (n + 1) / 2;
        if (m <= kFamilies) {
            line("1 FAMS @F" + std::to_string(m) + "@");
        }
        if (parents[static_cast<std::size_t>(n)] > 0) {
            line("1 FAMC @F" + std::to_string(parents[static_cast<std::size_t>(n)]) + "@");
        }
    }
    for (int m = 1; m <= kFamilies; ++m) {
        line("0 @F" + std::to_string(m) + "@ FAM");
        line("1 HUSB @I" + std::to_string(2 * m - 1) + "@");
        line("1 WIFE @I" + std::to_string(2 * m) + "@");
        for (int k = 0; k < 3; ++k) {
            const int child = 2 * m + 1 + 3 * (m - 1) + k;
            if (child <= kIndividuals) {
                line("1 CHIL @I" + std::to_string(child) + "@");
            }
        }
        line("1 MARR");
        line("2 DATE 12 JUN 1875");
        line(full ? "2 PLAC Church of Somewhere,Town" : "2 PLAC Church,Town");
        ++counts.places;
    }
    line("0 TRLR");
    counts.bytes = text.size();
    return text;
}

// Writes the file to `path`; what it holds.
inline GedcomCounts WriteGeneratedGedcom(const std::string& path,
                                         GedcomShape shape = GedcomShape::kFull) {
    GedcomCounts counts;
    const std::string text = GeneratedGedcom(counts, shape);
    std::ofstream(path, std::ios::binary) << text;
    return counts;
}

}  // namespace bench
