#pragma once

#include <QString>

#include <string>
#include <string_view>

// File names as the system holds them, bytes, in QString and back without loss. Valid UTF-8
// is decoded as usual; each byte that is not part of valid UTF-8 becomes one of the lone
// surrogates U+DC80..U+DCFF, which valid text never holds, and turns back into that byte.
// A name that Qt's own decoding would spoil (and then report as missing) opens, saves and
// shows (with a replacement mark for the odd bytes) like any other.
QString FileNameFromBytes(std::string_view bytes);
// The bytes of a name made by FileNameFromBytes, or of any other text (as UTF-8).
std::string FileNameBytes(const QString& name);
