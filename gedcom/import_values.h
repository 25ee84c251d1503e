// The values the import takes from GEDCOM lines and how it stores them in
// the fixed-width fields: names, titles, note text and place texts.
#pragma once

#include <string>
#include <string_view>

#include "database/person_record.h"
#include "gedcom/import_report.h"

namespace gedcom {

// Every "@@" of `text` from index `from` on, left to right, read as one
// "@": a GEDCOM 5.5.1 file writes each at sign of a value twice, so that
// no text reads as a pointer. A lone "@" stays as it is; "@@@" gives "@@".
void SingleAtSigns(std::string& text, std::size_t from = 0);

// The `Sex` of a "1 SEX" line: column 7, a blank when the line ends before
// it.
char SexValue(std::string_view line);

// The `Name` of a "1 NAME" line of the 2.1 dialect, from columns 8-47. The
// slashes around the surname become blanks, double blanks are closed up
// and "_" becomes a blank; a missing part of the name, written as five
// underscores, or a missing given name or surname, is kept as "_____".
// "John /Smith/" is "John Smith", "/Smith/" is "_____ Smith", "John //" is
// "John _____", "Mary_Ann /Lee/" is "Mary Ann Lee".
std::string NameValue21(std::string_view line);
// The same made in `value`, whose room is kept from name to name.
void NameValue21(std::string_view line, std::string& value);

// The `Name` of a "1 NAME" line of the 2.0 dialect: slashes become blanks,
// double blanks are closed up, then every "_" becomes a blank, so that
// "_____ /Smith/" keeps six blanks in front of "Smith".
std::string NameValue20(std::string_view line);

// Where a title goes (the `TitlePlacement` answer).
inline constexpr int kTitleBeforeName = 1;
inline constexpr int kTitleAfterName = 2;
inline constexpr int kTitleIntoOccupation = 3;

// A "1 TITL" line, columns 8-22, applied to the person as it stands: in
// front of the whole 40-character `Name`, after the `Name` without its
// trailing blanks, or into `Occupation`. Any other placement drops it.
void PlaceTitle(database::PersonRecord& person, std::string_view line, int placement);
// The same, telling `report` of what is lost at line `number`: a title cut
// to its 15 characters, a name made too long by the title in front of it
// or after it, and a title that is dropped.
void PlaceTitle(database::PersonRecord& person, std::string_view line, int placement,
                ImportReport& report, long number);

// The text of a note line, columns 8-87 without trailing blanks; while it is
// longer than the 78 characters of a message line and has a blank in it,
// its first blank is removed.
std::string NoteText(std::string_view line);
// The same made in `text`, whose room is kept from line to line.
void NoteText(std::string_view line, std::string& text);

// The place text of a "2 PLAC" line as it is stored. 2.1 dialect: columns
// 8-57 without blanks at either end, runs of commas as one, no comma in
// front, and a blank after each comma while the text is no longer than 39
// characters: "Boston,Suffolk,Massachusetts" is "Boston, Suffolk,
// Massachusetts", "Boston, Suffolk" is "Boston,  Suffolk", ",,Boston" is
// "Boston". The 2.0 dialect keeps leading blanks and a leading comma.
std::string PlaceText21(std::string_view line);
std::string PlaceText20(std::string_view line);
// The same made in `text`, whose room is kept from place to place.
void PlaceText21(std::string_view line, std::string& text);
void PlaceText20(std::string_view line, std::string& text);

}  // namespace gedcom
