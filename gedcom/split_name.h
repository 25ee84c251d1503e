// Splitting a person's name for the GEDCOM "1 NAME" line.
//
// The database keeps a name as one 40-character field in reading order:
// given names, the surname, then perhaps suffix words (Jr., Sr, II, III, IV,
// M.D. ...), maybe set off by a comma. GEDCOM wants the surname marked, so
// the export finds the last word of the name, steps over trailing suffix
// words, and takes a surname prefix (VAN, VANDER, VON, ST, ST., DE, MC, MAC)
// standing just before the surname into it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gedcom {

struct NameParts {
    std::string given;    // G: given names, blanks kept
    std::string surname;  // S
    std::string suffix;   // T: everything after the surname, with its leading
                          // blank or comma; empty when no surname was found
};

// `SplitName` of the 40-character `Name` (a shorter text is padded with
// spaces, a longer one cut). A name of one word, or one whose only words
// before the suffixes are a single word, has no surname: G is the whole
// 40-character field.
NameParts SplitName(std::string_view name);

// The name's field as the split reads it: the name cut or padded with
// spaces to 40 characters.
struct NameField {
    explicit NameField(std::string_view name);
    std::array<char, 40> chars;
};

// The same parts as `SplitName`, as views of the 40 characters of `field`,
// for the export, which splits every person's name (the record's `Name`
// field as it is).
struct NamePartViews {
    std::string_view given;
    std::string_view surname;
    std::string_view suffix;
};
NamePartViews SplitNameField(const std::array<char, 40>& field);
inline NamePartViews SplitNameField(const NameField& field) {
    return SplitNameField(field.chars);
}

// The parts as the NAME and TITL values take them, as views of the 40
// characters of `field`: the given names and the surname without blanks at
// either end, and the title, which is the suffix without a comma and blank
// that set it off and without blanks at either end. The export writes every
// person's name from these.
struct NameValueParts {
    std::string_view given;
    std::string_view surname;
    std::string_view title;
    int given_blanks = 0;  // the blanks between the given names
};
NameValueParts SplitNameValue(const std::array<char, 40>& field);

}  // namespace gedcom
