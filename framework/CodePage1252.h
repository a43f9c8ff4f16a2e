#pragma once

#include <string>
#include <string_view>

// Conversions between UTF-16 and the Windows-1252 single-byte code page in which names are
// stored. A character with no Windows-1252 equivalent becomes '?', the code page's default
// character; there is no best-fit mapping.
std::string Utf16ToAnsi(std::u16string_view text);
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the control characters of the same value.
std::u16string AnsiToUtf16(std::string_view text);
