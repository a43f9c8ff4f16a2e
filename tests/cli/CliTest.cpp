#include "../model/NetworkBuilder.h"
#include "../support/FailingFileSystem.h"
#include "../support/VlnBytes.h"
#include "CliRun.h"

#include "document/NetworkFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class Cli : public CliFolder {
protected:
    void SetUp() override
    {
        CliFolder::SetUp();
        Network net;
        AddDetourNetwork(net);
        net.AddRouter("Far Away", 900, 900);
        ASSERT_TRUE(SaveNetworkFile(Path("net.vln"), net).ok);
    }
};

TEST_F(Cli, CheckAndList)
{
    EXPECT_EQ(RunCli({"check", Path("net.vln")}).out, "5 routers, 3 links\n");
    const Outcome list = RunCli({"list", Path("net.vln")});
    EXPECT_EQ(list.status, 0);
    // The file holds the lists newest first; loading reverses them.
    EXPECT_EQ(list.out, "router\tA\t100\t100\n"
                        "router\tB\t200\t100\n"
                        "router\tC\t300\t100\n"
                        "router\tD\t400\t100\n"
                        "router\tFar Away\t900\t900\n"
                        "link\tA\tB\t10\t10\t1\n"
                        "link\tB\tC\t10\t10\t1\n"
                        "link\tA\tC\t30\t10\t3\n");

    // Weights read as export writes them.
    Network small;
    AddRouters(small, "A B");
    AddLinks(small, "A-B 1/10000");
    ASSERT_TRUE(SaveNetworkFile(Path("small.vln"), small).ok);
    const std::string listed = RunCli({"list", Path("small.vln")}).out;
    EXPECT_TRUE(listed.ends_with("\nlink\tA\tB\t1\t10000\t0.0001\n")) << listed;
    EXPECT_NE(RunCli({"export", Path("small.vln"), "--format", "csv"}).out.find(",0.0001\r\n"),
              std::string::npos);
}

TEST_F(Cli, TableAndRoute)
{
    const Outcome table = RunCli({"table", Path("net.vln"), "A"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out, "A\t-\nB\tA\nC\tB\nD\t-\nFar Away\t-\n");

    const Outcome route = RunCli({"route", Path("net.vln"), "A", "C"});
    EXPECT_EQ(route.status, 0);
    EXPECT_EQ(route.out, "A\nB\nC\n");
    EXPECT_EQ(RunCli({"route", Path("net.vln"), "C", "A"}).out, "C\nB\nA\n");
}

TEST_F(Cli, Failures)
{
    const std::string noRoute = "Tidak ada rute diantara dua router ini.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errContains;
    };
    const Case cases[] = {
        {{"route", Path("net.vln"), "A", "D"}, 1, noRoute},
        {{"route", Path("net.vln"), "A", "A"}, 1, noRoute},
        {{"route", Path("net.vln"), "A", "Nobody"}, 1, "\"Nobody\""},
        {{"table", Path("net.vln"), "a"}, 1, "\"a\""},
        {{"check", Path("missing.vln")}, 1, Path("missing.vln")},
        {{"resave", Path("missing.vln"), Path("out.vln")}, 1, Path("missing.vln")},
        {{}, 2, "Usage: velun-cli"},
        {{"check"}, 2, "check takes 1 argument"},
        {{"route", Path("net.vln"), "A"}, 2, "route takes 3 arguments"},
        {{"frobnicate", "x"}, 2, "unknown command \"frobnicate\""},
    };
    for (const Case& c : cases) {
        const Outcome o = RunCli(c.args);
        SCOPED_TRACE(o.err);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.err.find(c.errContains), std::string::npos);
        EXPECT_EQ(o.out, "");
    }
    EXPECT_FALSE(fs::exists(Path("out.vln")));
}

TEST_F(Cli, BrokenFileShowsTheEditorsMessage)
{
    WriteBytes(Path("bad.vln"), VlnBytes().I32(3).Router("A", 0, 0).Data());
    const Outcome o = RunCli({"check", Path("bad.vln")});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "Unexpected file format.\n");
    EXPECT_EQ(o.out, "");
}

TEST_F(Cli, SpecialFilesAreRefusedAtOnce)
{
    const std::string fifo = Path("p.vln");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::vector<std::string>> commands = {
        {"check", fifo},
        {"list", "/dev/zero"},
        {"resave", fifo, Path("out.vln")},
        {"resave", Path("net.vln"), fifo},
    };
    for (const std::vector<std::string>& args : commands) {
        const Outcome o = RunCli(args);
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find(": it is not a regular file."), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(Path("out.vln")));
}

TEST_F(Cli, ResaveReversesTheLists)
{
    ASSERT_EQ(RunCli({"resave", Path("net.vln"), Path("once.vln")}).status, 0);
    EXPECT_EQ(RunCli({"list", Path("once.vln")}).out.substr(0, 16), "router\tFar Away\t");
    ASSERT_EQ(RunCli({"resave", Path("once.vln"), Path("twice.vln")}).status, 0);
    EXPECT_EQ(ReadBytes(Path("twice.vln")), ReadBytes(Path("net.vln")));
}

