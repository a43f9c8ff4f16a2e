/*
 * Turns the code carried by a refusal into its fixed message, falling back to the unknown error
 * for codes outside the table.
 */
#include "RouterException.h"

#include "TranslationMark.h"

#include <array>

namespace {
// Indexed by the code constants, so the order must match them: TOO_CLOSE is 3 and picks the fourth
// text.
constexpr std::array<const char*, 6> kMessages = {
    VELUN_TRANSLATE_NOOP("RouterException", "Unknown Error"),
    VELUN_TRANSLATE_NOOP("RouterException", "Nama sudah digunakan"),
    VELUN_TRANSLATE_NOOP("RouterException", "Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*"),
    VELUN_TRANSLATE_NOOP("RouterException", "Jarak Router terlalu dekat"),
    VELUN_TRANSLATE_NOOP("RouterException", "Link ke Router tidak ditemukan"),
    VELUN_TRANSLATE_NOOP("RouterException", "Jumlah Router tidak valid!"),
};
} // namespace

const char* RouterException::GetMessageText() const
{
    if (code < 0 || code >= static_cast<int>(kMessages.size()))
        return kMessages[UNKNOWN];
    return kMessages[static_cast<std::size_t>(code)];
}
