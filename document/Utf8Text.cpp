/*
 * Converts text between Windows-1252 and UTF-8 by way of UTF-16. Encoding hands one code point at
 * a time to AppendUtf8, while decoding checks each sequence itself before the UTF-16 text goes on
 * to the code page conversion. Bad input is replaced, not reported.
 */
#include "Utf8Text.h"

#include "framework/CodePage1252.h"

// The lead byte's high bits give the sequence length, and each later byte carries six bits under
// the mark 0x80. For example, 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    const auto byte = [&](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    // Windows-1252 lies entirely in the basic plane: one UTF-16 unit per character.
    for (const char16_t c : AnsiToUtf16(ansi))
        AppendUtf8(out, c);
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8)
{
    std::u16string wide;
    wide.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            c = lead & 0x07;
        } else {
            // A stray continuation byte, an overlong lead (0xC0, 0xC1) or one past the Unicode
            // range (0xF5 and up).
            wide.push_back(u'?');
            ++i;
            continue;
        }
        // The last byte must exist before the loop reads it; a sequence cut short by the end of
        // the text is malformed.
        bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each count of extra bytes, so that overlong forms such as
        // 0xE0 0x80 0x80 are refused.
        const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            wide.push_back(u'?');
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Anything beyond the basic plane has no Windows-1252 form either.
        wide.push_back(c < 0x10000 ? static_cast<char16_t>(c) : u'?');
    }
    return Utf16ToAnsi(wide);
}
