#include "framework/shell/ShellRegistration.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <optional>

namespace velun {

namespace {

// The database tools get this long each; a registration at start-up must not hang on them.
constexpr int kToolTimeoutMs = 3000;

constexpr int kIconSize = 48;

const QByteArray kDefaultsGroup = QByteArrayLiteral("[Default Applications]");

// The XDG base directories, read from the environment as the base directory rules say:
// unset, empty and relative values fall back to the defaults.
struct XdgDirs {
    QString dataHome;
    QString configHome;
    QStringList dataDirs;
    QStringList configDirs;
    QStringList desktops; // XDG_CURRENT_DESKTOP, lower case, for <desktop>-mimeapps.list

    static XdgDirs fromEnvironment();
};

QString absoluteDirFromEnv(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

QStringList absoluteDirsFromEnv(const char* name, const QStringList& fallback)
{
    QStringList dirs;
    for (const QString& dir : qEnvironmentVariable(name).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            dirs << QDir::cleanPath(dir);
    }
    return dirs.isEmpty() ? fallback : dirs;
}

XdgDirs XdgDirs::fromEnvironment()
{
    const QString home = QDir::homePath();
    XdgDirs xdg;
    xdg.dataHome = absoluteDirFromEnv("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    xdg.configHome = absoluteDirFromEnv("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    xdg.dataDirs = absoluteDirsFromEnv(
        "XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    xdg.configDirs = absoluteDirsFromEnv("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        xdg.desktops << desktop.toLower();
    return xdg;
}

// The files registration owns, all under the data home.
struct OwnFiles {
    QString desktopEntry;
    QString mimePackage;
    QString appIcon;
    QString mimeIcon;
};

QString desktopId(const ShellDocumentType& type)
{
    return type.appId + QStringLiteral(".desktop");
}

QString mimeIconName(const ShellDocumentType& type)
{
    return QString(type.mimeType).replace(u'/', u'-');
}

OwnFiles ownFiles(const XdgDirs& xdg, const ShellDocumentType& type)
{
    const QString icons = xdg.dataHome + QStringLiteral("/icons/hicolor/%1x%1").arg(kIconSize);
    return {
        xdg.dataHome + QStringLiteral("/applications/") + desktopId(type),
        xdg.dataHome + QStringLiteral("/mime/packages/") + type.appId + QStringLiteral(".xml"),
        icons + QStringLiteral("/apps/") + type.appId + QStringLiteral(".png"),
        icons + QStringLiteral("/mimetypes/") + mimeIconName(type) + QStringLiteral(".png"),
    };
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// The identifiers become file names and the texts go into key files and XML, so both are
// checked before anything is touched.
bool isValidType(const ShellDocumentType& type, QStringList& errors)
{
    static const QRegularExpression appId(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    static const QRegularExpression mimeType(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]*/[A-Za-z0-9][A-Za-z0-9!#$&^_.+-]*$"));
    const qsizetype before = errors.size();
    if (!appId.match(type.appId).hasMatch())
        errors << QStringLiteral("Not a usable application id: \"%1\"").arg(type.appId);
    if (!mimeType.match(type.mimeType).hasMatch())
        errors << QStringLiteral("Not a usable MIME type: \"%1\"").arg(type.mimeType);
    for (const QString* text : {&type.appName, &type.typeName, &type.pattern}) {
        if (text->trimmed().isEmpty() || hasControlCharacter(*text))
            errors << QStringLiteral("Not a usable name or pattern: \"%1\"").arg(*text);
    }
    if (hasControlCharacter(type.comment))
        errors << QStringLiteral("Not a usable comment: \"%1\"").arg(type.comment);
    return errors.size() == before;
}

// ---- Desktop entry -------------------------------------------------------------------------

// One argument of an Exec key. An argument holding a reserved character goes in double
// quotes, with ", `, $ and \ escaped by a backslash; every % is doubled so that none reads
// as a field code.
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote)
        out += u'"';
    for (const QChar c : argument) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    if (quote)
        out += u'"';
    return out;
}

// A value of type string or localestring, with the key file escapes applied. They are
// undone before the Exec quoting is, which is why a backslash in a quoted Exec argument ends
// up written four times.
QString escapeValue(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

std::optional<QByteArray> desktopEntry(const ShellDocumentType& type, QStringList& errors)
{
    const QString& exe = type.executable;
    if (!QDir::isAbsolutePath(exe)) {
        errors << QStringLiteral("No desktop entry: the executable \"%1\" is not an absolute path")
                      .arg(exe);
        return std::nullopt;
    }
    // Only tab, line feed and carriage return have escapes in a key file.
    for (const QChar c : exe) {
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
            c.unicode() == 0x7f) {
            errors << QStringLiteral("No desktop entry: the executable path holds a control "
                                     "character");
            return std::nullopt;
        }
    }
    QString program = execArgument(exe);
    // GLib checks that the program exists before it turns "%%" back into "%", so a path
    // holding a percent sign is handed to the shell as an ordinary argument instead.
    if (exe.contains(u'%'))
        program = QStringLiteral("/bin/sh -c ") +
                  execArgument(QStringLiteral("exec \"$0\" \"$@\"")) + u' ' + program;
    QString text;
    const auto add = [&text](const char* key, const QString& value) {
        text += QLatin1String(key) + u'=' + escapeValue(value) + u'\n';
    };
    text += QStringLiteral("[Desktop Entry]\n");
    add("Type", QStringLiteral("Application"));
    add("Version", QStringLiteral("1.4"));
    add("Name", type.appName);
    if (!type.comment.isEmpty())
        add("Comment", type.comment);
    add("Icon", type.appId);
    add("Exec", program + QStringLiteral(" %f"));
    add("Terminal", QStringLiteral("false"));
    add("MimeType", type.mimeType + u';');
    add("Categories", QStringLiteral("Education;Network;"));
    add("Actions", QStringLiteral("Print;"));
    text += QStringLiteral("\n[Desktop Action Print]\n");
    add("Name", QStringLiteral("Print"));
    add("Exec", program + QStringLiteral(" /p %f"));
    return text.toUtf8();
}

// ---- MIME package and icons ----------------------------------------------------------------

QByteArray mimePackage(const ShellDocumentType& type)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("mime-info"));
    writer.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    writer.writeStartElement(QStringLiteral("mime-type"));
    writer.writeAttribute(QStringLiteral("type"), type.mimeType);
    writer.writeTextElement(QStringLiteral("comment"), type.typeName);
    writer.writeEmptyElement(QStringLiteral("icon"));
    writer.writeAttribute(QStringLiteral("name"), mimeIconName(type));
    writer.writeEmptyElement(QStringLiteral("glob"));
    writer.writeAttribute(QStringLiteral("pattern"), type.pattern);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

// The icon's bytes, when it is a PNG of the size of the icon directory it goes to.
std::optional<QByteArray> loadIcon(const QString& resource, QStringList& errors)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        errors << QStringLiteral("No icons: cannot read %1: %2").arg(resource, file.errorString());
        return std::nullopt;
    }
    const QByteArray png = file.readAll();
    // Signature, then the IHDR chunk: length, type, width, height (big-endian).
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || !png.startsWith(QByteArrayView(signature, 8)) ||
        png.mid(12, 4) != "IHDR") {
        errors << QStringLiteral("No icons: %1 is not a PNG").arg(resource);
        return std::nullopt;
    }
    const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
    if (width != kIconSize || height != kIconSize) {
        errors << QStringLiteral("No icons: %1 is %2 x %3, not %4 x %4")
                      .arg(resource)
                      .arg(width)
                      .arg(height)
                      .arg(kIconSize);
        return std::nullopt;
    }
    return png;
}

// ---- Files ---------------------------------------------------------------------------------

// A directory that may not exist yet, with symbolic links resolved: the canonical path of
// its deepest existing ancestor, followed by the rest.
QString resolvedDir(const QString& dir)
{
    QString existing = QDir::cleanPath(dir);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash < 0)
            return QString();
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
        if (existing.isEmpty()) {
            existing = QStringLiteral("/");
            break;
        }
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical == u'/')
        return rest.isEmpty() ? canonical : rest;
    return canonical + rest;
}

