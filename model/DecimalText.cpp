/*
 * Formats a float with std::to_chars, whose output ignores the locale, then swaps in the requested
 * point.
 */
#include "DecimalText.h"

#include <charconv>
#include <cmath>

std::string ShortestDecimal(float value, char point)
{
    char text[64];
    const float magnitude = std::fabs(value);
    // Infinity and NaN fail these tests and take the general form, as words without a point.
    const bool plain = magnitude == 0.0f || (magnitude >= 1e-9f && magnitude < 1e16f);
    const std::to_chars_result result =
        plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
              : std::to_chars(text, text + sizeof text, value);
    std::string decimal(text, result.ptr);
    if (point != '.') {
        for (char& c : decimal) {
            if (c == '.')
                c = point;
        }
    }
    return decimal;
}
