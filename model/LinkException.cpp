#include "LinkException.h"

#include <array>

namespace {
constexpr std::array<const char*, 4> kMessages = {
    "Unknown Error",
    "Link dua Router ini sudah ada",
    "Kecepatan seharusnya lebih dari nol",
    "Tidak boleh ada link ke diri sendiri",
};
} // namespace

const char* LinkException::GetMessageText() const
{
    if (code < 0 || code >= static_cast<int>(kMessages.size()))
        return kMessages[UNKNOWN];
    return kMessages[static_cast<std::size_t>(code)];
}
