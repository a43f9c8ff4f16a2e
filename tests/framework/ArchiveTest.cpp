/*
 * Drives CArchive over string streams in both directions. An archive built on an output stream
 * stores, and the tests compare its exact bytes; one built on an input stream loads hand-built
 * bytes, and the tests check the string, the integer behind it or the CArchiveException. Stored
 * bytes reach the stream at Flush or when the archive ends, so the tests look at the stream after
 * one of these. The last test checks the conversion between Windows-1252 and UTF-16 by itself.
 */
#include "framework/CArchive.h"
#include "framework/CodePage1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

// The archive is still alive when the result is taken, so without Flush the bytes it holds back
// would be missing.
std::string Stored(const std::string& text)
{
    std::ostringstream out;
    CArchive ar(out);
    ar << text;
    ar.Flush();
    return out.str();
}

TEST(ArchiveStore, ChoosesPrefixByLength)
{
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The lengths sit on both sides of each change of form. 254 still fits one byte; 255 would be
    // FF, the mark of a wider form, so it becomes FF plus the 16-bit FF 00. 65534 is FFFE, which
    // after FF marks UTF-16 text when loading, so it moves on to the 32-bit form. 70000 is
    // 0x11170, stored as 70 11 01 00. Literals with a zero byte need an explicit size, or they
    // would end at the zero.
    const Case cases[] = {
        {0, std::string("\x00", 1)},
        {1, "\x01"},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65533, "\xFF\xFD\xFF"},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'n');
        const std::string bytes = Stored(text);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix);
        // Catches extra bytes behind the text, which the prefix comparison can't see: length 255
        // must give 3 + 255 = 258 bytes.
        EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);

        std::istringstream in(bytes);
        CArchive back(in);
        std::string read;
        back >> read;
        EXPECT_EQ(read, text);
    }
}

TEST(ArchiveStore, IntegersAreLittleEndian)
{
    std::ostringstream out;
    CArchive ar(out);
    // In two's complement -2 is FFFFFFFE, so its low byte FE comes first.
    ar << std::int32_t{-2} << std::int32_t{0x01020304};
    ar.Flush();
    EXPECT_EQ(out.str(), std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01", 8));
    EXPECT_TRUE(ar.IsStoring());
}

// Many small records and a long string among them come out in order, however the archive
// gathers them before the stream gets them.
TEST(ArchiveStore, ManyRecordsKeepTheirOrder)
{
    std::ostringstream out;
    std::string expected;
    {
        // The inner scope ends the archive before the last comparison, while the stream lives on.
        CArchive ar(out);
        for (std::int32_t i = 0; i < 30000; ++i) {
            const std::string name = "R" + std::to_string(i);
            ar << name << i;
            // One length byte is enough here: the longest name, such as "R29999", has 6
            // characters.
            expected += static_cast<char>(name.size()) + name;
            // Low byte first, so 300 (0x12C) gives 2C 01 00 00.
            for (int b = 0; b < 4; ++b)
                expected += static_cast<char>((i >> (8 * b)) & 0xFF);
            if (i == 20000) {
                // 100000 is 0x186A0, hence the 32-bit prefix ending in A0 86 01 00.
                const std::string wide(100000, 'w');
                ar << wide;
                expected += std::string("\xFF\xFF\xFF\xA0\x86\x01\x00", 7) + wide;
            }
        }
        ar.Flush();
        EXPECT_EQ(out.str(), expected);
        // Stored after a Flush and not flushed again, so it depends on the archive's end to come
        // out.
        ar << std::string("end");
    }
    // What is left goes out when the archive ends.
    EXPECT_EQ(out.str(), expected + "\x03" "end");
}

// What a loading archive makes of the given bytes: the string, then an int32 marker read
// after it (to show that every length byte was consumed), or the error's message.
struct LoadCase {
    const char* what;
    std::string bytes;
    std::optional<std::string> text; // nullopt: the load fails
    // Compared when the load throws; the cases that load leave it empty.
    std::string error;
};

class ArchiveLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ArchiveLoad, ReadsEveryPrefixForm)
{
    const LoadCase& c = GetParam();
    // The marker 2A 00 00 00 is 42. It follows the failing inputs too, so their claimed lengths
    // have to reach past these four bytes as well.
    std::istringstream in(c.bytes + std::string("\x2A\x00\x00\x00", 4));
    CArchive ar(in);
    EXPECT_TRUE(ar.IsLoading());
    std::string text;
    std::int32_t marker = 0;
    try {
        ar >> text >> marker;
        // Stops the test before the optional is dereferenced without a value.
        ASSERT_TRUE(c.text.has_value()) << "expected the error " << c.error;
        EXPECT_EQ(text, *c.text);
        EXPECT_EQ(marker, 42);
    } catch (const CArchiveException& e) {
        ASSERT_FALSE(c.text.has_value()) << "failed with " << e.GetMessageText();
        EXPECT_EQ(e.GetMessageText(), c.error);
    }
}

