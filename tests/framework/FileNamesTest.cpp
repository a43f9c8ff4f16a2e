// File names travel as bytes through QString and back unchanged, whatever their bytes.
#include "framework/FileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNames, EveryNameComesBackByteForByte)
{
    struct Case {
        const char* what;
        std::string bytes;
        // Whether the bytes are valid UTF-8, which decides if the name must equal the plain
        // decoding or differ from it.
        bool utf8;
    };
    // The invalid cases break different rules: C0 AF spells "/" in two bytes, ED A0 80 is the
    // surrogate D800, and F4 90 80 80 would be 0x110000, one past the last code point.
    const Case cases[] = {
        {"plain ASCII", "/home/a/net.vln", true},
        {"UTF-8 letters and an emoji", "/tmp/jaringan \xc3\xa9 \xf0\x9f\x93\xa1.vln", true},
        {"Latin-1", "/tmp/netz\xfc.vln", false},
        {"a lone continuation byte", "/tmp/\x80.vln", false},
        {"a sequence cut short at the end", "/tmp/a\xe2\x82", false},
        {"an overlong slash", "/tmp/\xc0\xaf.vln", false},
        {"an encoded surrogate", "/tmp/\xed\xa0\x80.vln", false},
        {"beyond Unicode", "/tmp/\xf4\x90\x80\x80", false},
        {"an odd byte right after a four-byte letter", "\xf0\x9f\x93\xa1\xff", false},
        {"every high byte", std::string("\x80\x9f\xa0\xbf\xc0\xdf\xe0\xef\xf0\xff"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = FileNameFromBytes(c.bytes);
        EXPECT_EQ(FileNameBytes(name), c.bytes);
        // A plain fromUtf8 puts replacement characters where bytes are invalid, which loses them,
        // so such a name has to be held in another way.
        if (c.utf8)
            EXPECT_EQ(name, QString::fromUtf8(c.bytes.data(), c.bytes.size()));
        else
            EXPECT_NE(name, QString::fromUtf8(c.bytes.data(), c.bytes.size()));
    }
}

TEST(FileNames, TextThatCameFromElsewhereIsWrittenAsUtf8)
{
    EXPECT_EQ(FileNameBytes(QStringLiteral("Jalur \u00e9")), "Jalur \xc3\xa9");
    // A lone surrogate outside the escaped range is not a byte of a name.
    const QString odd = QString(QChar(0xDC41));
    EXPECT_EQ(FileNameBytes(odd), odd.toUtf8().toStdString());
}

} // namespace
