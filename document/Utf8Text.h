#pragma once

#include <string>
#include <string_view>

// Router names are single-byte text in Windows-1252; the exchange formats are UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// A character with no Windows-1252 equivalent, and every malformed byte, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);

// Appends the UTF-8 form of one code point (at most 0x10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t c);
