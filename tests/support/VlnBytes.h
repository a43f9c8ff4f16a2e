#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// Builds the raw bytes of a network file for tests: integers little-endian, strings with a
// one-byte length (or raw prefix bytes where a test needs another form).
class VlnBytes {
public:
    VlnBytes& I32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_data.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    VlnBytes& Str(std::string_view s)
    {
        m_data.push_back(static_cast<char>(s.size()));
        m_data.append(s);
        return *this;
    }
    VlnBytes& Raw(std::string_view bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    VlnBytes& Router(std::string_view name, std::int32_t x, std::int32_t y)
    {
        return Str(name).I32(x).I32(y);
    }
    VlnBytes& Link(std::string_view a, std::string_view b, std::int32_t distance,
                   std::int32_t speed)
    {
        return Str(a).Str(b).I32(distance).I32(speed);
    }
    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
