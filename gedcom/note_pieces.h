// A note line whose text grew past the 78 characters of a message line, by
// "CONC" lines joined to it or as a line of a note record, is cut into
// pieces that fit: each cut comes after the last blank within the first 79
// characters of what is left (that blank is dropped), or after 78
// characters where there is no blank. The first piece keeps the line's own
// tag ("1 NOTE" or "2 CONT"); the others become "2 CONT" lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// The text of a message line at most.
inline constexpr std::size_t kNoteTextLength = 78;

// The pieces of the note line whose first seven characters are `head`
// ("1 NOTE " or "2 CONT ") and whose text is `text`: whole lines, each with
// at most 78 characters of text. Blanks at the end of `text` do not count.
std::vector<std::string> NotePieces(std::string_view head, std::string_view text);

}  // namespace gedcom