bool isInside(const QString& root, const QString& dir)
{
    if (root.isEmpty())
        return false;
    const QString resolved = resolvedDir(dir);
    return root == u'/' || resolved == root || resolved.startsWith(root + u'/');
}

enum class Outcome { Unchanged, Changed, Failed };

// The file's contents; nothing when it exists but cannot be read, empty when it is missing.
std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

Outcome saveFile(const QString& path, const QByteArray& content, ShellRegistrationResult& result)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir)) {
        result.errors << QStringLiteral("%1: cannot create %2").arg(path, dir);
        return Outcome::Failed;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        result.errors << QStringLiteral("%1: %2").arg(path, file.errorString());
        return Outcome::Failed;
    }
    result.changed << path;
    return Outcome::Changed;
}

// Writes one of our files below `root` unless it already holds `content`. A symbolic link in
// its place is replaced, never written through.
Outcome writeOwnFile(const QString& root, const QString& path, const QByteArray& content,
                     ShellRegistrationResult& result)
{
    const QFileInfo info(path);
    if (!isInside(root, info.absolutePath())) {
        result.errors << QStringLiteral("%1: not written, a link leads out of %2").arg(path, root);
        return Outcome::Failed;
    }
    if (info.isSymLink()) {
        if (!QFile::remove(path)) {
            result.errors << QStringLiteral("%1: cannot replace the link").arg(path);
            return Outcome::Failed;
        }
    } else if (info.isDir()) {
        result.errors << QStringLiteral("%1: a directory is in the way").arg(path);
        return Outcome::Failed;
    } else if (info.exists() && readFile(path) == content) {
        return Outcome::Unchanged;
    }
    return saveFile(path, content, result);
}

