/*
 * Stores and loads integers and strings as little-endian binary data over a standard stream.
 * Storing gathers bytes in a pending buffer that reaches the stream when it fills, on Flush or on
 * destruction, so the stream must outlive the archive. Loading is unbuffered here: every operator
 * ends in Read, which throws when the data runs short. Values carry no tags, so they must be
 * loaded in the order and with the types they were stored in.
 */
#include "CArchive.h"

#include "CodePage1252.h"

#include <algorithm>
#include <istream>
#include <ostream>

const char* CArchiveException::GetMessageText() const
{
    switch (m_cause) {
    case endOfFile:
        return "Unexpected file format.";
    case genericException:
        break;
    }
    return "Failed to open document.";
}

namespace {
// Bytes a storing archive gathers before it hands them to the stream.
constexpr std::size_t kPendingBytes = 64 * 1024;
} // namespace

CArchive::CArchive(std::ostream& out) : m_mode(store), m_out(&out)
{
    m_pending.reserve(kPendingBytes);
}

CArchive::CArchive(std::istream& in) : m_mode(load), m_in(&in) {}

// A destructor has no way to report a failed write; a caller that needs the outcome calls Flush
// first.
CArchive::~CArchive()
{
    if (m_out != nullptr)
        WriteOut();
}

// The buffer never grows past kPendingBytes, so the reserved space is enough. With 65,530 bytes
// pending, 10 more first push the old ones out and then wait alone. A piece as large as the whole
// buffer skips it, but only after WriteOut, which keeps the bytes in order.
void CArchive::Write(const void* data, std::size_t size)
{
    if (m_pending.size() + size > kPendingBytes) {
        WriteOut();
        if (size >= kPendingBytes) {
            m_out->write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
            return;
        }
    }
    m_pending.append(static_cast<const char*>(data), size);
}

void CArchive::WriteOut()
{
    if (m_pending.empty())
        return;
    m_out->write(m_pending.data(), static_cast<std::streamsize>(m_pending.size()));
    m_pending.clear();
}

// All or nothing for the caller: a partial read throws, though the stream has then already moved
// on.
void CArchive::Read(void* data, std::size_t size)
{
    m_in->read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(m_in->gcount()) != size)
        throw CArchiveException(CArchiveException::endOfFile);
}

namespace {
// Shifting instead of copying memory makes the layout independent of the host's byte order.
// Widening to 64 bits first keeps the shifts valid for every T used here.
template <typename T> void PutLittleEndian(std::uint8_t* bytes, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
}

template <typename T> T GetLittleEndian(const std::uint8_t* bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}
} // namespace

std::uint8_t CArchive::ReadU8()
{
    std::uint8_t b = 0;
    Read(&b, 1);
    return b;
}

std::uint16_t CArchive::ReadU16()
{
    std::uint8_t bytes[2];
    Read(bytes, sizeof bytes);
    return GetLittleEndian<std::uint16_t>(bytes);
}

std::uint32_t CArchive::ReadU32()
{
    std::uint8_t bytes[4];
    Read(bytes, sizeof bytes);
    return GetLittleEndian<std::uint32_t>(bytes);
}

std::uint64_t CArchive::ReadU64()
{
    std::uint8_t bytes[8];
    Read(bytes, sizeof bytes);
    return GetLittleEndian<std::uint64_t>(bytes);
}

// Grows by at most 64 KB before each read, so a prefix claiming 4 billion bytes in a 10-byte file
// costs one chunk before Read throws.
std::string CArchive::ReadBytes(std::uint64_t count)
{
    constexpr std::uint64_t kChunk = 64 * 1024;
    std::string bytes;
    while (count > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min(count, kChunk));
        const std::size_t done = bytes.size();
        bytes.resize(done + piece);
        Read(bytes.data() + done, piece);
        count -= piece;
    }
    return bytes;
}

CArchive& CArchive::operator<<(std::int32_t value)
{
    std::uint8_t bytes[4];
    PutLittleEndian(bytes, static_cast<std::uint32_t>(value));
    Write(bytes, sizeof bytes);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value)
{
    value = static_cast<std::int32_t>(ReadU32());
    return *this;
}

// The length takes the shortest prefix that fits, and each all-ones value announces the next wider
// field. A 300-byte string starts with 0xFF 0x2C 0x01, followed by the text.
CArchive& CArchive::operator<<(const std::string& text)
{
    const std::uint64_t n = text.size();
    std::uint8_t prefix[15];
    std::size_t used = 0;
    if (n < 0xFF) {
        prefix[used++] = static_cast<std::uint8_t>(n);
    } else {
        prefix[used++] = 0xFF;
        // 0xFFFE is excluded as well as 0xFFFF, because the loader takes it as the mark of a
        // UTF-16 string; a string of exactly that length uses the 32-bit form.
        if (n < 0xFFFE) {
            PutLittleEndian(prefix + used, static_cast<std::uint16_t>(n));
            used += 2;
        } else {
            PutLittleEndian(prefix + used, std::uint16_t{0xFFFF});
            used += 2;
            if (n < 0xFFFFFFFF) {
                PutLittleEndian(prefix + used, static_cast<std::uint32_t>(n));
                used += 4;
            } else {
                PutLittleEndian(prefix + used, std::uint32_t{0xFFFFFFFF});
                used += 4;
                PutLittleEndian(prefix + used, n);
                used += 8;
            }
        }
    }
    Write(prefix, used);
    Write(text.data(), text.size());
    return *this;
}

// Assigns `text` only once all its bytes are read, so a throw leaves the old value in place.
CArchive& CArchive::operator>>(std::string& text)
{
    bool wide = false;
    std::uint64_t length = 0;
    std::uint8_t b = ReadU8();
    if (b != 0xFF) {
        length = b;
    } else {
        std::uint16_t w = ReadU16();
        bool haveLength = false;
        // After the mark the length starts over in its byte form, so 0xFF 0xFE 0xFF 0x03 announces
        // three UTF-16 units, six bytes of data.
        if (w == 0xFFFE) {
            wide = true;
            b = ReadU8();
            if (b != 0xFF) {
                length = b;
                haveLength = true;
            } else {
                w = ReadU16();
            }
        }
        if (!haveLength) {
            if (w != 0xFFFF) {
                length = w;
            } else {
                const std::uint32_t d = ReadU32();
                if (d != 0xFFFFFFFF) {
                    length = d;
                } else {
                    length = ReadU64();
                    // Keeps `length * 2` below from overflowing.
                    if (length > 0x7FFFFFFF)
                        throw CArchiveException(CArchiveException::genericException);
                }
            }
        }
    }

    if (!wide) {
        std::string bytes = ReadBytes(length);
        // The text ends at the first zero byte, though all the counted bytes are consumed so that
        // the next field starts in the right place. Without a zero, find returns npos and the size
        // wins.
        text.assign(bytes.data(), std::min(bytes.size(), bytes.find('\0')));
        return *this;
    }
    // The length counts UTF-16 units, hence two bytes for each.
    const std::string bytes = ReadBytes(length * 2);
    std::u16string units;
    units.reserve(length);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    text = Utf16ToAnsi(units);
    return *this;
}

// A loading archive has nothing to write and reports success. The stream's state is sticky, so the
// result also covers earlier writes that failed.
bool CArchive::Flush()
{
    if (m_out == nullptr)
        return true;
    WriteOut();
    m_out->flush();
    return static_cast<bool>(*m_out);
}
