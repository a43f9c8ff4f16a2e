/*
 * Gives shell registration tests a private environment and readers for the files that registration
 * leaves behind. The fixture records the managed variables, points them below its temporary
 * directory, and puts them back from the same record when the test ends. File helpers build the
 * starting state, and snapshots taken before and after a step show what it touched. The parsers
 * turn desktop entries, Exec values and MIME packages into plain values, or give nullopt for input
 * they reject. An Exec value takes two of them in turn: parseDesktopEntry undoes the string
 * escapes, then execArguments undoes the quoting.
 */
#include "ShellTestSupport.h"

#include "resources/VelunResources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>

namespace shelltest {

namespace {

constexpr const char* kManagedVariables[] = {
    "HOME",          "XDG_DATA_HOME",   "XDG_CONFIG_HOME",
    "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP",
    "PATH",
};

const QByteArray& startPath()
{
    // The static is filled by the first call and keeps that value, so later changes to PATH do not
    // reach it.
    static const QByteArray path = qgetenv("PATH");
    return path;
}

} // namespace

void ShellTest::SetUp()
{
    // This has to run before PATH is emptied below, or the empty value would be the one
    // remembered.
    startPath();
    ASSERT_TRUE(m_dir.isValid());
    for (const char* name : kManagedVariables) {
        // nullopt records a variable that was not set, which differs from one set to an empty
        // string; TearDown unsets the first and writes back the second.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                       ? std::optional<QByteArray>(qgetenv(name))
                                       : std::nullopt);
    }
    setEnv("HOME", tempPath(QStringLiteral("home")));
    setEnv("XDG_DATA_HOME", tempPath(QStringLiteral("data")));
    setEnv("XDG_CONFIG_HOME", tempPath(QStringLiteral("config")));
    setEnv("XDG_DATA_DIRS", tempPath(QStringLiteral("system/share")));
    setEnv("XDG_CONFIG_DIRS", tempPath(QStringLiteral("system/xdg")));
    unsetEnv("XDG_CURRENT_DESKTOP");
    // PATH becomes set but empty rather than unset, since execvp and its relatives fall back to a
    // default search path when it is missing.
    setEnv("PATH", QString());
}