// Removes one of our files below `root`; a symbolic link is removed itself, and nothing is
// removed where a linked directory leads out of `root`.
Outcome removeOwnFile(const QString& root, const QString& path, ShellRegistrationResult& result)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Outcome::Unchanged;
    if (!isInside(root, info.absolutePath())) {
        result.errors << QStringLiteral("%1: not removed, a link leads out of %2").arg(path, root);
        return Outcome::Failed;
    }
    if (info.isDir() && !info.isSymLink()) {
        result.errors << QStringLiteral("%1: not removed, it is a directory").arg(path);
        return Outcome::Failed;
    }
    QFile file(path);
    if (!file.remove()) {
        result.errors << QStringLiteral("%1: %2").arg(path, file.errorString());
        return Outcome::Failed;
    }
    result.changed << path;
    return Outcome::Changed;
}

// ---- mimeapps.list -------------------------------------------------------------------------

// A key file as its lines without their '\n', so that an edit keeps every other line
// byte for byte.
struct KeyFileLines {
    QList<QByteArray> lines;
    bool finalNewline = true;

    explicit KeyFileLines(const QByteArray& text)
    {
        if (text.isEmpty())
            return;
        lines = text.split('\n');
        if (text.endsWith('\n'))
            lines.removeLast();
        else
            finalNewline = false;
    }

    QByteArray text() const
    {
        QByteArray joined = lines.join('\n');
        if (!lines.isEmpty() && finalNewline)
            joined += '\n';
        return joined;
    }

    // One past the last line of the group whose header is at `header`.
    qsizetype groupEnd(qsizetype header) const
    {
        qsizetype end = header + 1;
        while (end < lines.size() && !isGroupHeader(lines[end]))
            ++end;
        return end;
    }

    static bool isGroupHeader(const QByteArray& line) { return line.trimmed().startsWith('['); }
    static bool isDefaultsHeader(const QByteArray& line)
    {
        return line.trimmed() == kDefaultsGroup;
    }
};

// The value of a "key=value" line whose key is `mimeType` (MIME types compare without case).
std::optional<QByteArray> valueFor(const QByteArray& line, const QByteArray& mimeType)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals < 0 || trimmed.left(equals).trimmed().compare(mimeType, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return trimmed.mid(equals + 1).trimmed();
}

QList<QByteArray> desktopIds(const QByteArray& value)
{
    QList<QByteArray> ids;
    for (const QByteArray& id : value.split(';')) {
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    }
    return ids;
}

bool namesDefault(const QByteArray& text, const QByteArray& mimeType)
{
    bool inDefaults = false;
    for (const QByteArray& line : KeyFileLines(text).lines) {
        if (KeyFileLines::isGroupHeader(line)) {
            inDefaults = KeyFileLines::isDefaultsHeader(line);
            continue;
        }
        if (!inDefaults)
            continue;
        if (const auto value = valueFor(line, mimeType); value && !desktopIds(*value).isEmpty())
            return true;
    }
    return false;
}

