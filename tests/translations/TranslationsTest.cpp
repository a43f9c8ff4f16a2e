// The translations against the code. lupdate reads the code as the velun_lupdate target does,
// into copies of the .ts files: a text without a finished translation in every language, a
// translation left for a text that is gone, or a translation that loses a placeholder, a key
// or a mnemonic fails here.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <utility>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct Message {
    QString source;
    QStringList translations; // one, or the numerus forms
    QString type;             // "unfinished", "vanished", "obsolete" or empty
};

using Key = std::pair<QString, QString>; // context, source
using Catalogue = std::map<Key, Message>;

QStringList Split(const char* joined)
{
    return QString::fromUtf8(joined).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

Catalogue Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Catalogue catalogue;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                catalogue[{context, message.source}] = message;
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            QString text;
            while (!(xml.isEndElement() && xml.name() == QLatin1String("translation"))) {
                xml.readNext();
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations << xml.readElementText();
            }
            if (message.translations.isEmpty())
                message.translations << text;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return catalogue;
}

// The .ts files as lupdate leaves them after reading the code now, beside the committed ones.
class Translations : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QStringList copies;
        for (const QString& committed : Split(VELUN_TS_FILES)) {
            const QString copy = dir.filePath(QFileInfo(committed).fileName());
            ASSERT_TRUE(QFile::copy(committed, copy)) << committed.toStdString();
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            files.emplace_back(committed, copy);
            copies << copy;
        }
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(VELUN_LUPDATE),
                      Split(VELUN_LUPDATE_OPTIONS)
                          << QLatin1Char('@') + QStringLiteral(VELUN_TRANSLATED_SOURCES_LIST)
                          << QStringLiteral("-ts") << copies);
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    }

    QTemporaryDir dir;
    std::vector<std::pair<QString, QString>> files; // committed, brought up to date
};

TEST_F(Translations, EveryTextOfTheCodeHasAFinishedTranslationInEachLanguage)
{
    std::set<Key> firstLanguage;
    for (const auto& [committed, current] : files) {
        SCOPED_TRACE(committed.toStdString());
        const Catalogue now = Read(current);
        const Catalogue before = Read(committed);
        ASSERT_FALSE(now.empty());
        std::set<Key> keys;
        for (const auto& [key, message] : now) {
            const std::string where = (key.first + " | " + key.second).toStdString();
            keys.insert(key);
            EXPECT_TRUE(message.type.isEmpty())
                << where << ": " << message.type.toStdString()
                << " (build the velun_lupdate target and translate it)";
            for (const QString& text : message.translations)
                EXPECT_FALSE(text.isEmpty()) << where;
            EXPECT_TRUE(before.count(key)) << where << ": not in the committed file";
        }
        for (const auto& [key, message] : before)
            EXPECT_TRUE(keys.count(key))
                << (key.first + " | " + key.second).toStdString() << ": no longer in the code";
        if (firstLanguage.empty())
            firstLanguage = keys;
        EXPECT_EQ(keys, firstLanguage);
    }
}

// What every translation must keep from its source: the placeholders, the key after a tab,
// one mnemonic where the source has one, and the fixed fields of the document-type string.
TEST_F(Translations, TranslationsKeepPlaceholdersKeysAndMnemonics)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    const auto placeholders = [](const QString& text) {
        std::multiset<QString> found;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
            found.insert(m.captured());
        return found;
    };
    const auto mnemonics = [](QString text) {
        return text.remove(QStringLiteral("&&")).count('&');
    };
    // The key as shown: its letters, whatever the mnemonic.
    const auto key = [](const QString& text) {
        return text.section(QLatin1Char('\t'), 1).remove(QLatin1Char('&'));
    };
    for (const auto& [committed, current] : files) {
        for (const auto& [id, message] : Read(committed)) {
            const std::string where = (committed + ": " + id.second).toStdString();
            for (const QString& text : message.translations) {
                EXPECT_EQ(placeholders(text), placeholders(message.source)) << where;
                EXPECT_EQ(key(text), key(message.source)) << where;
                EXPECT_EQ(mnemonics(text), mnemonics(message.source)) << where;
                if (message.source.startsWith(QStringLiteral("velun\n\n"))) {
                    for (int field : {0, 1, 2, 4, 5})
                        EXPECT_EQ(text.section('\n', field, field),
                                  message.source.section('\n', field, field))
                            << where << " field " << field;
                }
            }
        }
    }
}

} // namespace
