/*
 * Checks how registering and unregistering the shell file type edits the lists that name a default
 * application for application/x-velun. The tests are driven by tables: a case places list files
 * below the temporary directory, runs RegisterShellFileTypes or UnregisterShellFileTypes, and
 * compares the user's mimeapps.list byte for byte with the expected text. Registration must add
 * our default only when no list that counts names one, and unregistration must take out no more
 * than our own name. A last test runs both through a symbolic link.
 */
#include "ShellTestSupport.h"

#include <QFileInfo>

using namespace shelltest;
using velun::RegisterShellFileTypes;
using velun::UnregisterShellFileTypes;

namespace {

using DefaultApplication = ShellTest;

// A file below the temporary directory and what it holds.
struct Placed {
    QString path;
    QByteArray content;
};

// One list that already settles the default, so registration has to leave the user's file alone.
// The name only labels failures through SCOPED_TRACE.
struct KeptCase {
    const char* name;
    Placed defaults;
    QString desktop; // XDG_CURRENT_DESKTOP; empty: unset
};

TEST_F(DefaultApplication, AnotherProgramsDefaultIsKept)
{
    const QByteArray other = "[Default Applications]\napplication/x-velun=other.desktop;\n";
    // Each entry puts the default in one place or spelling that must be recognised. In the desktop
    // case XDG_CURRENT_DESKTOP is "Other:Test", a colon-separated list, and the file is
    // test-mimeapps.list, so the second name has to match, in lower case. "ours already" belongs
    // here too, because a default that is already right must not be written again.
    const KeptCase cases[] = {
        {"user's mimeapps.list", {"config/mimeapps.list", other}, {}},
        {"spaces around the equals sign",
         {"config/mimeapps.list", "[Default Applications]\napplication/x-velun = other.desktop\n"},
         {}},
        {"type in other case",
         {"config/mimeapps.list", "[Default Applications]\nApplication/X-Velun=other.desktop\n"},
         {}},
        {"current desktop's list", {"config/test-mimeapps.list", other}, "Other:Test"},
        {"system configuration", {"system/xdg/mimeapps.list", other}, {}},
        {"user's data directory", {"data/applications/mimeapps.list", other}, {}},
        {"system data directory", {"system/share/applications/mimeapps.list", other}, {}},
        {"deprecated defaults.list", {"system/share/applications/defaults.list", other}, {}},
        {"ours already",
         {"config/mimeapps.list", "[Default Applications]\napplication/x-velun=velun.desktop\n"},
         {}},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lists left by the case before would also name a default and hide a failure, so each case
        // starts from an empty root.
        ASSERT_TRUE(QDir(root()).removeRecursively() && QDir().mkpath(root()));
        // The variable outlives a case, so it is unset explicitly. Otherwise the cases after
        // "Other:Test" would still run under that desktop.
        if (c.desktop.isEmpty())
            unsetEnv("XDG_CURRENT_DESKTOP");
        else
            setEnv("XDG_CURRENT_DESKTOP", c.desktop);
        writeFile(tempPath(c.defaults.path), c.defaults.content);
        // Only when the case itself placed the user's list may that file exist afterwards. For a
        // default found elsewhere, registration must not even create it.
        const bool userFile = c.defaults.path == QStringLiteral("config/mimeapps.list");

        const auto result = RegisterShellFileTypes(type());
        // Finding another program's default is no error. The run succeeds and only leaves the list
        // out of `changed`.
        EXPECT_TRUE(result.succeeded());
        EXPECT_FALSE(result.changed.contains(configPath("mimeapps.list")));
        EXPECT_EQ(QFileInfo::exists(configPath("mimeapps.list")), userFile);
        EXPECT_EQ(readFile(tempPath(c.defaults.path)), c.defaults.content);
    }
}

// The user's list before and after registration, as exact bytes, so comments, blank lines and line
// ends are checked along with the new entry.
struct AddedCase {
    const char* name;
    // Absent and empty are separate cases: std::nullopt writes no file, while "" creates one with
    // no content. Both must end up with the group header and our line.
    std::optional<QByteArray> before; // the user's mimeapps.list; nothing: absent
    QByteArray after;
    // A second list that mentions the type but must not count as naming a default, so ours is
    // still added to the user's file.
    std::optional<Placed> elsewhere;
};

TEST_F(DefaultApplication, OursIsAddedWhenNoneIsNamedKeepingEveryOtherLine)
{
    const QByteArray ours = "application/x-velun=velun.desktop";
    // The new line joins the end of an existing group, before the blank line that separates the
    // next one: after text/plain=editor.desktop, ahead of [Added Associations]. An empty default
    // is filled in where it stands, and a missing final newline then stays missing. When the line
    // has to follow an unterminated one, a newline is put in first. Existing \r\n ends are kept,
    // while the added line ends in \n alone.
    const AddedCase cases[] = {
        {"no file", std::nullopt, "[Default Applications]\n" + ours + "\n", std::nullopt},
        {"empty file", "", "[Default Applications]\n" + ours + "\n", std::nullopt},
        {"only other groups, ours merely associated",
         "# mine\n[Added Associations]\napplication/x-velun=other.desktop;\n",
         "# mine\n[Added Associations]\napplication/x-velun=other.desktop;\n"
         "\n[Default Applications]\n" +
             ours + "\n",
         std::nullopt},
        {"defaults for other types, then another group",
         "[Default Applications]\ntext/plain=editor.desktop\n\n[Added Associations]\n"
         "image/png=viewer.desktop;\n",
         "[Default Applications]\ntext/plain=editor.desktop\n" + ours +
             "\n\n[Added Associations]\nimage/png=viewer.desktop;\n",
         std::nullopt},
        {"empty default for the type, no final newline",
         "[Default Applications]\napplication/x-velun=\ntext/plain=editor.desktop",
         "[Default Applications]\n" + ours + "\ntext/plain=editor.desktop", std::nullopt},
        {"last line without newline", "[Default Applications]\ntext/plain=editor.desktop",
         "[Default Applications]\ntext/plain=editor.desktop\n" + ours + "\n", std::nullopt},
        {"carriage returns kept", "[Default Applications]\r\ntext/plain=editor.desktop\r\n",
         "[Default Applications]\r\ntext/plain=editor.desktop\r\n" + ours + "\n", std::nullopt},
        {"another desktop's list does not count", std::nullopt,
         "[Default Applications]\n" + ours + "\n",
         Placed{"config/kde-mimeapps.list",
                "[Default Applications]\napplication/x-velun=other.desktop\n"}},
        {"a default in another group does not count", std::nullopt,
         "[Default Applications]\n" + ours + "\n",
         Placed{"system/xdg/mimeapps.list",
                "[Removed Associations]\napplication/x-velun=other.desktop\n"}},
    };
    for (const AddedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(root()).removeRecursively() && QDir().mkpath(root()));
        if (c.before)
            writeFile(configPath("mimeapps.list"), *c.before);
        if (c.elsewhere)
            writeFile(tempPath(c.elsewhere->path), c.elsewhere->content);

        const auto result = RegisterShellFileTypes(type());
        EXPECT_TRUE(result.succeeded());
        EXPECT_TRUE(result.changed.contains(configPath("mimeapps.list")));
        EXPECT_EQ(readFile(configPath("mimeapps.list")), c.after);

        // A second run must find our own default and change nothing. The whole `changed` list is
        // compared, so the desktop entry, package and icons are covered as well.
        const auto again = RegisterShellFileTypes(type());
        EXPECT_EQ(again.changed, QStringList());
        EXPECT_EQ(readFile(configPath("mimeapps.list")), c.after);
    }
}

