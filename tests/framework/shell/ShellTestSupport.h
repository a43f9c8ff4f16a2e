#pragma once

#include "framework/shell/ShellRegistration.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *os << (i == 0 ? "" : ", ");
        PrintTo(list[i], os);
    }
    *os << '}';
}

namespace shelltest {

// A fresh home for each test: HOME, the XDG base directories and the desktop name point into
// a temporary directory, and PATH is empty so that no database tool runs unless a test puts
// one there. Everything is restored afterwards.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString root() const { return m_dir.path(); }
    QString tempPath(const QString& relative) const;
    QString dataPath(const QString& relative) const;
    QString configPath(const QString& relative) const;

    // The program's own type, with an executable below the temporary directory and the
    // embedded icon.
    velun::ShellDocumentType type() const;

    static void setEnv(const char* name, const QString& value);
    static void unsetEnv(const char* name);

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// The PATH the tests started with, whole and split into folders.
QByteArray originalPath();
QStringList systemPath();

// The four files RegisterShellFileTypes owns, relative to the data home.
inline const QStringList kOwnFiles = {
    QStringLiteral("applications/velun.desktop"),
    QStringLiteral("mime/packages/velun.xml"),
    QStringLiteral("icons/hicolor/48x48/apps/velun.png"),
    QStringLiteral("icons/hicolor/48x48/mimetypes/application-x-velun.png"),
};

void writeFile(const QString& path, const QByteArray& content);
QByteArray readFile(const QString& path);
bool isRegularFile(const QString& path);

// Sets a file's modification time to a fixed moment long ago, without following links.
void ageFile(const QString& path);

// The regular files and links below a directory, by relative path.
struct FileState {
    QByteArray content;
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
};
using Snapshot = QMap<QString, FileState>;
Snapshot snapshot(const QString& dir);
// The paths whose state differs between two snapshots, for failure messages.
std::string differences(const Snapshot& before, const Snapshot& after);
// Only the paths and contents, for comparisons across a rewrite.
QMap<QString, QByteArray> contents(const QString& dir);

// A desktop entry read back by the Desktop Entry rules, strictly: any line that is not a
// comment, group header or key=value, a duplicate key, or an unknown escape fails the parse.
// Values come with the string escapes undone.
using DesktopGroups = QMap<QString, QMap<QString, QString>>;
std::optional<DesktopGroups> parseDesktopEntry(const QByteArray& bytes);

// An Exec value (string escapes already undone) split into arguments by the quoting rules,
// with "%%" turned into "%"; a lone "%f" argument stays "%f". Fails on anything the rules
// reject: an unquoted reserved character, a bad escape in quotes, an unterminated quote, any
// other field code.
std::optional<QStringList> execArguments(const QString& exec);

struct MimePackage {
    QString namespaceUri;
    QStringList types;
    QString comment;
    QStringList globs;
    QString icon;
};
std::optional<MimePackage> parseMimePackage(const QByteArray& bytes);

} // namespace shelltest
