/*
 * Checks when registering and unregistering shell file types runs the MIME and desktop database
 * tools, and that trouble with them does no harm. The first two tests set PATH to a directory of
 * fake shell scripts, so the outcome of each run is under their control; the last uses the real
 * MIME tool where it is installed. The `refreshed` list names the tools that ran with success,
 * which is compared with the log the scripts write or the files they leave.
 */
#include "ShellTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

using namespace shelltest;
using velun::RegisterShellFileTypes;
using velun::UnregisterShellFileTypes;

namespace {

using DatabaseRefresh = ShellTest;

const QString kMimeTool = QStringLiteral("update-mime-database");
const QString kDesktopTool = QStringLiteral("update-desktop-database");

// A stand-in for a database tool, using shell built-ins only: it appends its name and
// argument to `log`, then runs `body`.
void fakeTool(const QString& path, const QString& log, const QByteArray& body)
{
    writeFile(path, "#!/bin/sh\nprintf '%s %s\\n' \"${0##*/}\" \"$1\" >> '" +
                        QFile::encodeName(log) + "'\n" + body + "\n");
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The steps build on each other: the files and caches left by one call decide what the next has to
// refresh. `expectedLog` grows along with the real log, so a run too many shows up as well as a
// missing one.
TEST_F(DatabaseRefresh, RunsAfterChangesAndWhenACacheIsMissing)
{
    const QString bin = tempPath(QStringLiteral("tools"));
    const QString log = tempPath(QStringLiteral("tools.log"));
    // The body creates an empty cache file in the directory given as argument, as a missing cache
    // is itself a reason to run the tool again.
    fakeTool(bin + u'/' + kMimeTool, log, ": > \"$1/mime.cache\"");
    fakeTool(bin + u'/' + kDesktopTool, log, ": > \"$1/mimeinfo.cache\"");
    setEnv("PATH", bin);
    const QByteArray mimeRun =
        "update-mime-database " + QFile::encodeName(dataPath("mime")) + '\n';
    const QByteArray desktopRun =
        "update-desktop-database " + QFile::encodeName(dataPath("applications")) + '\n';
    QByteArray expectedLog;

    auto result = RegisterShellFileTypes(type());
    EXPECT_EQ(result.refreshed, QStringList({kMimeTool, kDesktopTool}));
    EXPECT_EQ(readFile(log), expectedLog += mimeRun + desktopRun);

    // Same type, caches in place: nothing changed, so no tool runs.
    result = RegisterShellFileTypes(type());
    EXPECT_EQ(result.refreshed, QStringList());
    EXPECT_EQ(readFile(log), expectedLog);

    velun::ShellDocumentType moved = type();
    // A new executable path affects the desktop side only, so the MIME tool stays idle.
    moved.executable = tempPath(QStringLiteral("moved/velun"));
    result = RegisterShellFileTypes(moved);
    EXPECT_EQ(result.refreshed, QStringList{kDesktopTool});
    EXPECT_EQ(readFile(log), expectedLog += desktopRun);

    // The registered files are unchanged here; the lost cache alone brings the MIME tool back.
    ASSERT_TRUE(QFile::remove(dataPath("mime/mime.cache")));
    result = RegisterShellFileTypes(moved);
    EXPECT_EQ(result.refreshed, QStringList{kMimeTool});
    EXPECT_EQ(readFile(log), expectedLog += mimeRun);

    result = UnregisterShellFileTypes(moved);
    EXPECT_EQ(result.refreshed, QStringList({kMimeTool, kDesktopTool}));
    EXPECT_EQ(readFile(log), expectedLog += mimeRun + desktopRun);
}

struct ToolCase {
    const char* name;
    std::optional<QByteArray> mimeBody; // nothing: not installed
    std::optional<QByteArray> desktopBody;
};

// Whether a tool is absent, fails, dies or hangs, both calls must succeed, do their own file work
// and leave the tool out of `refreshed`.
TEST_F(DatabaseRefresh, ToolTroubleNeverFailsRegistration)
{
    // Opening a FIFO nobody writes to blocks for good: a tool that never finishes.
    const QByteArray fifo = QFile::encodeName(tempPath(QStringLiteral("never")));
    // The FIFO is made once and never opened for writing, so the fake tool hangs on its
    // redirection and the calls must return without waiting for its end.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const ToolCase cases[] = {
        {"not installed", std::nullopt, std::nullopt},
        {"failing", "exit 1", "exit 3"},
        {"killed", "kill -KILL $$", "kill -SEGV $$"},
        {"never finishing", "read line < '" + fifo + "'", std::nullopt},
    };
    const QString bin = tempPath(QStringLiteral("tools"));
    setEnv("PATH", bin);
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the scripts of the case before, or a tool meant to be absent would still be
        // found.
        ASSERT_TRUE(QDir(bin).removeRecursively() && QDir().mkpath(bin));
        if (c.mimeBody)
            fakeTool(bin + u'/' + kMimeTool, tempPath("log"), *c.mimeBody);
        if (c.desktopBody)
            fakeTool(bin + u'/' + kDesktopTool, tempPath("log"), *c.desktopBody);

        const auto registered = RegisterShellFileTypes(type());
        EXPECT_TRUE(registered.succeeded());
        EXPECT_EQ(registered.refreshed, QStringList());
        // The files must be in place although no database was refreshed, and below they must be
        // gone again.
        for (const QString& file : kOwnFiles)
            EXPECT_TRUE(isRegularFile(dataPath(file))) << file.toStdString();

        const auto unregistered = UnregisterShellFileTypes(type());
        EXPECT_TRUE(unregistered.succeeded());
        EXPECT_EQ(unregistered.refreshed, QStringList());
        for (const QString& file : kOwnFiles)
            EXPECT_FALSE(QFileInfo::exists(dataPath(file))) << file.toStdString();
    }
}

// Runs the real tool and looks for the type in the database files it writes, which shows that it
// accepts the registered MIME description.
TEST_F(DatabaseRefresh, RealMimeDatabaseLearnsTheType)
{
    if (QStandardPaths::findExecutable(kMimeTool, systemPath()).isEmpty())
        GTEST_SKIP() << "update-mime-database (shared-mime-info) is not installed";
    setEnv("PATH", QString::fromLocal8Bit(originalPath()));

    const auto registered = RegisterShellFileTypes(type());
    EXPECT_TRUE(registered.succeeded());
    EXPECT_TRUE(registered.refreshed.contains(kMimeTool));
    // Splitting into lines makes the match cover the whole entry: weight, type and pattern.
    EXPECT_TRUE(
        readFile(dataPath("mime/globs2")).split('\n').contains("50:application/x-velun:*.vln"));
    EXPECT_TRUE(readFile(dataPath("mime/icons"))
                    .split('\n')
                    .contains("application/x-velun:application-x-velun"));

    const auto unregistered = UnregisterShellFileTypes(type());
    EXPECT_TRUE(unregistered.refreshed.contains(kMimeTool));
    // Searches the whole text this time, so an entry left in any form would be found.
    EXPECT_FALSE(readFile(dataPath("mime/globs2")).contains("application/x-velun"));
}

} // namespace