using namespace std::string_literals;
// Expected when the input ends before the bytes its prefix promises.
const std::string kEnd = "Unexpected file format.";
// Expected for the length 0x80000000, one more than the 0x7FFFFFFF of the limit case. The
// different message shows that the length itself was refused.
const std::string kGeneric = "Failed to open document.";

// Literals are split after a hex escape because a following "a", "b" or "c" would be read as more
// hex digits. The s suffix keeps embedded zeros. In "stops at zero" the text is "a", yet the
// marker must still read 42, so "bc" has to be consumed too. In "utf-16 to 1252" the five units
// give four characters: 20AC becomes 80, E9 stays, 0100 becomes "?", and the pair D83D DE00
// becomes a single "?".
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveLoad,
    testing::Values(LoadCase{"byte",
                             "\x03"
                             "abc",
                             "abc", ""},
                    LoadCase{"16-bit",
                             "\xFF\x03\x00"
                             "abc"s,
                             "abc", ""},
                    LoadCase{"32-bit",
                             "\xFF\xFF\xFF\x03\x00\x00\x00"
                             "abc"s,
                             "abc", ""},
                    LoadCase{"64-bit",
                             "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x03\x00\x00\x00\x00\x00\x00\x00"
                             "abc"s,
                             "abc", ""},
                    LoadCase{"64-bit too long",
                             "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x00\x00\x00\x00"s,
                             std::nullopt, kGeneric},
                    LoadCase{"64-bit at the limit, data missing",
                             "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F\x00\x00\x00\x00"s,
                             std::nullopt, kEnd},
                    LoadCase{"stops at zero",
                             "\x04"
                             "a\0bc"s,
                             "a", ""},
                    LoadCase{"utf-16 byte length",
                             "\xFF\xFE\xFF\x02"
                             "A\0B\0"s,
                             "AB", ""},
                    LoadCase{"utf-16 16-bit length",
                             "\xFF\xFE\xFF\xFF\x02\x00"
                             "A\0B\0"s,
                             "AB", ""},
                    LoadCase{"utf-16 32-bit length",
                             "\xFF\xFE\xFF\xFF\xFF\xFF\x01\x00\x00\x00"
                             "A\0"s,
                             "A", ""},
                    LoadCase{"utf-16 to 1252",
                             "\xFF\xFE\xFF\x05\xAC\x20\xE9\x00\x00\x01\x3D\xD8\x00\xDE"s,
                             "\x80\xE9??"s, ""},
                    LoadCase{"utf-16 lone surrogate",
                             "\xFF\xFE\xFF\x02\x00\xDC"
                             "A\0"s,
                             "?A", ""},
                    LoadCase{"utf-16 stops at zero",
                             "\xFF\xFE\xFF\x03"
                             "A\0\0\0B\0"s,
                             "A", ""},
                    LoadCase{"short text",
                             "\x05"
                             "ab",
                             std::nullopt, kEnd},
                    LoadCase{"short prefix", "\xFF\x03", std::nullopt, kEnd},
                    LoadCase{"huge claim",
                             "\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
                             "abc"s,
                             std::nullopt, kEnd},
                    LoadCase{"huge utf-16 claim",
                             "\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
                             "abc"s,
                             std::nullopt, kEnd}));

TEST(ArchiveLoad, ShortIntegerIsUnexpected)
{
    // Two bytes, where an int32 needs four.
    std::istringstream in(std::string("\x01\x02", 2));
    CArchive ar(in);
    std::int32_t value = 0;
    try {
        ar >> value;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(CodePage1252, RoundTripsEveryByteAndRefusesTheRest)
{
    std::string all;
    // Starts at 1, so the zero byte is left out. The codes that Windows-1252 leaves undefined,
    // such as 0x81, are included and must survive the round trip.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
    // In Latin-1 these two bytes would be control codes; in 1252 they are the euro sign and a
    // capital Y with diaeresis.
    EXPECT_EQ(AnsiToUtf16("\x80\x9F"), u"\u20AC\u0178");
    EXPECT_EQ(Utf16ToAnsi(u"\u0100\u4E2D"), "??");
}

} // namespace
