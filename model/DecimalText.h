#pragma once

#include <string>

// The shortest decimal that reads back as exactly `value` in single precision: 0.42, 3,
// 0.0001, 2147483648. Ordinary magnitudes (from 1e-9 up to below 1e16, and zero) are written
// without an exponent; values beyond keep the shorter exponent form. `point` separates the
// fraction, '.' for programs, ',' for the Indonesian user interface.
std::string ShortestDecimal(float value, char point = '.');
