#include "RouterException.h"

#include <array>

namespace {
constexpr std::array<const char*, 6> kMessages = {
    "Unknown Error",
    "Nama sudah digunakan",
    "Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*",
    "Jarak Router terlalu dekat",
    "Link ke Router tidak ditemukan",
    "Jumlah Router tidak valid!",
};
} // namespace

const char* RouterException::GetMessageText() const
{
    if (code < 0 || code >= static_cast<int>(kMessages.size()))
        return kMessages[UNKNOWN];
    return kMessages[static_cast<std::size_t>(code)];
}
