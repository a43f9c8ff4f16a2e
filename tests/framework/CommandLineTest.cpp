/*
 * Checks how an argument list becomes a command, a file name and a printer name, and how a recent
 * file list is ordered, stored and shortened. Each argument list is parsed into a fresh
 * CCommandLineInfo. The recent file list is written to an ini file in a temporary folder and read
 * back into a second list built with the same section and key pattern.
 */
#include "framework/CCommandLineInfo.h"
#include "framework/CRecentFileList.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Stands in the global namespace beside QString because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

TEST(CommandLine, SwitchesAndPaths)
{
    using C = CCommandLineInfo;
    struct Case {
        QStringList arguments;
        C::Command command;
        QString file;
        QString printer;
    };
    // A lone "/Embedding" ends up as the file name, since a leading slash may begin an absolute
    // path, while "-verbose" is dropped.
    const Case cases[] = {
        {{}, C::FileNew, {}, {}},
        {{"net.vln"}, C::FileOpen, "net.vln", {}},
        // Absolute paths start with a slash and are paths, not switches.
        {{"/home/ana/net.vln"}, C::FileOpen, "/home/ana/net.vln", {}},
        {{"/p", "/tmp/a.vln"}, C::FilePrint, "/tmp/a.vln", {}},
        {{"-p", "a.vln"}, C::FilePrint, "a.vln", {}},
        {{"/pt", "a.vln", "Laser", "drv", "port"}, C::FilePrintTo, "a.vln", "Laser"},
        // "p", "pt" and "dde" match exactly; the others in any case.
        {{"/P", "a.vln"}, C::FileOpen, "a.vln", {}},
        {{"-P", "a.vln"}, C::FileOpen, "a.vln", {}},
        {{"/dde"}, C::FileDDE, {}, {}},
        {{"/Register"}, C::AppRegister, {}, {}},
        {{"-REGSERVER"}, C::AppRegister, {}, {}},
        {{"/unregister"}, C::AppUnregister, {}, {}},
        {{"-Unregserver"}, C::AppUnregister, {}, {}},
        // Unknown switches are ignored.
        {{"-verbose", "b.vln"}, C::FileOpen, "b.vln", {}},
        {{"/Embedding"}, C::FileOpen, "/Embedding", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CCommandLineInfo info;
        info.ParseArguments(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
    }
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAndShortened)
{
    CRecentFileList list(4, "Recent File List", "File%1", 30);
    // Adding "/a/1.vln" again moves it to the front. The next two additions push it to third
    // place, and "/a/2.vln" falls off the end.
    for (const char* path :
         {"/a/1.vln", "/a/2.vln", "/a/3.vln", "/a/1.vln", "/a/4.vln", "/a/5.vln"})
        list.Add(path);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], "/a/5.vln");
    EXPECT_EQ(list[1], "/a/4.vln");
    EXPECT_EQ(list[2], "/a/1.vln");
    EXPECT_EQ(list[3], "/a/3.vln");

    QTemporaryDir dir;
    QSettings settings(dir.filePath("velun.ini"), QSettings::IniFormat);
    list.WriteList(settings);
    // Keys count from 1, so entry 0 is stored as File1.
    EXPECT_EQ(settings.value("Recent File List/File1").toString(), "/a/5.vln");
    CRecentFileList again(4, "Recent File List", "File%1", 30);
    again.ReadList(settings);
    EXPECT_EQ(again[3], "/a/3.vln");

    struct Case {
        QString path;
        QString shown;
    };
    // The second path shrinks to 29 characters; keeping "/2026" as well would make 34. In the
    // third the name alone takes 28, leaving no room for "/home/.../".
    const Case cases[] = {
        {"/home/ana/net.vln", "/home/ana/net.vln"},
        {"/home/ana/projects/2026/routing/lab/net.vln", "/home/.../routing/lab/net.vln"},
        {"/home/ana/projects/a-very-long-network-name.vln", "a-very-long-network-name.vln"},
    };
    for (const Case& c : cases) {
        const QString shown = CRecentFileList::Abbreviate(c.path, 30);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), 30);
    }
}

} // namespace
