/*
 * Looks up the fixed text for a refusal code; a negative or too large code gets the unknown-error
 * text.
 */
#include "LinkException.h"

#include "TranslationMark.h"

#include <array>

namespace {
// A message's position is its code, so the order must match the constants in LinkException.
constexpr std::array<const char*, 4> kMessages = {
    VELUN_TRANSLATE_NOOP("LinkException", "Unknown Error"),
    VELUN_TRANSLATE_NOOP("LinkException", "Link dua Router ini sudah ada"),
    VELUN_TRANSLATE_NOOP("LinkException", "Kecepatan seharusnya lebih dari nol"),
    VELUN_TRANSLATE_NOOP("LinkException", "Tidak boleh ada link ke diri sendiri"),
};
} // namespace

const char* LinkException::GetMessageText() const
{
    if (code < 0 || code >= static_cast<int>(kMessages.size()))
        return kMessages[UNKNOWN];
    return kMessages[static_cast<std::size_t>(code)];
}