// `text` with "<mimeType>=<id>" in its [Default Applications] group, which is added at the
// end when there is none. Only called when the type has no default yet, so a line for it
// can only have an empty value; that line is the one replaced.
QByteArray withDefault(const QByteArray& text, const QByteArray& mimeType, const QByteArray& id)
{
    KeyFileLines file(text);
    const QByteArray entry = mimeType + '=' + id;
    qsizetype found = -1;
    for (qsizetype i = 0; i < file.lines.size() && found < 0; ++i) {
        if (KeyFileLines::isDefaultsHeader(file.lines[i]))
            found = i;
    }
    if (found < 0) {
        if (!file.lines.isEmpty() && !file.lines.last().trimmed().isEmpty())
            file.lines << QByteArray();
        file.lines << kDefaultsGroup << entry;
        file.finalNewline = true;
        return file.text();
    }
    const qsizetype end = file.groupEnd(found);
    qsizetype insertAt = found + 1;
    for (qsizetype i = found + 1; i < end; ++i) {
        if (valueFor(file.lines[i], mimeType)) {
            file.lines[i] = entry;
            return file.text();
        }
        if (!file.lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (insertAt == file.lines.size())
        file.finalNewline = true;
    file.lines.insert(insertAt, entry);
    return file.text();
}

// `text` with `id` taken out of the type's defaults. A line left without ids goes, and so
// does a [Default Applications] group left without lines.
QByteArray withoutDefault(const QByteArray& text, const QByteArray& mimeType, const QByteArray& id)
{
    KeyFileLines file(text);
    bool inDefaults = false;
    bool changed = false;
    for (qsizetype i = 0; i < file.lines.size();) {
        const QByteArray& line = file.lines[i];
        if (KeyFileLines::isGroupHeader(line)) {
            inDefaults = KeyFileLines::isDefaultsHeader(line);
        } else if (const auto value = inDefaults ? valueFor(line, mimeType) : std::nullopt) {
            QList<QByteArray> ids = desktopIds(*value);
            if (ids.removeAll(id) > 0) {
                changed = true;
                if (ids.isEmpty()) {
                    file.lines.removeAt(i);
                    continue;
                }
                file.lines[i] = mimeType + '=' + ids.join(';') + ';';
            }
        }
        ++i;
    }
    if (!changed)
        return text;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        if (!KeyFileLines::isDefaultsHeader(file.lines[i]))
            continue;
        const qsizetype end = file.groupEnd(i);
        bool empty = true;
        for (qsizetype j = i + 1; j < end; ++j)
            empty = empty && file.lines[j].trimmed().isEmpty();
        if (!empty)
            continue;
        const bool last = end == file.lines.size();
        file.lines.remove(i, end - i);
        while (last && !file.lines.isEmpty() && file.lines.last().trimmed().isEmpty())
            file.lines.removeLast();
        --i;
    }
    return file.text();
}

// Every file that may name a default application, user's and system's, in the order of the
// association rules (the deprecated defaults.list last).
QStringList defaultsFiles(const XdgDirs& xdg)
{
    QStringList files;
    const auto addMimeApps = [&](const QString& dir) {
        for (const QString& desktop : xdg.desktops)
            files << dir + u'/' + desktop + QStringLiteral("-mimeapps.list");
        files << dir + QStringLiteral("/mimeapps.list");
    };
    addMimeApps(xdg.configHome);
    for (const QString& dir : xdg.configDirs)
        addMimeApps(dir);
    addMimeApps(xdg.dataHome + QStringLiteral("/applications"));
    for (const QString& dir : xdg.dataDirs)
        addMimeApps(dir + QStringLiteral("/applications"));
    for (const QString& dir : QStringList{xdg.dataHome} + xdg.dataDirs)
        files << dir + QStringLiteral("/applications/defaults.list");
    return files;
}

void addDefaultUnlessNamed(const XdgDirs& xdg, const ShellDocumentType& type,
                           ShellRegistrationResult& result)
{
    const QByteArray mimeType = type.mimeType.toUtf8();
    for (const QString& file : defaultsFiles(xdg)) {
        if (const auto text = readFile(file); text && namesDefault(*text, mimeType))
            return;
    }
    const QString path = xdg.configHome + QStringLiteral("/mimeapps.list");
    const auto before = readFile(path);
    if (!before) {
        result.errors << QStringLiteral("%1: cannot read it to add the default").arg(path);
        return;
    }
    saveFile(path, withDefault(*before, mimeType, desktopId(type).toUtf8()), result);
}

void removeOwnDefault(const XdgDirs& xdg, const ShellDocumentType& type,
                      ShellRegistrationResult& result)
{
    const QString path = xdg.configHome + QStringLiteral("/mimeapps.list");
    const QFileInfo info(path);
    if (!info.exists())
        return;
    const auto before = readFile(path);
    if (!before) {
        result.errors << QStringLiteral("%1: cannot read it to remove the default").arg(path);
        return;
    }
    const QByteArray after =
        withoutDefault(*before, type.mimeType.toUtf8(), desktopId(type).toUtf8());
    if (after == *before)
        return;
    if (after.trimmed().isEmpty() && !info.isSymLink()) {
        removeOwnFile(resolvedDir(xdg.configHome), path, result);
        return;
    }
    saveFile(path, after, result);
}

// ---- Databases -----------------------------------------------------------------------------

bool isStale(const QString& cache, const QString& source)
{
    const QFileInfo cacheInfo(cache);
    return !cacheInfo.exists() || cacheInfo.lastModified() < QFileInfo(source).lastModified();
}

void refresh(const QString& tool, const QString& dir, ShellRegistrationResult& result)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {dir});
    if (!process.waitForStarted(kToolTimeoutMs))
        return;
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(kToolTimeoutMs);
        return;
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        result.refreshed << tool;
}

