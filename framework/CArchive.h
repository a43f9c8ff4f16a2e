#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// A failed archive operation. Only the causes the document's files can meet are listed.
class CArchiveException {
public:
    enum Cause {
        genericException, // a string length beyond what a file may hold
        endOfFile,        // the data ended before a field was complete
    };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}

    const char* GetMessageText() const;

    Cause m_cause;
};

// A sequential binary archive over a stream: signed 32-bit little-endian integers and
// length-prefixed strings. Storing writes single-byte strings; loading reads every prefix
// form, UTF-16 strings included (converted to Windows-1252). Loading never allocates more
// than the data actually present, whatever lengths the data claims.
class CArchive {
public:
    enum Mode { store, load };

    // Storing archive writing to `out`.
    explicit CArchive(std::ostream& out);
    // Loading archive reading from `in`.
    explicit CArchive(std::istream& in);

    // A storing archive writes out what it still holds.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    CArchive& operator<<(std::int32_t value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator<<(const std::string& text);
    CArchive& operator>>(std::string& text);

    // Writes everything buffered so far; false if the stream failed.
    bool Flush();

private:
    void Write(const void* data, std::size_t size);
    // Hands the bytes stored so far to the stream.
    void WriteOut();
    void Read(void* data, std::size_t size);
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    std::uint64_t ReadU64();
    // Reads `count` bytes, growing the result only as far as the data really goes.
    std::string ReadBytes(std::uint64_t count);

    Mode m_mode;
    std::ostream* m_out = nullptr;
    std::istream* m_in = nullptr;
    // Storing: bytes not yet handed to the stream, which goes through them in large pieces
    // rather than a call per number.
    std::string m_pending;
};
