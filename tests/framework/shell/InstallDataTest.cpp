/*
 * Compares the desktop entry, MIME package and icons that a package installs with what
 * registration writes at run time, so the two ways of setting up the file type cannot drift apart.
 * Two tests register first and then read both copies, one hands entries to desktop-file-validate,
 * and the last configures a tiny CMake project and installs it twice. External tools are looked up
 * through systemPath() or run with originalPath(), and the validator test is skipped when its tool
 * is absent.
 */
#include "ShellTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace shelltest;
using velun::RegisterShellFileTypes;

namespace {

using InstallData = ShellTest;

// The directory is fixed at build time by a macro. It holds velun.desktop, velun.xml and
// install.cmake, which the tests read but do not change.
const QString kInstallDir = QStringLiteral(VELUN_DESKTOP_DATA_DIR);

// The comparison is byte for byte, so a change to the package text that registration writes needs
// the same change in velun.xml.
TEST_F(InstallData, MimePackageIsTheOneRegistrationWrites)
{
    ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
    EXPECT_EQ(readFile(kInstallDir + QStringLiteral("/velun.xml")),
              readFile(dataPath(kOwnFiles[1])));
}

TEST_F(InstallData, DesktopEntryIsTheRegisteredOneStartedFromThePath)
{
    ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
    // Both copies are left mutable because the Exec keys are taken out below.
    auto registered = parseDesktopEntry(readFile(dataPath(kOwnFiles[0])));
    auto installed = parseDesktopEntry(readFile(kInstallDir + QStringLiteral("/velun.desktop")));
    ASSERT_TRUE(registered);
    ASSERT_TRUE(installed);

    // take() returns the value and removes the key. With Exec also removed from the registered
    // entry, the final comparison covers every other key and group. Exec has to differ: the
    // installed entry starts plain "velun", the registered one an absolute path.
    EXPECT_EQ(execArguments((*installed)["Desktop Entry"].take("Exec")),
              QStringList({"velun", "%f"}));
    EXPECT_EQ(execArguments((*installed)["Desktop Action Print"].take("Exec")),
              QStringList({"velun", "/p", "%f"}));
    (*registered)["Desktop Entry"].remove("Exec");
    (*registered)["Desktop Action Print"].remove("Exec");
    EXPECT_EQ(*installed, *registered);
}

TEST_F(InstallData, DesktopEntriesPassTheValidator)
{
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"), systemPath());
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";

    QStringList entries = {kInstallDir + QStringLiteral("/velun.desktop")};
    // Characters that need quoting or escaping in an Exec line: spaces, quotes, dollar, backslash,
    // percent and backtick.
    const QString folders[] = {QStringLiteral("plain"), QStringLiteral("with space \"and\" $x"),
                               QStringLiteral("back\\slash 100% `tick`")};
    for (const QString& folder : folders) {
        velun::ShellDocumentType velun = type();
        velun.executable = tempPath(folder + QStringLiteral("/velun"));
        ASSERT_TRUE(RegisterShellFileTypes(velun).succeeded());
        // Each registration overwrites the same entry, so its text is copied away first. The
        // list's size numbers the folders 1, 2 and 3, and the file keeps its name velun.desktop.
        const QString copy =
            tempPath(QStringLiteral("entries/%1/velun.desktop").arg(entries.size()));
        writeFile(copy, readFile(dataPath(kOwnFiles[0])));
        entries << copy;
    }
    for (const QString& entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        QProcess process;
        // With both channels merged, the check for empty output below also catches a message on
        // standard error that comes with exit code 0.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(validator, {QStringLiteral("--no-hints"), entry});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAll(), QByteArray());
    }
}

// One installation. DESTDIR is put in front of the prefix: below the temporary directory, "stage"
// and "/usr" give stage/usr/share, while a direct install to "prefix" gives prefix/share.
struct InstallCase {
    const char* name;
    QString prefix;  // relative: below the temporary directory
    QString destDir; // empty: a direct install
    QString share;   // where the files land, below the temporary directory
};

// What `cmake --install` puts in place, through a small project that includes the fragment.
TEST_F(InstallData, CMakeFragmentInstallsEntryPackageAndIcons)
{
    const QString project = tempPath(QStringLiteral("project"));
    // LANGUAGES NONE lets the project configure without looking for a compiler.
    writeFile(project + QStringLiteral("/CMakeLists.txt"),
              "cmake_minimum_required(VERSION 3.25)\nproject(InstallCheck LANGUAGES NONE)\n"
              "include(\"" +
                  QFile::encodeName(kInstallDir) + "/install.cmake\")\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(originalPath()));
    const auto cmake = [&](const QStringList& arguments, const QString& destDir) {
        QProcess process;
        // Working on a copy keeps DESTDIR from one call out of the next.
        QProcessEnvironment withDestDir = environment;
        if (!destDir.isEmpty())
            withDestDir.insert(QStringLiteral("DESTDIR"), destDir);
        process.setProcessEnvironment(withDestDir);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(VELUN_CMAKE_COMMAND), arguments);
        const bool finished = process.waitForFinished(120000);
        const QByteArray output = process.readAll();
        // Success is an empty result. The marker makes even a silent failure non-empty, and the
        // assertion then prints cmake's output.
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                   ? QByteArray()
                   : output + "\n(cmake failed)";
    };
    // One configured build tree serves both installs, since prefix and DESTDIR are given only at
    // install time.
    const QString build = tempPath(QStringLiteral("project-build"));
    ASSERT_EQ(cmake({"-S", project, "-B", build, "-G", VELUN_CMAKE_GENERATOR,
                     "-DCMAKE_MAKE_PROGRAM=" VELUN_CMAKE_MAKE_PROGRAM},
                    {}),
              QByteArray());

    // Without update-mime-database no mime.cache can be expected, not even from a direct install.
    const bool mimeTool =
        !QStandardPaths::findExecutable(QStringLiteral("update-mime-database"), systemPath())
             .isEmpty();
    const QByteArray icon =
        readFile(kInstallDir + QStringLiteral("/../../resources/icons/velun.png"));
    // An empty icon would make the comparisons below prove nothing.
    ASSERT_FALSE(icon.isEmpty());
    const InstallCase cases[] = {
        {"staged for a package", "/usr", tempPath(QStringLiteral("stage")), "stage/usr/share"},
        {"direct", tempPath(QStringLiteral("prefix")), {}, "prefix/share"},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cmake({"--install", build, "--prefix", c.prefix}, c.destDir), QByteArray());
        const QString share = tempPath(c.share);
        EXPECT_EQ(readFile(share + QStringLiteral("/applications/velun.desktop")),
                  readFile(kInstallDir + QStringLiteral("/velun.desktop")));
        EXPECT_EQ(readFile(share + QStringLiteral("/mime/packages/velun.xml")),
                  readFile(kInstallDir + QStringLiteral("/velun.xml")));
        EXPECT_EQ(readFile(share + QStringLiteral("/icons/hicolor/48x48/apps/velun.png")), icon);
        EXPECT_EQ(readFile(share + QStringLiteral(
                                       "/icons/hicolor/48x48/mimetypes/application-x-velun.png")),
                  icon);
        // The system's databases are refreshed by a direct install only.
        EXPECT_EQ(QFileInfo::exists(share + QStringLiteral("/mime/mime.cache")),
                  mimeTool && c.destDir.isEmpty());
    }
}

} // namespace