void ShellTest::TearDown()
{
    // Googletest calls this even after a fatal failure in SetUp. If the temporary directory was
    // invalid, m_saved is still empty and the environment was not touched, so there is nothing to
    // restore.
    for (const auto& [name, value] : m_saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

QString ShellTest::tempPath(const QString& relative) const
{
    return m_dir.filePath(relative);
}

QString ShellTest::dataPath(const QString& relative) const
{
    return tempPath(QStringLiteral("data/") + relative);
}

QString ShellTest::configPath(const QString& relative) const
{
    return tempPath(QStringLiteral("config/") + relative);
}

velun::ShellDocumentType ShellTest::type() const
{
    velun::ShellDocumentType type;
    // This is a path only; no file is created there.
    type.executable = tempPath(QStringLiteral("bin/velun"));
    type.iconResource = QString::fromLatin1(velun::iconPath(IDR_MAINFRAME));
    return type;
}

void ShellTest::setEnv(const char* name, const QString& value)
{
    qputenv(name, value.toLocal8Bit());
}

void ShellTest::unsetEnv(const char* name)
{
    qunsetenv(name);
}

QByteArray originalPath()
{
    return startPath();
}

QStringList systemPath()
{
    return QString::fromLocal8Bit(startPath()).split(u':', Qt::SkipEmptyParts);
}

// Creates missing parent folders and replaces earlier content. A failed ASSERT leaves just this
// function: the failure is recorded, but the calling test runs on unless it checks for it.
void writeFile(const QString& path, const QByteArray& content)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file give the same result, so check existence
    // separately where that matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isRegularFile(const QString& path)
{
    const QFileInfo info(path);
    // isFile() follows links and is true for a link to a file, hence the second test.
    return info.isFile() && !info.isSymLink();
}

void ageFile(const QString& path)
{
    const timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01
    ASSERT_EQ(
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.toStdString();
}

// A link is recorded with its own inode and time, because lstat does not follow it, but with the
// content of its target. A dangling link therefore has empty content.
Snapshot snapshot(const QString& dir)
{
    Snapshot files;
    // The System filter makes Qt list dangling links too. Links to directories are not entered.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        FileState state;
        state.content = readFile(path);
        state.inode = st.st_ino;
        // Nanoseconds tell apart two writes within one second: 1 s and 5 ns becomes 1000000005.
        // The aged time of 946684800 s becomes 946684800000000000, well within 64 bits.
        state.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        // Relative keys let snapshots of different directories be compared.
        files.insert(QDir(dir).relativeFilePath(path), state);
    }
    return files;
}

std::string differences(const Snapshot& before, const Snapshot& after)
{
    QStringList paths;
    // This pass finds removed and changed paths and the next one finds added paths, so no path is
    // listed twice. With a and b before, and a changed b and a new c after, the result is
    // "changed: a, b, c".
    for (auto it = before.begin(); it != before.end(); ++it) {
        // value() gives a default FileState for a missing key, so contains() must be asked as
        // well.
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            paths << it.key();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            paths << it.key();
    }
    return "changed: " + paths.join(QStringLiteral(", ")).toStdString();
}

QMap<QString, QByteArray> contents(const QString& dir)
{
    QMap<QString, QByteArray> files;
    const Snapshot all = snapshot(dir);
    for (auto it = all.begin(); it != all.end(); ++it)
        files.insert(it.key(), it.value().content);
    return files;
}

namespace {

// Works in one pass from left to right, so an escaped backslash cannot start another escape: two
// backslashes and an s give one backslash and an s, while one backslash and an s give a space.
std::optional<QString> unescapeValue(const QString& raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out += raw[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none and
        // fails.
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i].unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        case '\\':
            out += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

std::optional<DesktopGroups> parseDesktopEntry(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // The last line must end in a newline too, so empty input fails, while a lone newline gives an
    // empty map.
    if (decoder.hasError() || !text.endsWith(u'\n'))
        return std::nullopt;
    static const QRegularExpression header(QStringLiteral("^\\[([^\\[\\]\\x00-\\x1f]+)\\]$"));
    // Spaces around the equals sign are dropped, so "Name = X" gives key Name and value X.
    // Trailing spaces stay in the value, and a localized key such as Name[de] does not match.
    static const QRegularExpression entry(QStringLiteral("^([A-Za-z0-9-]+) *= *(.*)$"));
    DesktopGroups groups;
    QString group;
    const QStringList lines = text.chopped(1).split(u'\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (const auto match = header.match(line); match.hasMatch()) {
            group = match.captured(1);
            if (groups.contains(group))
                return std::nullopt;
            // Inserts the group even if no keys follow, so that repeating an empty group is still
            // caught.
            groups[group];
            continue;
        }
        const auto match = entry.match(line);
        // The empty-group test catches a key before the first header, and must precede
        // groups[group], which would insert a group with an empty name.
        if (!match.hasMatch() || group.isEmpty() || groups[group].contains(match.captured(1)))
            return std::nullopt;
        // Looks at the raw line, before unescaping: a literal tab fails, but one written as an
        // escape passes.
        for (const QChar c : line) {
            if (c.unicode() < 0x20)
                return std::nullopt;
        }
        const auto value = unescapeValue(match.captured(2));
        if (!value)
            return std::nullopt;
        groups[group].insert(match.captured(1), *value);
    }
    return groups;
}

std::optional<QStringList> execArguments(const QString& exec)
{
    static const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    struct Argument {
        QString text;
        bool quoted = false;
    };
    std::vector<Argument> arguments;
    // Empty optional means no argument has begun, so repeated spaces add nothing, while a pair of
    // quotes alone still yields an empty argument.
    std::optional<Argument> current;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u' ') {
            if (current)
                arguments.push_back(*current);
            current.reset();
            continue;
        }
        if (!current)
            current.emplace();
        if (c == u'"') {
            current->quoted = true;
            // Stops on the closing quote, which the outer loop then steps past. Text may continue
            // on either side: a"b c"d is the single argument ab cd.
            for (++i;; ++i) {
                if (i == exec.size())
                    return std::nullopt;
                const QChar q = exec[i];
                if (q == u'"')
                    break;
                if (q == u'`' || q == u'$')
                    return std::nullopt;
                if (q == u'\\') {
                    // The length is tested first so that exec[i + 1] stays in range.
                    if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i + 1]))
                        return std::nullopt;
                    current->text += exec[++i];
                    continue;
                }
                current->text += q;
            }
            continue;
        }
        if (reserved.contains(c))
            return std::nullopt;
        current->text += c;
    }
    if (current)
        arguments.push_back(*current);

    QStringList expanded;
    for (const Argument& argument : arguments) {
        // Only the unquoted form is exempt; a quoted %f goes through the loop below and fails
        // there.
        if (!argument.quoted && argument.text == QStringLiteral("%f")) {
            expanded << argument.text;
            continue;
        }
        QString text;
        for (qsizetype i = 0; i < argument.text.size(); ++i) {
            if (argument.text[i] != u'%') {
                text += argument.text[i];
                continue;
            }
            // "50%%" becomes "50%", whereas "50%", "%u" and "x%f" fail.
            if (i + 1 == argument.text.size() || argument.text[i + 1] != u'%')
                return std::nullopt;
            text += u'%';
            ++i;
        }
        expanded << text;
    }
    return expanded;
}

// Elements are matched by local name at any depth, and the namespace is handed back for the caller
// to compare. Types and globs accumulate; for a repeated comment or icon the last one wins.
std::optional<MimePackage> parseMimePackage(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    MimePackage package;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"mime-info") {
            package.namespaceUri = reader.namespaceUri().toString();
        } else if (name == u"mime-type") {
            package.types << reader.attributes().value(QLatin1String("type")).toString();
        } else if (name == u"comment") {
            package.comment = reader.readElementText();
        } else if (name == u"glob") {
            package.globs << reader.attributes().value(QLatin1String("pattern")).toString();
        } else if (name == u"icon") {
            package.icon = reader.attributes().value(QLatin1String("name")).toString();
        }
    }
    // atEnd() is also true after an error, so malformed or truncated XML ends the loop and is told
    // apart here.
    if (reader.hasError())
        return std::nullopt;
    return package;
}

} // namespace shelltest
