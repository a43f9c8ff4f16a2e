#include "ShortString.h"

#include <limits>
#include <stdexcept>

void ShortString::Set(std::string_view text)
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    if (text.size() <= kInline) {
        if (!text.empty())
            std::memcpy(m_bytes, text.data(), text.size());
        m_bytes[kInline] = static_cast<char>(kInline - text.size());
        return;
    }
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("ShortString: text too long");
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(m_bytes, &copy, sizeof copy);
    std::memcpy(m_bytes + sizeof copy, &size, sizeof size);
    m_bytes[kInline] = static_cast<char>(kHeap);
}
