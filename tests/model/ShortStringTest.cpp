/*
 * Checks ShortString against std::string as the reference, for texts short enough to sit inside
 * the object and for longer ones. ExpectHolds compares the ways of reading a string with the
 * expected text, and the tests call it after each change of value, on the source as well as the
 * target where both matter. The last test covers the upper length limit.
 */
#include "model/ShortString.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts on both sides of the 11 bytes kept in place, with bytes that a C string would stop at.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const std::size_t size : {0, 1, 10, 11, 12, 15, 16, 255, 256, 1024, 70000}) {
        std::string text(size, 'x');
        // The running alphabet makes a shifted or cut copy differ, which a text of one repeated
        // letter could hide.
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        if (size > 2)
            text[size / 2] = '\0';
        texts.push_back(text);
    }
    return texts;
}

void ExpectHolds(const ShortString& s, const std::string& text)
{
    // Stops the helper on a wrong size, since the terminator check below reads at index
    // text.size().
    ASSERT_EQ(s.size(), text.size());
    EXPECT_EQ(std::string(s.view()), text);
    EXPECT_EQ(s.str(), text);
    EXPECT_EQ(s.c_str()[text.size()], '\0') << "always NUL-terminated";
    EXPECT_TRUE(s == text);
    EXPECT_EQ(s.empty(), text.empty());
}

TEST(ShortString, KeepsEveryTextThroughCopiesMovesAndAssignmentsAcrossBothForms)
{
    const auto texts = Texts();
    for (const std::string& a : texts) {
        SCOPED_TRACE(a.size());
        ShortString s(a);
        ExpectHolds(s, a);
        ShortString copy(s);
        ExpectHolds(copy, a);
        ShortString moved(std::move(copy));
        ExpectHolds(moved, a);
        ExpectHolds(copy, ""); // a moved-from string is empty, and owns nothing
        copy = "again";
        ExpectHolds(copy, "again");
        for (const std::string& b : texts) {
            SCOPED_TRACE(b.size());
            // Each target starts out holding b, so the pairs of sizes cover in-place over longer
            // text and the reverse, such as 11 bytes over 12.
            ShortString t(b);
            t = s; // copy over the other form
            ExpectHolds(t, a);
            ExpectHolds(s, a);
            ShortString u(b);
            u = std::move(t);
            ExpectHolds(u, a);
            u = std::string_view(b);
            ExpectHolds(u, b);
        }
        const ShortString& same = s;
        s = same; // onto itself
        ExpectHolds(s, a);
        ShortString& alias = s;
        // A move normally empties its source, but here source and target are one object and the
        // text must survive.
        s = std::move(alias);
        ExpectHolds(s, a);
    }
}

TEST(ShortString, ComparesAndJoinsAsAStdString)
{
    const ShortString name("Jakarta");
    const ShortString longName("Router of the north side");
    EXPECT_TRUE(name == "Jakarta");
    EXPECT_TRUE("Jakarta" == name);
    // "Jakart" is a prefix of the name, so the length has to take part in the comparison.
    EXPECT_TRUE(name != std::string("Jakart"));
    EXPECT_TRUE(name != longName);
    EXPECT_EQ(name + "-" + longName, "Jakarta-Router of the north side");
    EXPECT_EQ(std::string("[") + name + ']', "[Jakarta]");
    EXPECT_EQ(longName.substr(7, 2), "of");
    std::string joined;
    joined += name;
    EXPECT_EQ(joined, "Jakarta");
    // Code that relies on the compact size fails to build here if a field is added; 12 bytes leave
    // room for 11 in place plus one.
    static_assert(sizeof(ShortString) == 12);
}

TEST(ShortString, RefusesTextsBeyondWhatItCanCount)
{
    // 16777216 bytes is the first length refused, so a length must fit in 24 bits.
    const std::string tooLong(std::size_t{1} << 24, 'x');
    EXPECT_THROW(ShortString{tooLong}, std::length_error);
    ShortString s("kept");
    EXPECT_THROW(s = tooLong, std::length_error);
    // A refused assignment must throw before it touches the old text.
    ExpectHolds(s, "kept");
}

} // namespace