// A user's list before and after unregistration, with no registration beforehand, so unregistering
// must also succeed when only this file is there.
struct RemovedCase {
    const char* name;
    QByteArray before;
    std::optional<QByteArray> after; // nothing: the file is gone
};

TEST_F(DefaultApplication, UnregistrationTakesOutOnlyOurDefault)
{
    // Only our name goes: "velun.desktop;other.desktop;" becomes "other.desktop;". A group left
    // without lines loses its header and the blank line beside it, and a file left with nothing is
    // deleted. The same name under another type or in another group stays.
    const RemovedCase cases[] = {
        {"another program's", "[Default Applications]\napplication/x-velun=other.desktop\n",
         "[Default Applications]\napplication/x-velun=other.desktop\n"},
        {"ours among others",
         "[Default Applications]\napplication/x-velun=velun.desktop;other.desktop;\n"
         "text/plain=editor.desktop\n",
         "[Default Applications]\napplication/x-velun=other.desktop;\n"
         "text/plain=editor.desktop\n"},
        {"ours outside the defaults", "[Added Associations]\napplication/x-velun=velun.desktop;\n",
         "[Added Associations]\napplication/x-velun=velun.desktop;\n"},
        {"another type's", "[Default Applications]\ntext/plain=velun.desktop\n",
         "[Default Applications]\ntext/plain=velun.desktop\n"},
        {"ours, the group's only line, before another group",
         "[Default Applications]\napplication/x-velun=velun.desktop\n\n"
         "[Added Associations]\nimage/png=viewer.desktop;\n",
         "[Added Associations]\nimage/png=viewer.desktop;\n"},
        {"ours, the group's only line, at the end",
         "# keep me\n[Added Associations]\nimage/png=viewer.desktop;\n\n"
         "[Default Applications]\napplication/x-velun=velun.desktop\n",
         "# keep me\n[Added Associations]\nimage/png=viewer.desktop;\n"},
        {"ours, the file's only line",
         "[Default Applications]\napplication/x-velun=velun.desktop\n", std::nullopt},
    };
    for (const RemovedCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(configPath("mimeapps.list"), c.before);

        const auto result = UnregisterShellFileTypes(type());
        EXPECT_TRUE(result.succeeded());
        // Comparing an optional with a plain value treats std::nullopt as different, so the
        // deleted file counts as changed too.
        EXPECT_EQ(result.changed.contains(configPath("mimeapps.list")), c.after != c.before);
        EXPECT_EQ(QFileInfo::exists(configPath("mimeapps.list")), c.after.has_value());
        if (c.after)
            EXPECT_EQ(readFile(configPath("mimeapps.list")), *c.after);
    }
}