TEST_F(Cli, HelpGoesToStandardOutput)
{
    const Outcome o = RunCli({"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("route FILE FROM TO"), std::string::npos);
    EXPECT_EQ(o.err, "");
}

// The installed program itself: exit codes and output reach the shell.
TEST_F(Cli, ProgramExitStatus)
{
    const std::string cli = VELUN_CLI_PATH;
    const auto status = [](const std::string& command) {
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string out = Path("out.txt");
    EXPECT_EQ(status(cli + " check '" + Path("net.vln") + "' > '" + out + "'"), 0);
    EXPECT_EQ(ReadBytes(out), "5 routers, 3 links\n");
    EXPECT_EQ(status(cli + " route '" + Path("net.vln") + "' A D 2> '" + out + "'"), 1);
    EXPECT_EQ(ReadBytes(out), "Tidak ada rute diantara dua router ini.\n");
    EXPECT_EQ(status(cli + " 2> /dev/null"), 2);
}

} // namespace

namespace {

// The example networks show what they say they show.
TEST(Examples, RoutesTheyDemonstrate)
{
    struct Case {
        const char* file;
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"tie-fewer-links.vln", {"A", "C"}, 0, "A\nC\n"},
        {"unreachable.vln", {"A", "E"}, 1, ""},
        {"unreachable.vln", {"B", "C"}, 0, "B\nC\n"},
        {"slow-direct-link.vln", {"Depok", "Cianjur"}, 0, "Depok\nBogor\nPuncak\nCianjur\n"},
        {"java-backbone.vln",
         {"Jakarta", "Malang"},
         0,
         "Jakarta\nCirebon\nSemarang\nSolo\nSurabaya\nMalang\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args{"route", std::string(VELUN_EXAMPLES_DIR) + "/" + c.file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = RunCli(args);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_EQ(o.out, c.out);
    }
}

TEST(Examples, RenderAsThePicture)
{
    const fs::path out = fs::path(testing::TempDir()) / "velun_render_example.png";
    const Outcome o = RunCli({"render", std::string(VELUN_EXAMPLES_DIR) + "/java-backbone.vln",
                              out.string(), "--size", "320x200", "--route", "Jakarta", "Malang"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(ReadBytes(out.string()).substr(1, 3), "PNG");
    fs::remove(out);

    const Outcome bad = RunCli({"render", std::string(VELUN_EXAMPLES_DIR) + "/unreachable.vln",
                                out.string(), "--route", "A", "E"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Tidak ada rute diantara dua router ini.\n");
    EXPECT_EQ(RunCli({"render", "x.vln"}).status, 2);
    EXPECT_EQ(RunCli({"render", "x.vln", "y.png", "--size", "0x5"}).status, 2);
    EXPECT_EQ(RunCli({"render", "x.vln", "y.png", "--size", "4000x300", "--print"}).status, 2);
    EXPECT_FALSE(fs::exists(out));
}

TEST(Examples, RenderPicksTheFormatFromTheName)
{
    const std::string file = std::string(VELUN_EXAMPLES_DIR) + "/java-backbone.vln";
    const fs::path dir = fs::path(testing::TempDir());
    struct Case {
        const char* name;
        std::string start; // the file's first bytes
    };
    const Case cases[] = {{"velun_render.svg", "<?xml"},
                          {"velun_render.SVG", "<?xml"},
                          {"velun_render.pdf", "%PDF"},
                          {"velun_render.png", "\x89PNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / c.name;
        const Outcome o =
            RunCli({"render", file, out.string(), "--route", "Jakarta", "Malang", "--names"});
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(ReadBytes(out.string()).substr(0, c.start.size()), c.start);
        fs::remove(out);
    }

    // Any other name is refused before anything is drawn.
    const fs::path jpeg = dir / "velun_render.jpg";
    const Outcome refused = RunCli({"render", file, jpeg.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "velun-cli: cannot tell the picture format of \"" + jpeg.string() +
                               "\": the name must end in .png, .svg or .pdf\n");
    EXPECT_FALSE(fs::exists(jpeg));
    EXPECT_EQ(RunCli({"render", file, (dir / "velun_render").string()}).status, 2);
    // The size limit of ten-times PNG prints does not hold for vector pictures.
    const fs::path large = dir / "velun_render_large.pdf";
    EXPECT_EQ(RunCli({"render", file, large.string(), "--size", "4000x300", "--print"}).status, 0);
    fs::remove(large);
}

// Pictures are saved by the same writer as documents: never over a FIFO or a read-only file,
// and a full disk says so and keeps the old picture.
TEST_F(Cli, PicturesAreSavedLikeDocuments)
{
    for (const char* name : {"p.png", "p.svg", "p.pdf"}) {
        SCOPED_TRACE(name);
        const std::string out = Path(name);
        ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
        Outcome o = RunCli({"render", Path("net.vln"), out});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Cannot save " + out + ": it is not a regular file.\n");
        EXPECT_TRUE(fs::is_fifo(out));
        fs::remove(out);

        WriteBytes(out, "old picture");
        {
            FailingDisk full(FailingCalls::write, ENOSPC);
            o = RunCli({"render", Path("net.vln"), out});
        }
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Cannot save " + out + ": the disk is full.\n");
        EXPECT_EQ(ReadBytes(out), "old picture");

        ::chmod(out.c_str(), 0444);
        o = RunCli({"render", Path("net.vln"), out});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Cannot save " + out + ": the file is read-only.\n");
        EXPECT_EQ(ReadBytes(out), "old picture");
    }
}

} // namespace
