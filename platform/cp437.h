// Code page 437 and Unicode. Everything inside the programs is code page 437
// bytes; conversion happens only at the edge: drawing on a terminal, writing
// a transcript, or turning typed UTF-8 text into a key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point shown for each byte, the glyphs of codes 1-31 and
// 127 included (0 is shown as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is `code_point`, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// UTF-8 encoding of one code point, appended to `out`.
void AppendUtf8(char32_t code_point, std::string& out);

// Code page 437 bytes to UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

// The UTF-8 bytes of one byte's glyph (one to three of them).
std::string_view Cp437GlyphUtf8(std::uint8_t byte);

// UTF-8 text to code page 437; characters the code page lacks become "?",
// and so does each piece of bytes that is no character (platform/utf8.h).
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