TEST_F(DefaultApplication, UserListBehindALinkIsEditedInPlace)
{
    const QString dotfiles = tempPath(QStringLiteral("dotfiles/mimeapps.list"));
    writeFile(dotfiles, "[Default Applications]\ntext/plain=editor.desktop\n");
    // QFile::link does not create parent directories, so the configuration directory has to exist
    // first.
    ASSERT_TRUE(QDir().mkpath(configPath(QString())));
    ASSERT_TRUE(QFile::link(dotfiles, configPath("mimeapps.list")));

    ASSERT_TRUE(RegisterShellFileTypes(type()).succeeded());
    // Saving by renaming a new file over the path would turn the link into a regular file and
    // leave the target stale. Both the link and the target's content are therefore checked.
    EXPECT_TRUE(QFileInfo(configPath("mimeapps.list")).isSymLink());
    EXPECT_EQ(readFile(dotfiles), "[Default Applications]\ntext/plain=editor.desktop\n"
                                  "application/x-velun=velun.desktop\n");

    // The text/plain line keeps the file from becoming empty, so unregistration edits it back to
    // its first content instead of deleting it.
    ASSERT_TRUE(UnregisterShellFileTypes(type()).succeeded());
    EXPECT_TRUE(QFileInfo(configPath("mimeapps.list")).isSymLink());
    EXPECT_EQ(readFile(dotfiles), "[Default Applications]\ntext/plain=editor.desktop\n");
}

} // namespace
