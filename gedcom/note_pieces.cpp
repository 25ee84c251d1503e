/*
 * Works through the text from front to back as a shrinking view, copying out one tagged piece for
 * each cut.
 */
#include "gedcom/note_pieces.h"

#include "database/fixed_text.h"

namespace gedcom {

std::vector<std::string> NotePieces(std::string_view head, std::string_view text) {
    std::vector<std::string> pieces;
    std::string_view rest = database::TrimRight(text);
    std::string_view tag = head;
    while (rest.size() > kNoteTextLength) {
        // Looking at 79 characters lets a blank at index 78 end a full 78-character piece.
        const std::size_t blank = rest.substr(0, kNoteTextLength + 1).rfind(' ');
        if (blank == std::string_view::npos) {
            pieces.push_back(std::string(tag) + std::string(rest.substr(0, kNoteTextLength)));
            rest.remove_prefix(kNoteTextLength);
        } else {
            pieces.push_back(std::string(tag) + std::string(rest.substr(0, blank)));
            rest.remove_prefix(blank + 1);
        }
        tag = "2 CONT ";
    }
    // Blank text still gives one piece, the tag alone.
    pieces.push_back(std::string(tag) + std::string(rest));
    return pieces;
}

}  // namespace gedcom
