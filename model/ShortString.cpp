/*
 * Packs a short text into the object's own bytes, or copies a longer one to the heap and packs its
 * pointer and size.
 */
#include "ShortString.h"

#include <limits>
#include <stdexcept>

// Frees nothing, so the object must not own a heap text yet.
void ShortString::Set(std::string_view text)
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    if (text.size() <= kInline) {
        if (!text.empty())
            std::memcpy(m_bytes, text.data(), text.size());
        m_bytes[kInline] = static_cast<char>(kInline - text.size());
        return;
    }
    if (text.size() >= kMaxSize)
        throw std::length_error("ShortString: text too long");
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    std::memcpy(m_bytes, &copy, sizeof copy);
    // Low byte first, as HeapSize reads it: size 300 is stored as 44, 1, 0.
    for (std::size_t i = 0; i < 3; ++i)
        m_bytes[sizeof copy + i] = static_cast<char>(text.size() >> (8 * i) & 0xff);
    m_bytes[kInline] = static_cast<char>(kHeap);
}
