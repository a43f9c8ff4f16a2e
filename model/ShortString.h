#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

// A string of 12 bytes, under half a std::string, for the names that every router carries:
// up to 11 bytes are kept in the object itself, longer texts (up to 16 MiB) on the heap. Reads as
// a std::string_view or a std::string, compares with either and joins them with +, so that code
// written for a std::string name reads the same. Any bytes, NUL included; c_str() is always
// NUL-terminated.
class ShortString {
public:
    static constexpr std::size_t kInline = 11;

    ShortString() { m_bytes[kInline] = static_cast<char>(kInline); }
    ShortString(std::string_view text) { Set(text); }
    ShortString(const std::string& text) : ShortString(std::string_view(text)) {}
    ShortString(const char* text) : ShortString(std::string_view(text)) {}
    ShortString(const ShortString& other) : ShortString(other.view()) {}
    ShortString(ShortString&& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.m_bytes[0] = '\0';
        other.m_bytes[kInline] = static_cast<char>(kInline);
    }
    ~ShortString() { Free(); }

    ShortString& operator=(std::string_view text)
    {
        ShortString copy(text);
        Swap(copy);
        return *this;
    }
    ShortString& operator=(const std::string& text) { return *this = std::string_view(text); }
    ShortString& operator=(const char* text) { return *this = std::string_view(text); }
    ShortString& operator=(const ShortString& other) { return *this = other.view(); }
    ShortString& operator=(ShortString&& other) noexcept
    {
        Swap(other);
        return *this;
    }

    std::size_t size() const
    {
        return OnHeap() ? HeapSize() : kInline - static_cast<unsigned char>(m_bytes[kInline]);
    }
    bool empty() const { return size() == 0; }
    const char* data() const { return OnHeap() ? HeapText() : m_bytes; }
    const char* c_str() const { return data(); }
    std::string_view view() const { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    std::string substr(std::size_t pos = 0, std::size_t n = std::string::npos) const
    {
        return std::string(view().substr(pos, n));
    }

    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ShortString& a, const ShortString& b)
    {
        return a.view() == b.view();
    }
    friend bool operator==(const ShortString& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const ShortString& a, const char* b) { return a.view() == b; }

    friend std::string operator+(const ShortString& a, std::string_view b)
    {
        return Join(a.view(), b);
    }
    friend std::string operator+(std::string_view a, const ShortString& b)
    {
        return Join(a, b.view());
    }
    friend std::string operator+(const ShortString& a, const ShortString& b)
    {
        return Join(a.view(), b.view());
    }
    friend std::string operator+(const ShortString& a, const std::string& b)
    {
        return Join(a.view(), b);
    }
    friend std::string operator+(const std::string& a, const ShortString& b)
    {
        return Join(a, b.view());
    }
    friend std::string operator+(const ShortString& a, const char* b) { return Join(a.view(), b); }
    friend std::string operator+(const char* a, const ShortString& b) { return Join(a, b.view()); }
    friend std::string operator+(const ShortString& a, char b) { return Join(a.view(), {&b, 1}); }
    friend std::string operator+(char a, const ShortString& b) { return Join({&a, 1}, b.view()); }

    friend std::ostream& operator<<(std::ostream& out, const ShortString& s)
    {
        return out << s.view();
    }

private:
    // The last byte tells the form: for a text kept inline, kInline less its size (so that a
    // text of kInline bytes ends in the NUL that this byte then is); kHeap for a text on the
    // heap, whose pointer (8 bytes) and size (3 bytes) lie ahead of it.
    static constexpr unsigned char kHeap = 0xff;
    static constexpr std::size_t kMaxSize = std::size_t{1} << 24;
    static_assert(sizeof(char*) + 3 == kInline,
                  "a heap text's pointer and size fill the bytes ahead of the form");

    bool OnHeap() const { return static_cast<unsigned char>(m_bytes[kInline]) == kHeap; }
    const char* HeapText() const
    {
        const char* text;
        std::memcpy(&text, m_bytes, sizeof text);
        return text;
    }
    std::size_t HeapSize() const
    {
        const auto* size = reinterpret_cast<const unsigned char*>(m_bytes + sizeof(char*));
        return std::size_t{size[0]} | std::size_t{size[1]} << 8 | std::size_t{size[2]} << 16;
    }
    void Set(std::string_view text);
    void Free() noexcept
    {
        if (OnHeap())
            delete[] HeapText();
    }
    void Swap(ShortString& other) noexcept
    {
        char bytes[sizeof m_bytes];
        std::memcpy(bytes, m_bytes, sizeof bytes);
        std::memcpy(m_bytes, other.m_bytes, sizeof bytes);
        std::memcpy(other.m_bytes, bytes, sizeof bytes);
    }
    static std::string Join(std::string_view a, std::string_view b)
    {
        std::string joined;
        joined.reserve(a.size() + b.size());
        joined.append(a).append(b);
        return joined;
    }

    char m_bytes[kInline + 1] = {};
};
