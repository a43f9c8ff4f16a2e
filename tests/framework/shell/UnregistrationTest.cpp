/*
 * Checks that unregistering undoes registration and leaves other files alone. The tests prepare a
 * temporary home, usually register, sometimes disturb the result, then unregister and compare both
 * the returned report and the files on disk. Tests that loop over several cases wipe and recreate
 * the root at the start of each round, because the fixture sets up its directory once per test.
 */
#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace shelltest;
using velun::RegisterShellFileTypes;
using velun::UnregisterShellFileTypes;

namespace {

using Unregistration = ShellTest;

// Runs from three starting points: an empty home, one with neighbouring files and a full
// mimeapps.list, and one whose mimeapps.list has a single group. The comparison covers files and
// their bytes, not directories left empty.
TEST_F(Unregistration, RemovesExactlyWhatRegistrationWrote)
{
    // The comment, the blank line and the unrelated associations must all come back byte for byte.
    const QByteArray userDefaults = "# mine\n[Default Applications]\ntext/plain=editor.desktop\n"
                                    "\n[Added Associations]\nimage/png=viewer.desktop;\n";
    const std::function<void()> setups[] = {
        [] {},
        [&] {
            writeFile(dataPath("applications/other.desktop"), "[Desktop Entry]\nName=Other\n");
            writeFile(dataPath("mime/packages/other.xml"), "<mime-info/>\n");
            writeFile(dataPath("icons/hicolor/48x48/apps/other.png"), "other");
            writeFile(configPath("mimeapps.list"), userDefaults);
        },
        [&] {
            writeFile(configPath("mimeapps.list"), "[Added Associations]\nimage/png=v.desktop;\n");
        },
    };
    for (std::size_t i = 0; i < std::size(setups); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(QDir(root()).removeRecursively() && QDir().mkpath(root()));
        setups[i]();
        // Must be taken after the setup and before registration, as it is the state to return to.
        const QMap<QString, QByteArray> before = contents(root());
        ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());

        const auto result = UnregisterShellFileTypes(type());
        EXPECT_TRUE(result.succeeded()) << result.errors.join(u'\n').toStdString();
        for (const QString& file : kOwnFiles)
            EXPECT_TRUE(result.changed.contains(dataPath(file))) << file.toStdString();
        // Holds in the first round as well, where no mimeapps.list existed beforehand and the file
        // has to disappear again.
        EXPECT_TRUE(result.changed.contains(configPath("mimeapps.list")));
        EXPECT_EQ(contents(root()), before);
    }
}

TEST_F(Unregistration, NothingRegisteredIsNothingToDo)
{
    const auto result = UnregisterShellFileTypes(type());
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.changed, QStringList());
    // The fixture sets the variables without creating these directories, so finding one would mean
    // that unregistering made it.
    EXPECT_FALSE(QFileInfo::exists(tempPath("data")));
    EXPECT_FALSE(QFileInfo::exists(tempPath("config")));
}

TEST_F(Unregistration, RemovesLinksButNotWhatTheyPointAt)
{
    const QString target = tempPath(QStringLiteral("outside/entry.desktop"));
    const QString links[][2] = {
        {kOwnFiles[0], target},
        {kOwnFiles[2], tempPath(QStringLiteral("outside/missing.png"))}, // dangling
    };
    writeFile(target, "theirs");
    for (const auto& [file, pointee] : links) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dataPath(file)).absolutePath()));
        // The first argument is what the link points at, the second is the link itself.
        ASSERT_TRUE(QFile::link(pointee, dataPath(file)));
    }

    const auto result = UnregisterShellFileTypes(type());
    EXPECT_TRUE(result.succeeded());
    // Compares order as well as content: the desktop entry comes before the icon, and the two own
    // files that were absent are not reported.
    EXPECT_EQ(result.changed, QStringList({dataPath(kOwnFiles[0]), dataPath(kOwnFiles[2])}));
    for (const auto& link : links)
        EXPECT_FALSE(QFileInfo(dataPath(link[0])).isSymLink());
    EXPECT_EQ(readFile(target), "theirs");
}

struct BlockedCase {
    const char* name;
    QString blocked; // the own file that stays
    // Runs after registration and before unregistration, to put an obstacle where an own file was.
    std::function<void()> block;
    std::optional<QString> survivor; // a file outside the data home that must stay
};

TEST_F(Unregistration, ReportsWhatItCouldNotRemove)
{
    const QString outsideIcon = tempPath(QStringLiteral("outside/apps/velun.png"));
    const BlockedCase cases[] = {
        {"a directory in place of the desktop entry", kOwnFiles[0],
         [&] {
             ASSERT_TRUE(QFile::remove(dataPath(kOwnFiles[0])));
             // writeFile creates the parents of its path, so velun.desktop itself becomes a
             // directory, and one that is not empty.
             writeFile(dataPath(kOwnFiles[0]) + QStringLiteral("/inside"), "keep");
         },
         std::nullopt},
        {"an icon directory linked out of the data home", kOwnFiles[2],
         [&] {
             writeFile(outsideIcon, "outside");
             const QString apps = QFileInfo(dataPath(kOwnFiles[2])).absolutePath();
             // The real directory has to go first to free its name for the link. Afterwards the
             // icon's path inside the data home resolves to outsideIcon, so deleting through it
             // would remove a file elsewhere.
             ASSERT_TRUE(QDir(apps).removeRecursively());
             ASSERT_TRUE(QFile::link(QFileInfo(outsideIcon).absolutePath(), apps));
         },
         outsideIcon},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(root()).removeRecursively() && QDir().mkpath(root()));
        ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
        c.block();

        const auto result = UnregisterShellFileTypes(type());
        EXPECT_FALSE(result.succeeded());
        // An ASSERT, since errors[0] is read next and must exist.
        ASSERT_EQ(result.errors.size(), 1);
        EXPECT_TRUE(result.errors[0].contains(dataPath(c.blocked)))
            << result.errors[0].toStdString();
        // One blocked file must not stop the removal of the other three.
        for (const QString& file : kOwnFiles) {
            if (file != c.blocked)
                EXPECT_FALSE(QFileInfo::exists(dataPath(file))) << file.toStdString();
        }
        EXPECT_TRUE(QFileInfo::exists(dataPath(c.blocked)));
        // Each round starts from an empty root, so registration alone created this file and it
        // must be gone despite the error.
        EXPECT_FALSE(QFileInfo::exists(configPath("mimeapps.list")));
        if (c.survivor)
            EXPECT_EQ(readFile(*c.survivor), "outside");
    }
}

} // namespace
