/*
 * Runs RegisterShellFileTypes against a temporary home and checks the files it leaves behind:
 * desktop entry, MIME package, icons and the user's default list. The tests vary the document
 * type, the environment or what is already on disk, then check the result's `changed` and `errors`
 * lists as well as the files. Exec lines are tested by really starting a recorder script through
 * them, first directly and then through gio. Other tests compare snapshots of whole directories,
 * to show that a repeated or refused run leaves everything as it was.
 */
#include "ShellTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <functional>

using namespace shelltest;
using velun::RegisterShellFileTypes;
using velun::ShellDocumentType;
using velun::UnregisterShellFileTypes;

namespace {

using Registration = ShellTest;

// The tests rely on the order of kOwnFiles: the entry is at 0, the package at 1, and the icons
// start at 2, which is why mid(2) selects them.
const QString kEntry = kOwnFiles[0];
const QString kPackage = kOwnFiles[1];

// Folder names an executable may sit in that a naive Exec line would get wrong.
const QStringList kAwkwardFolders = {
    QStringLiteral("with space"),
    QStringLiteral("double\"quote"),
    QStringLiteral("single'quote"),
    QStringLiteral("back\\slash"),
    QStringLiteral("dollar$HOME"),
    QStringLiteral("$(touch injected) `touch injected`"),
    QStringLiteral("semi;colon & amp | pipe"),
    QStringLiteral("percent%f 100%% %u"),
    QStringLiteral("glob*?[x] hash#tilde~"),
    QStringLiteral("redirect<in>out (paren)"),
    QStringLiteral("tab\tnew\nline"),
    QStringLiteral("\" %f \"/p"),
    QStringLiteral("ünïcödé ✓"),
};

TEST_F(Registration, WritesEntryPackageAndIcons)
{
    const ShellDocumentType velun = type();
    const auto result = RegisterShellFileTypes(velun);
    EXPECT_TRUE(result.succeeded()) << result.errors.join(u'\n').toStdString();
    // List comparison respects order, so this also fixes the order of reporting: our files as
    // kOwnFiles lists them, then the user's mimeapps.list.
    QStringList written;
    for (const QString& file : kOwnFiles)
        written << dataPath(file);
    written << configPath(QStringLiteral("mimeapps.list"));
    EXPECT_EQ(result.changed, written);

    const auto entry = parseDesktopEntry(readFile(dataPath(kEntry)));
    ASSERT_TRUE(entry);
    // The group list is compared whole, so an additional group fails here. The loop over
    // `expected` checks just the keys it names.
    EXPECT_EQ(entry->keys(), QStringList({"Desktop Action Print", "Desktop Entry"}));
    const auto main = entry->value(QStringLiteral("Desktop Entry"));
    const QMap<QString, QString> expected = {
        {"Type", "Application"},
        {"Name", "Velun"},
        {"Icon", "velun"},
        {"MimeType", "application/x-velun;"},
        {"Categories", "Education;Network;"},
        {"Actions", "Print;"},
        {"Terminal", "false"},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(main.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(execArguments(main.value(QStringLiteral("Exec"))),
              QStringList({velun.executable, "%f"}));
    const auto print = entry->value(QStringLiteral("Desktop Action Print"));
    EXPECT_EQ(print.value(QStringLiteral("Name")), QStringLiteral("Print"));
    EXPECT_EQ(execArguments(print.value(QStringLiteral("Exec"))),
              QStringList({velun.executable, "/p", "%f"}));

    const auto package = parseMimePackage(readFile(dataPath(kPackage)));
    ASSERT_TRUE(package);
    EXPECT_EQ(package->namespaceUri,
              QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    EXPECT_EQ(package->types, QStringList{"application/x-velun"});
    EXPECT_EQ(package->comment, QStringLiteral("Velun Document"));
    EXPECT_EQ(package->globs, QStringList{"*.vln"});
    EXPECT_EQ(package->icon, QStringLiteral("application-x-velun"));

    const QByteArray embedded = readFile(velun.iconResource);
    ASSERT_FALSE(embedded.isEmpty());
    // Decoding shows that the file is a PNG of the right size; an image that fails to load has
    // size 0 x 0. The byte comparison then shows that the icon was copied as it is and not encoded
    // again.
    for (const QString& icon : kOwnFiles.mid(2)) {
        SCOPED_TRACE(icon.toStdString());
        const QImage image(dataPath(icon), "PNG");
        EXPECT_EQ(image.size(), QSize(48, 48));
        EXPECT_EQ(readFile(dataPath(icon)), embedded);
    }
}

TEST_F(Registration, SecondRunChangesNothing)
{
    ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
    // The order matters: register, age the files, take the snapshots, then register again. The
    // snapshots must describe the aged files, because those are what the second run meets.
    for (const QString& root : {tempPath("data"), tempPath("config")}) {
        for (const QString& file : snapshot(root).keys())
            ageFile(root + u'/' + file);
    }
    const Snapshot data = snapshot(tempPath("data"));
    const Snapshot config = snapshot(tempPath("config"));

    const auto again = RegisterShellFileTypes(type());
    EXPECT_TRUE(again.succeeded());
    EXPECT_EQ(again.changed, QStringList());
    const Snapshot dataAfter = snapshot(tempPath("data"));
    const Snapshot configAfter = snapshot(tempPath("config"));
    EXPECT_TRUE(dataAfter == data) << differences(data, dataAfter);
    EXPECT_TRUE(configAfter == config) << differences(config, configAfter);
}

TEST_F(Registration, MovedExecutableRewritesOnlyTheDesktopEntry)
{
    ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
    for (const QString& file : kOwnFiles)
        ageFile(dataPath(file));
    const Snapshot before = snapshot(tempPath("data"));
    const QByteArray defaults = readFile(configPath("mimeapps.list"));

    ShellDocumentType moved = type();
    // Nothing is created at this path. Registration is expected to accept an absolute path without
    // a program behind it.
    moved.executable = tempPath(QStringLiteral("moved/velun"));
    const auto result = RegisterShellFileTypes(moved);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.changed, QStringList{dataPath(kEntry)});

    Snapshot after = snapshot(tempPath("data"));
    // take() removes the entry from `after` while comparing it. What remains can then be matched
    // against `before` without that file, which shows that the package and icons were not touched.
    EXPECT_NE(after.take(kEntry), before.value(kEntry));
    Snapshot rest = before;
    rest.remove(kEntry);
    EXPECT_TRUE(after == rest) << differences(rest, after);
    // The default list names velun.desktop and not the executable, so a move must leave it alone.
    EXPECT_EQ(readFile(configPath("mimeapps.list")), defaults);
    const auto entry = parseDesktopEntry(readFile(dataPath(kEntry)));
    ASSERT_TRUE(entry);
    EXPECT_EQ(execArguments(entry->value("Desktop Entry").value("Exec")),
              QStringList({moved.executable, "%f"}));
}

// Puts a program at `path` that records its arguments, $0 first, NUL-separated and closed
// by "end", in `out`. It uses shell built-ins only, so it runs with an empty PATH.
void writeRecorder(const QString& path, const QString& out)
{
    // The braces send the whole output to one file. It is put in single quotes, so `out` must not
    // contain a single quote itself. The doubled backslash reaches the shell as \000, which printf
    // turns into the NUL byte.
    writeFile(path, "#!/bin/sh\n{ for a in \"$0\" \"$@\"; do printf '%s\\000' \"$a\"; done; "
                    "printf 'end'; } > '" +
                        QFile::encodeName(out) + "'\n");
    // ASSERT_TRUE only leaves this function, and the calling test goes on. Without the owner's
    // execute permission the script could not be started.
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// What the recorder wrote, once it has finished.
std::optional<QList<QByteArray>> recorded(const QString& out)
{
    // For a run with one document the file holds exe, NUL, doc, NUL, "end", which splits into
    // three parts, and taking off "end" leaves the two arguments. Empty content still splits into
    // one empty part, so takeLast() has something to take and the result is nothing. A
    // half-written file ends in some other part and gives nothing as well.
    QList<QByteArray> arguments = readFile(out).split('\0');
    if (arguments.takeLast() != "end")
        return std::nullopt;
    return arguments;
}

// Runs an Exec command line as a launcher would, with %f standing for `document`.
std::optional<QList<QByteArray>> launch(const QStringList& command, const QString& document,
                                        const QString& out)
{
    // Output from an earlier launch would otherwise pass for this one's if the program never ran.
    QFile::remove(out);
    QStringList arguments = command.mid(1);
    // The anchors replace only an argument that is exactly %f. The program is left out by mid(1),
    // so a folder such as "percent%f 100%% %u" stays as it is.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^%f$")), document);
    QProcess process;
    // QProcess starts the program without a shell, so nothing but execArguments interprets the
    // line. For an empty command value(0) gives an empty name, the start fails, and the result is
    // nothing.
    process.start(command.value(0), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    return recorded(out);
}

TEST_F(Registration, ExecStartsAwkwardExecutablePathsWhole)
{
    const QString document = tempPath(QStringLiteral("my network.vln"));
    const QString out = tempPath(QStringLiteral("arguments"));
    for (const QString& folder : kAwkwardFolders) {
        SCOPED_TRACE(folder.toStdString());
        ShellDocumentType velun = type();
        velun.executable = tempPath(QStringLiteral("bin/") + folder + QStringLiteral("/velun"));
        // The script sits at the awkward path itself and records $0, so a path that was split or
        // expanded shows up as a wrong first argument or a failed start. "dollar$HOME", for
        // example, must arrive with the dollar sign and not the home directory.
        writeRecorder(velun.executable, out);
        ASSERT_TRUE(RegisterShellFileTypes(velun).succeeded());

        const auto entry = parseDesktopEntry(readFile(dataPath(kEntry)));
        ASSERT_TRUE(entry) << readFile(dataPath(kEntry)).toStdString();
        const auto opening = execArguments(entry->value("Desktop Entry").value("Exec"));
        const auto printing = execArguments(entry->value("Desktop Action Print").value("Exec"));
        // Both command lines must parse before they are dereferenced below.
        ASSERT_TRUE(opening && printing);
        // The recorder writes raw bytes, so the expected paths are encoded the way file names are
        // on disk.
        const QByteArray exe = QFile::encodeName(velun.executable);
        const QByteArray doc = QFile::encodeName(document);
        EXPECT_EQ(launch(*opening, document, out), QList<QByteArray>({exe, doc}));
        EXPECT_EQ(launch(*printing, document, out), QList<QByteArray>({exe, "/p", doc}));
    }
}

TEST_F(Registration, PlainExecutablePathIsWrittenUnquoted)
{
    ShellDocumentType velun = type();
    velun.executable = QStringLiteral("/opt/velun-1.0/bin/velun");
    ASSERT_TRUE(RegisterShellFileTypes(velun).succeeded());
    const QByteArray entry = readFile(dataPath(kEntry));
    // The newlines on both sides pin the whole line: a quote, an additional argument or trailing
    // text would all fail.
    EXPECT_TRUE(entry.contains("\nExec=/opt/velun-1.0/bin/velun %f\n"));
    EXPECT_TRUE(entry.contains("\nExec=/opt/velun-1.0/bin/velun /p %f\n"));
}

// The desktop's own launcher, as a user's double click would run it.
TEST_F(Registration, LauncherStartsTheRegisteredExecutable)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"), systemPath());
    if (gio.isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";

    const QString document = tempPath(QStringLiteral("my network.vln"));
    for (qsizetype i = 0; i < kAwkwardFolders.size(); ++i) {
        SCOPED_TRACE(kAwkwardFolders[i].toStdString());
        // The launcher returns before the program is done, so each round has its own output file.
        // A late write from one round cannot be taken for the next one's.
        const QString out = tempPath(QStringLiteral("launched-%1").arg(i));
        ShellDocumentType velun = type();
        velun.executable =
            tempPath(QStringLiteral("launch/") + kAwkwardFolders[i] + QStringLiteral("/velun"));
        writeRecorder(velun.executable, out);
        ASSERT_TRUE(RegisterShellFileTypes(velun).succeeded());

        QProcess launcher;
        // Only PATH and HOME are put in, so the XDG variables set for the test do not reach gio.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(originalPath()));
        environment.insert(QStringLiteral("HOME"), tempPath(QStringLiteral("home")));
        launcher.setProcessEnvironment(environment);
        launcher.start(gio, {QStringLiteral("launch"), dataPath(kEntry), document});
        ASSERT_TRUE(launcher.waitForFinished(30000));
        ASSERT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();

        // The launcher does not wait for the program.
        const QDeadlineTimer deadline(10000);
        // recorded() gives nothing until the closing "end" is there, so a partly written file only
        // means another wait of 20 ms. After ten seconds the comparison below fails instead of the
        // test hanging.
        while (!recorded(out) && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_EQ(recorded(out), QList<QByteArray>({QFile::encodeName(velun.executable),
                                                    QFile::encodeName(document)}));
    }
}

// One damaged or incomplete document type, the files that must then be missing, and whether that
// counts as an error. Files not listed in notWritten must still be written.
struct PartialCase {
    const char* name;
    std::function<void(ShellDocumentType&)> change;
    QStringList notWritten; // of kOwnFiles
    bool error;
};

TEST_F(Registration, WritesWhatItCanAndReportsTheRest)
{
    const QString notPng = tempPath(QStringLiteral("icons/not.png"));
    writeFile(notPng, "GIF89a not a PNG at all, but long enough to have a header");
    const QString small = tempPath(QStringLiteral("icons/small.png"));
    // A valid PNG of 32 x 32, so that only its size can be the reason for refusing it.
    QImage smallImage(32, 32, QImage::Format_ARGB32);
    smallImage.fill(Qt::red);
    ASSERT_TRUE(smallImage.save(small, "PNG"));
    const QStringList icons = kOwnFiles.mid(2);

    // A problem with the icon costs only the icons, and one with the executable only the desktop
    // entry. Giving no icon at all is allowed and reports no error, unlike an icon that cannot be
    // used. In "\x01z" the escape ends before the z, which is no hexadecimal digit.
    const PartialCase cases[] = {
        {"icon resource missing",
         [](ShellDocumentType& t) { t.iconResource = QStringLiteral(":/icons/none.png"); }, icons,
         true},
        {"icon not a PNG", [&](ShellDocumentType& t) { t.iconResource = notPng; }, icons, true},
        {"icon not 48 x 48", [&](ShellDocumentType& t) { t.iconResource = small; }, icons, true},
        {"no icon given", [](ShellDocumentType& t) { t.iconResource.clear(); }, icons, false},
        {"no executable", [](ShellDocumentType& t) { t.executable.clear(); }, {kEntry}, true},
        {"relative executable",
         [](ShellDocumentType& t) { t.executable = QStringLiteral("bin/velun"); },
         {kEntry},
         true},
        {"control character in the executable path",
         [](ShellDocumentType& t) { t.executable = QStringLiteral("/opt/a\x01z/velun"); },
         {kEntry},
         true},
    };
    for (const PartialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The checks ask whether files exist, so those from the case before have to go.
        // removeRecursively() also succeeds when the directory does not exist yet.
        ASSERT_TRUE(QDir(tempPath("data")).removeRecursively());
        ASSERT_TRUE(QDir(tempPath("config")).removeRecursively());
        ShellDocumentType velun = type();
        c.change(velun);

        const auto result = RegisterShellFileTypes(velun);
        EXPECT_EQ(result.succeeded(), !c.error) << result.errors.join(u'\n').toStdString();
        for (const QString& file : kOwnFiles)
            EXPECT_EQ(QFileInfo::exists(dataPath(file)), !c.notWritten.contains(file))
                << file.toStdString();
        // The default goes with the desktop entry.
        EXPECT_EQ(QFileInfo::exists(configPath("mimeapps.list")), !c.notWritten.contains(kEntry));
    }
}

TEST_F(Registration, RefusesNamesThatCouldLeaveItsDirectories)
{
    // Where an application id of "../evil" would put its desktop entry.
    const QString bait = dataPath(QStringLiteral("evil.desktop"));
    // Each change spoils one field. Some would alter a path, such as "../evil" or "a/b", and
    // others the content: the line break in "Velun\nExec=evil" would start a second key in the
    // entry. Empty required fields and malformed MIME types are refused too.
    const std::function<void(ShellDocumentType&)> changes[] = {
        [](ShellDocumentType& t) { t.appId = QStringLiteral("../evil"); },
        [](ShellDocumentType& t) { t.appId = QStringLiteral("a/b"); },
        [](ShellDocumentType& t) { t.appId = QStringLiteral(".hidden"); },
        [](ShellDocumentType& t) { t.appId.clear(); },
        [](ShellDocumentType& t) { t.mimeType = QStringLiteral("application/../../x"); },
        [](ShellDocumentType& t) { t.mimeType = QStringLiteral("application"); },
        [](ShellDocumentType& t) { t.mimeType = QStringLiteral("application/x velun"); },
        [](ShellDocumentType& t) { t.appName = QStringLiteral("Velun\nExec=evil"); },
        [](ShellDocumentType& t) { t.typeName.clear(); },
        [](ShellDocumentType& t) { t.pattern = QStringLiteral("*.vln\x01"); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        // The bait is written anew and the snapshot taken after it, so each round has its own
        // starting point.
        writeFile(bait, "not ours");
        const Snapshot before = snapshot(root());
        ShellDocumentType velun = type();
        changes[i](velun);

        EXPECT_FALSE(RegisterShellFileTypes(velun).succeeded());
        // Unregistration builds its paths from the same names and must refuse them as well, or
        // "../evil" could remove the bait.
        EXPECT_FALSE(UnregisterShellFileTypes(velun).succeeded());
        const Snapshot after = snapshot(root());
        // The snapshot covers the whole root, so a refusal has to come before the first file or
        // directory is touched. A partial run, as for a missing icon, is not accepted here.
        EXPECT_TRUE(after == before) << differences(before, after);
    }
}

TEST_F(Registration, ReplacesALinkInsteadOfWritingThroughIt)
{
    const QString outside = tempPath(QStringLiteral("outside/other.desktop"));
    writeFile(outside, "[Desktop Entry]\nName=Other\n");
    ASSERT_TRUE(QDir().mkpath(dataPath(QStringLiteral("applications"))));
    // The link stands exactly where the entry belongs, so opening that path for writing would
    // change the other program's file.
    ASSERT_TRUE(QFile::link(outside, dataPath(kEntry)));

    EXPECT_TRUE(RegisterShellFileTypes(type()).succeeded());
    // The desktop entry is our own file, so the link gives way to a regular file. The user's
    // mimeapps.list is treated the other way round: it is edited through its link.
    EXPECT_TRUE(isRegularFile(dataPath(kEntry)));
    EXPECT_TRUE(parseDesktopEntry(readFile(dataPath(kEntry))));
    EXPECT_EQ(readFile(outside), "[Desktop Entry]\nName=Other\n");
}

TEST_F(Registration, WritesNothingThroughALinkedDirectoryLeadingOut)
{
    const QString outside = tempPath(QStringLiteral("outside/apps"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(dataPath(QStringLiteral("icons/hicolor/48x48"))));
    // Here a parent directory of the icon is the link, not the file. The icon's path looks right
    // but would end up in `outside`.
    ASSERT_TRUE(QFile::link(outside, dataPath(QStringLiteral("icons/hicolor/48x48/apps"))));

    const auto result = RegisterShellFileTypes(type());
    EXPECT_FALSE(result.succeeded());
    // The size is asserted first because errors[0] is read next.
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_TRUE(result.errors[0].contains(dataPath(kOwnFiles[2])));
    EXPECT_TRUE(QDir(outside).isEmpty());
    // Index 2, the icon below the linked directory, is left out. The other three files must be in
    // place, so one refused path does not stop the rest.
    for (const QString& file : {kOwnFiles[0], kOwnFiles[1], kOwnFiles[3]})
        EXPECT_TRUE(isRegularFile(dataPath(file))) << file.toStdString();
}

struct LocationCase {
    const char* name;
    // Three states are told apart: nothing unsets the variable, an empty string sets it to empty,
    // and other text is turned into an absolute path by tempPath.
    std::optional<QString> dataHome;   // nothing: unset
    std::optional<QString> configHome; // relative values are taken below the temporary dir
    QString expectedData;
    QString expectedConfig;
};

TEST_F(Registration, FollowsTheXdgVariablesAndTheirDefaults)
{
    const LocationCase cases[] = {
        {"set", "elsewhere/data", "elsewhere/config", "elsewhere/data", "elsewhere/config"},
        {"unset", std::nullopt, std::nullopt, "home/.local/share", "home/.config"},
        {"empty", "", "", "home/.local/share", "home/.config"},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The "unset" and "empty" cases expect the same places below home, so files from the first
        // would satisfy the second if they were kept.
        ASSERT_TRUE(QDir(tempPath("home")).removeRecursively());
        // Both variables go through the same three-way choice. The empty string must not pass
        // through tempPath, which would make a real directory of it.
        for (const auto& [variable, value] : {std::pair{"XDG_DATA_HOME", c.dataHome},
                                              std::pair{"XDG_CONFIG_HOME", c.configHome}}) {
            if (!value)
                unsetEnv(variable);
            else
                setEnv(variable, value->isEmpty() ? QString() : tempPath(*value));
        }
        ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
        EXPECT_TRUE(isRegularFile(tempPath(c.expectedData + u'/' + kEntry)));
        EXPECT_TRUE(isRegularFile(tempPath(c.expectedConfig + QStringLiteral("/mimeapps.list"))));
    }

    // A relative value is no location at all.
    ASSERT_TRUE(QDir(tempPath("home")).removeRecursively());
    // These values are set without tempPath, so they stay relative and must be ignored in favour
    // of the defaults below home.
    setEnv("XDG_DATA_HOME", QStringLiteral("relative/data"));
    setEnv("XDG_CONFIG_HOME", QStringLiteral("relative/config"));
    ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
    EXPECT_TRUE(isRegularFile(tempPath(QStringLiteral("home/.local/share/") + kEntry)));
    EXPECT_TRUE(isRegularFile(tempPath(QStringLiteral("home/.config/mimeapps.list"))));
    // A relative path would be resolved against the working directory, so nothing named "relative"
    // may have appeared there.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative")));
}

} // namespace