const QString kMimeTool = QStringLiteral("update-mime-database");
const QString kDesktopTool = QStringLiteral("update-desktop-database");

} // namespace

ShellRegistrationResult RegisterShellFileTypes(const ShellDocumentType& type)
{
    ShellRegistrationResult result;
    if (!isValidType(type, result.errors))
        return result;
    const XdgDirs xdg = XdgDirs::fromEnvironment();
    const OwnFiles files = ownFiles(xdg, type);
    const QString root = resolvedDir(xdg.dataHome);

    bool entryChanged = false;
    if (const auto entry = desktopEntry(type, result.errors))
        entryChanged = writeOwnFile(root, files.desktopEntry, *entry, result) == Outcome::Changed;
    const bool packageChanged =
        writeOwnFile(root, files.mimePackage, mimePackage(type), result) == Outcome::Changed;
    if (!type.iconResource.isEmpty()) {
        if (const auto icon = loadIcon(type.iconResource, result.errors)) {
            writeOwnFile(root, files.appIcon, *icon, result);
            writeOwnFile(root, files.mimeIcon, *icon, result);
        }
    }
    // A default naming a desktop entry that is not there would only hide the other programs.
    if (QFileInfo::exists(files.desktopEntry))
        addDefaultUnlessNamed(xdg, type, result);

    // A cache older than our file also means an earlier refresh never happened.
    const QString mimeDir = xdg.dataHome + QStringLiteral("/mime");
    const QString appsDir = xdg.dataHome + QStringLiteral("/applications");
    if (packageChanged || (QFileInfo::exists(files.mimePackage) &&
                           isStale(mimeDir + QStringLiteral("/mime.cache"), files.mimePackage)))
        refresh(kMimeTool, mimeDir, result);
    if (entryChanged || (QFileInfo::exists(files.desktopEntry) &&
                         isStale(appsDir + QStringLiteral("/mimeinfo.cache"), files.desktopEntry)))
        refresh(kDesktopTool, appsDir, result);
    return result;
}

ShellRegistrationResult UnregisterShellFileTypes(const ShellDocumentType& type)
{
    ShellRegistrationResult result;
    if (!isValidType(type, result.errors))
        return result;
    const XdgDirs xdg = XdgDirs::fromEnvironment();
    const OwnFiles files = ownFiles(xdg, type);
    const QString root = resolvedDir(xdg.dataHome);

    const bool entryRemoved = removeOwnFile(root, files.desktopEntry, result) == Outcome::Changed;
    const bool packageRemoved = removeOwnFile(root, files.mimePackage, result) == Outcome::Changed;
    removeOwnFile(root, files.appIcon, result);
    removeOwnFile(root, files.mimeIcon, result);
    removeOwnDefault(xdg, type, result);

    if (packageRemoved)
        refresh(kMimeTool, xdg.dataHome + QStringLiteral("/mime"), result);
    if (entryRemoved)
        refresh(kDesktopTool, xdg.dataHome + QStringLiteral("/applications"), result);
    return result;
}

} // namespace velun
