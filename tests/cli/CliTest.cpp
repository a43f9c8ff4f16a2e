/*
 * These tests drive the command line program and check its exit status, standard output and
 * standard error. Most go through RunCli, which calls the program's entry point inside the test
 * process; a few start the built binary through a shell, where real exit codes, redirections and
 * linked libraries matter. Fixtures first save a known network into a fresh folder, and a test
 * then names that file in its arguments. Three statuses run through the expectations: 0 for
 * success, 1 for a request that was understood but could not be met, and 2 for wrong usage. The
 * example tests write to the shared temporary folder instead, so they remove their own files.
 */
#include "../model/NetworkBuilder.h"
#include "../support/FailingFileSystem.h"
#include "../support/VlnBytes.h"
#include "CliRun.h"

#include "document/NetworkFile.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a net.vln with five routers and three links. D and "Far Away" have no links, so
// they serve as unreachable targets, and the second also puts a space into names and output
// columns.
class Cli : public CliFolder {
protected:
    void SetUp() override
    {
        // The base class must run first: it sets and creates the folder that Path points into, and
        // saving needs that folder.
        CliFolder::SetUp();
        Network net;
        AddDetourNetwork(net);
        net.AddRouter("Far Away", 900, 900);
        ASSERT_TRUE(SaveNetworkFile(Path("net.vln"), net).ok);
    }
};

// Pins the tab-separated listing: name and position for a router, then both ends, distance, speed
// and weight for a link. The weight is distance over speed, so A-C with 30 and 10 gives 3.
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
    // Distance 1 over speed 10000 gives 0.0001, a value small enough to show whether the two
    // commands agree on how a fraction is written.
    AddRouters(small, "A B");
    AddLinks(small, "A-B 1/10000");
    ASSERT_TRUE(SaveNetworkFile(Path("small.vln"), small).ok);
    const std::string listed = RunCli({"list", Path("small.vln")}).out;
    // The link must be the last line of the listing, because routers come first and this network
    // has one link.
    EXPECT_TRUE(listed.ends_with("\nlink\tA\tB\t1\t10000\t0.0001\n")) << listed;
    // The leading comma and the trailing line end enclose the whole last column, so extra digits
    // such as 0.00010001 would not match.
    EXPECT_NE(RunCli({"export", Path("small.vln"), "--format", "csv"}).out.find(",0.0001\r\n"),
              std::string::npos);
}

// The table gives, for each router, the one just before it on the best path from A. C shows B
// because the detour costs 1 + 1 = 2 against 3 for the direct link. The start itself and
// unreachable routers show a dash.
TEST_F(Cli, TableAndRoute)
{
    const Outcome table = RunCli({"table", Path("net.vln"), "A"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out, "A\t-\nB\tA\nC\tB\nD\t-\nFar Away\t-\n");

    const Outcome route = RunCli({"route", Path("net.vln"), "A", "C"});
    EXPECT_EQ(route.status, 0);
    EXPECT_EQ(route.out, "A\nB\nC\n");
    // Links work in both directions, so the way back is the same route reversed.
    EXPECT_EQ(RunCli({"route", Path("net.vln"), "C", "A"}).out, "C\nB\nA\n");
}

TEST_F(Cli, Failures)
{
    // One message serves two cases below: a target that cannot be reached, and a route from a
    // router to itself.
    const std::string noRoute = "Tidak ada rute diantara dua router ini.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errContains;
    };
    // The first six rows are well-formed requests that fail, with status 1; the last four are
    // wrong usage, with status 2. The row with "a" shows that router names are matched with regard
    // to case, since the network has an "A".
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
    // The error text is searched for a fragment rather than compared whole, because usage errors
    // print more than the line of interest.
    for (const Case& c : cases) {
        const Outcome o = RunCli(c.args);
        SCOPED_TRACE(o.err);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.err.find(c.errContains), std::string::npos);
        // A failed command leaves standard output empty, so a script reading it never takes an
        // error text for a result.
        EXPECT_EQ(o.out, "");
    }
    // The resave row above names this file as its target; a source that cannot be loaded must not
    // leave a target behind.
    EXPECT_FALSE(fs::exists(Path("out.vln")));
}

// A, B, C, D and "Far Away" with the links `links` (each "P Q", names as given, weight 1
// unless P-Q is A-C, of weight 3), saved to `path`.
void SaveLinked(const std::string& path,
                const std::vector<std::pair<std::string, std::string>>& links)
{
    // The routers are the same and in the same order whatever the links are, so two files saved
    // here differ in their links alone. The assertion at the end leaves just this helper on
    // failure; the calling test goes on.
    Network net;
    AddRouters(net, "A B C D");
    net.AddRouter("Far Away", 900, 900);
    // The joined names are compared in the given order: {"A", "C"} gets distance 30 and weight 3,
    // while {"C", "A"} would get distance 10 and weight 1. Callers must therefore spell that link
    // A first.
    for (const auto& [p, q] : links)
        net.m_links.AddLink(&R(net, p), &R(net, q), 10, p + q == "AC" ? 30 : 10);
    ASSERT_TRUE(SaveNetworkFile(path, net).ok);
}

// --down gives exactly what the same command prints for the file without the links.
TEST_F(Cli, DownIsAsIfTheLinksWereRemoved)
{
    // With these six links all five routers are connected, so taking links down can lengthen a
    // route, move it or cut it off.
    const std::vector<std::pair<std::string, std::string>> all = {
        {"A", "B"}, {"B", "C"}, {"A", "C"}, {"C", "Far Away"}, {"D", "Far Away"}, {"B", "D"}};
    SaveLinked(Path("all.vln"), all);
    // `down` holds the option values and `removed` the links they should take out. The pairs in
    // `removed` must be spelled as in `all`, because they are looked up by plain equality: {"B",
    // "A"} would match nothing and leave the link in.
    struct Case {
        std::vector<std::string> down;
        std::vector<std::pair<std::string, std::string>> removed;
    };
    // The rows cover a link named from either end, a router standing for all links that touch it,
    // names with spaces, and overlaps. In the sixth row A-B is given twice and is also covered by
    // B, yet the result is the same as removing each link once.
    const Case cases[] = {
        {{"A-B"}, {{"A", "B"}}},
        {{"B-A"}, {{"A", "B"}}},
        {{"B"}, {{"A", "B"}, {"B", "C"}, {"B", "D"}}},
        {{"Far Away"}, {{"C", "Far Away"}, {"D", "Far Away"}}},
        {{"Far Away-C", "A-C"}, {{"C", "Far Away"}, {"A", "C"}}},
        {{"A-B", "B", "A-B"}, {{"A", "B"}, {"B", "C"}, {"B", "D"}}},
        {{"C", "B-D"}, {{"B", "C"}, {"A", "C"}, {"C", "Far Away"}, {"B", "D"}}},
    };
    // The first word is the command and the rest its arguments; the file name is put between them
    // below, since it comes first among the arguments.
    const std::vector<std::vector<std::string>> commands = {
        {"table", "A"},
        {"table", "D"},
        {"table", "A", "--format", "json"},
        {"route", "A", "C"},
        {"route", "A", "Far Away"},
        {"route", "D", "A", "--format", "json"},
        {"trace", "A"},
        {"trace", "Far Away"},
    };
    int differ = 0;
    for (const Case& c : cases) {
        // Copying in the order of `all` keeps the remaining links in the same relative order in
        // both files, so a difference in output can't come from a different list order.
        std::vector<std::pair<std::string, std::string>> kept;
        for (const auto& link : all)
            if (std::find(c.removed.begin(), c.removed.end(), link) == c.removed.end())
                kept.push_back(link);
        SaveLinked(Path("kept.vln"), kept);
        for (const std::vector<std::string>& command : commands) {
            std::vector<std::string> withDown = {command[0], Path("all.vln")};
            std::vector<std::string> removed = {command[0], Path("kept.vln")};
            withDown.insert(withDown.end(), command.begin() + 1, command.end());
            removed.insert(removed.end(), command.begin() + 1, command.end());
            // The length of the name picks the spelling, which mixes both forms without another
            // loop: "A-B" has 3 characters and is joined with an equals sign, while "Far Away-C"
            // has 10 and follows as a separate argument.
            for (const std::string& name : c.down) {
                // Both spellings of the option.
                if (name.size() % 2 == 0) {
                    withDown.push_back("--down");
                    withDown.push_back(name);
                } else {
                    withDown.push_back("--down=" + name);
                }
            }
            // The full argument list is printed with a failure, as the same checks run for every
            // pairing of case and command.
            SCOPED_TRACE(testing::PrintToString(withDown));
            const Outcome got = RunCli(withDown);
            const Outcome want = RunCli(removed);
            EXPECT_EQ(got.status, want.status);
            EXPECT_EQ(got.out, want.out);
            // Error texts may name the file they read, and the two runs read different files. The
            // 8 characters of "kept.vln" are replaced by the other name, which doesn't contain
            // them, so the loop comes to an end.
            std::string wantErr = want.err;
            for (std::size_t at; (at = wantErr.find("kept.vln")) != std::string::npos;)
                wantErr.replace(at, 8, "all.vln");
            EXPECT_EQ(got.err, wantErr);
            differ += got.out != RunCli({command[0], Path("all.vln"), command[1]}).out;
        }
    }
    EXPECT_GT(differ, 20) << "most cases change what is printed";
}

// A --down value that matches nothing counts as wrong usage, and the message must quote the value
// and say which part of it is unknown.
TEST_F(Cli, DownNamesWhatItDoesNotKnow)
{
    // An empty message marks a value that must be accepted.
    struct Case {
        std::string down;
        std::string message;
    };
    // "A-D" names two known routers, so the complaint is about the link. "A-B-C" is split after
    // the known router A, which leaves "B-C" as the unknown name.
    const Case cases[] = {
        {"Nobody", "--down Nobody: no router named \"Nobody\" in "},
        {"A-Nobody", "--down A-Nobody: no router named \"Nobody\" in "},
        {"Nobody-A", "--down Nobody-A: no router named \"Nobody\" in "},
        {"A-D", "--down A-D: no link between \"A\" and \"D\" in "},
        {"A", ""},
        {"a", "--down a: no router named \"a\" in "},
        {"A-B-C", "--down A-B-C: no router named \"B-C\" in "},
    };
    for (const std::string& command : {std::string("table"), std::string("trace")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(command + " --down " + c.down);
            const Outcome o = RunCli({command, Path("net.vln"), "B", "--down", c.down});
            // Must come before the checks below: an empty message would otherwise be held against
            // the status and text of an error.
            if (c.message.empty()) {
                EXPECT_EQ(o.status, 0);
                continue;
            }
            EXPECT_EQ(o.status, 2);
            EXPECT_EQ(o.out, "");
            // Searching backwards from position 0 can match just at the start, so this is a test
            // for a prefix. It fixes the whole first line, the blank line after it and the start
            // of the usage text.
            EXPECT_EQ(o.err.rfind("velun-cli: " + c.message + Path("net.vln") + "\n\nUsage:", 0),
                      0u)
                << o.err;
        }
    }
    // As the last argument the option has nothing after it to take as its value.
    const Outcome route = RunCli({"route", Path("net.vln"), "A", "C", "--down"});
    EXPECT_EQ(route.status, 2);
    EXPECT_NE(route.err.find("--down takes a value"), std::string::npos) << route.err;
}

// The bytes hold the number 3 and then a single router, and end there. The message is compared
// whole: check prints it bare, without the program name and the file name that trace and export
// put in front.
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
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A program that opened it before looking at its type would hang this test instead
    // of failing it.
    const std::string fifo = Path("p.vln");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Special files appear both as the source and as the target; /dev/zero would supply bytes
    // without end.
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
    // A save that put a new file in place of its target would have turned the FIFO into a regular
    // file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(Path("out.vln")));
}

TEST_F(Cli, ResaveReversesTheLists)
{
    ASSERT_EQ(RunCli({"resave", Path("net.vln"), Path("once.vln")}).status, 0);
    // The first 16 characters are "router", a tab, the 8 characters of "Far Away" and another tab:
    // the router that was listed last now comes first.
    EXPECT_EQ(RunCli({"list", Path("once.vln")}).out.substr(0, 16), "router\tFar Away\t");
    ASSERT_EQ(RunCli({"resave", Path("once.vln"), Path("twice.vln")}).status, 0);
    // The second resave reverses the lists again, so two passes cancel out and give the first file
    // back byte for byte.
    EXPECT_EQ(ReadBytes(Path("twice.vln")), ReadBytes(Path("net.vln")));
}

// Help that was asked for is a result, with status 0 on standard output. The same kind of text
// after a mistake goes to standard error with status 2.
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
    // The value from std::system is a wait status, not an exit code, and has to be decoded first.
    // A program ended by a signal gives -1, which equals none of the codes expected here.
    const auto status = [](const std::string& command) {
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string out = Path("out.txt");
    EXPECT_EQ(status(cli + " check '" + Path("net.vln") + "' > '" + out + "'"), 0);
    EXPECT_EQ(ReadBytes(out), "5 routers, 3 links\n");
    // Here standard error goes into the file instead, and the redirection empties it first, so the
    // line from the previous command is gone.
    EXPECT_EQ(status(cli + " route '" + Path("net.vln") + "' A D 2> '" + out + "'"), 1);
    EXPECT_EQ(ReadBytes(out), "Tidak ada rute diantara dua router ini.\n");
    EXPECT_EQ(status(cli + " 2> /dev/null"), 2);
}

// A network reaching past the top-left corner and far beyond 800 by 600.
class Render : public CliFolder {
protected:
    void SetUp() override
    {
        CliFolder::SetUp();
        // A lies left of and above the origin and B far to the right and below, so a picture that
        // started at the origin or had a fixed size would lose one of them. D has no links but
        // must still be drawn.
        Network net;
        Router* a = net.AddRouter("A", -500, -300);
        Router* b = net.AddRouter("B", 3000, 2000);
        Router* c = net.AddRouter("C", 100, 100);
        net.AddRouter("D", 1500, 40);
        net.m_links.AddLink(a, b, 10, 100);
        net.m_links.AddLink(b, c, 10, 100);
        ASSERT_TRUE(SaveNetworkFile(Path("big.vln"), net).ok);
    }

    // The program itself with no display and no platform chosen.
    Outcome Headless(const std::string& arguments)
    {
        // Shell collects standard output alone, so errors are sent there too and appear in failure
        // messages. The platform variable is unset rather than emptied, so the program has to
        // choose by itself.
        return Shell("env -u QT_QPA_PLATFORM DISPLAY= WAYLAND_DISPLAY= " +
                     std::string(VELUN_CLI_PATH) + " " + arguments + " 2>&1");
    }
};

TEST_F(Render, DrawsTheWholeNetworkWithoutADisplayOrWidgets)
{
    const Outcome svg = Headless("render '" + Path("big.vln") + "' '" + Path("big.svg") + "'");
    ASSERT_EQ(svg.status, 0) << svg.out;
    const std::string drawn = ReadBytes(Path("big.svg"));
    std::size_t pictures = 0;
    // Each search starts one character after the last match, so the same tag isn't counted twice.
    for (std::size_t at = drawn.find("<image"); at != std::string::npos;
         at = drawn.find("<image", at + 1))
        ++pictures;
    EXPECT_EQ(pictures, 4u) << "every router's picture";
    // From 20 beyond the top-left router's box to 20 beyond the bottom-right one's.
    EXPECT_NE(drawn.find("viewBox=\"0 0 3579 2378\""), std::string::npos);

    // The pixels of the 100 % canvas covering the same, origin included.
    const Outcome png = Headless("render '" + Path("big.vln") + "' '" + Path("big.png") + "'");
    ASSERT_EQ(png.status, 0) << png.out;
    const QImage picture(QString::fromStdString(Path("big.png")));
    // Stops the test on a wrong size, because the pixel lookups below would then fall in the wrong
    // place or outside the picture.
    ASSERT_EQ(picture.size(), QSize(3579, 2378));
    // Whether anything is drawn in a router's box around a network point; the picture's
    // top-left pixel is the network point (-539, -339).
    const auto drawnAt = [&](int x, int y) {
        // The box is 39 wide and 38 high, hence the different upper bounds. For A at (-500, -300)
        // this looks at columns 20 to 58 and rows 20 to 57 of the picture.
        for (int dy = -19; dy < 19; ++dy)
            for (int dx = -19; dx < 20; ++dx)
                if (picture.pixel(x + dx + 539, y + dy + 339) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(drawnAt(-500, -300));
    EXPECT_TRUE(drawnAt(3000, 2000));
    EXPECT_TRUE(drawnAt(1500, 40));
    // An empty spot, to show that the check can fail. At x = 1000 both links pass near y = 690,
    // about 800 above this point.
    EXPECT_FALSE(drawnAt(1000, 1500));

    // A small network still gets the usual 800 by 600; --size is as asked.
    Network small;
    // One router would need far less room than 800 by 600, so the minimum size decides here.
    small.AddRouter("A", 100, 100);
    ASSERT_TRUE(SaveNetworkFile(Path("small.vln"), small).ok);
    ASSERT_EQ(Headless("render '" + Path("small.vln") + "' '" + Path("small.png") + "'").status,
              0);
    EXPECT_EQ(QImage(QString::fromStdString(Path("small.png"))).size(), QSize(800, 600));
    ASSERT_EQ(
        Headless("render '" + Path("big.vln") + "' '" + Path("sized.png") + "' --size 300x200")
            .status,
        0);
    EXPECT_EQ(QImage(QString::fromStdString(Path("sized.png"))).size(), QSize(300, 200));

    // No widget or printing library is even linked. (Qt's GUI library itself links D-Bus on
    // some systems; the program does not ask for it.)
    const Outcome libraries = Shell("ldd " + std::string(VELUN_CLI_PATH));
    // ldd also lists what the libraries themselves pull in, so this covers indirect dependencies.
    ASSERT_EQ(libraries.status, 0);
    EXPECT_EQ(libraries.out.find("Qt6Widgets"), std::string::npos) << libraries.out;
    EXPECT_EQ(libraries.out.find("Qt6PrintSupport"), std::string::npos) << libraries.out;
    // NEEDED entries are the program's own direct dependencies, which is why D-Bus can be checked
    // here but not in the list above.
    const Outcome needed = Shell("objdump -p " + std::string(VELUN_CLI_PATH) + " | grep NEEDED");
    EXPECT_EQ(needed.out.find("Qt6DBus"), std::string::npos) << needed.out;
    EXPECT_EQ(needed.out.find("Qt6Widgets"), std::string::npos) << needed.out;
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
    // The expected text is the full route, one router per line, so a path of equal cost through
    // other routers would fail as well. The unreachable row expects no output at all.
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
    // This test has no folder of its own, so the file is removed by hand.
    const fs::path out = fs::path(testing::TempDir()) / "velun_render_example.png";
    const Outcome o = RunCli({"render", std::string(VELUN_EXAMPLES_DIR) + "/java-backbone.vln",
                              out.string(), "--size", "320x200", "--route", "Jakarta", "Malang"});
    EXPECT_EQ(o.status, 0) << o.err;
    // A PNG file starts with the byte 0x89, followed by these three letters.
    EXPECT_EQ(ReadBytes(out.string()).substr(1, 3), "PNG");
    // The old picture must be gone before the failing runs, or the last check could not tell
    // whether one of them had written a file.
    fs::remove(out);

    const Outcome bad = RunCli({"render", std::string(VELUN_EXAMPLES_DIR) + "/unreachable.vln",
                                out.string(), "--route", "A", "E"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Tidak ada rute diantara dua router ini.\n");
    // The file x.vln isn't created here. Status 2 instead of 1 shows that the arguments are judged
    // before the network is opened.
    EXPECT_EQ(RunCli({"render", "x.vln"}).status, 2);
    EXPECT_EQ(RunCli({"render", "x.vln", "y.png", "--size", "0x5"}).status, 2);
    EXPECT_EQ(RunCli({"render", "x.vln", "y.png", "--size", "4000x300", "--print"}).status, 2);
    EXPECT_FALSE(fs::exists(out));
}

// What --down takes down is drawn down: a grey cross at a down link's middle and over a down
// router's box, in the picture and in the vector export; the route drawn runs round them.
TEST(Examples, RenderDrawsWhatIsDown)
{
    const std::string file = std::string(VELUN_EXAMPLES_DIR) + "/java-backbone.vln";
    const fs::path dir = fs::path(testing::TempDir());
    const std::string png = (dir / "velun_render_down.png").string();
    const std::string svg = (dir / "velun_render_down.svg").string();
    // The size is fixed at 960x380 for all runs, because the pixel positions below hold for that
    // size.
    const auto render = [&](const std::string& out, std::vector<std::string> more) {
        std::vector<std::string> args{"render", file, out, "--size", "960x380"};
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    };
    // The same grey is searched for as text in the vector export: 90 is 5a in hexadecimal, which
    // gives #5a5a5a.
    const QRgb mark = qRgb(90, 90, 90);
    // The middle of Semarang-Solo, and the top-left corner of Bandung's box.
    const QPoint linkMiddle(630, 165);
    // The box begins 19 to the left of and above the router's centre at (330, 250). One pixel
    // further in gives (312, 232).
    const QPoint routerCorner(330 - 19 + 1, 250 - 19 + 1);

    // The comparison picture with nothing down. Without it, the checks further on could pass on a
    // pixel that is grey anyway.
    ASSERT_EQ(render(png, {"--route", "Jakarta", "Malang"}).status, 0);
    QImage up(QString::fromStdString(png));
    EXPECT_NE(up.pixel(linkMiddle), mark);
    EXPECT_NE(up.pixel(routerCorner), mark);
    ASSERT_EQ(render(svg, {}).status, 0);
    EXPECT_EQ(ReadBytes(svg).find("#5a5a5a"), std::string::npos);

    // Overwrites the first picture, which has already been read into memory. Both spellings of the
    // option appear in one command.
    const Outcome o =
        render(png, {"--route", "Jakarta", "Malang", "--down", "Semarang-Solo", "--down=Bandung"});
    ASSERT_EQ(o.status, 0) << o.err;
    const QImage down(QString::fromStdString(png));
    EXPECT_EQ(down.pixel(linkMiddle), mark);
    EXPECT_EQ(down.pixel(routerCorner), mark);
    ASSERT_EQ(render(svg, {"--down", "Bandung"}).status, 0);
    EXPECT_NE(ReadBytes(svg).find("#5a5a5a"), std::string::npos);

    // A down router cuts its routes off; an unknown name is a usage error naming it.
    const Outcome cut = render(png, {"--route", "Jakarta", "Malang", "--down", "Jakarta"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "Tidak ada rute diantara dua router ini.\n");
    // Both cities are known but not directly linked, so the link is reported and not a name.
    const Outcome unknown = render(png, {"--down", "Jakarta-Malang"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--down Jakarta-Malang: no link between \"Jakarta\" and "
                               "\"Malang\""),
              std::string::npos)
        << unknown.err;
    EXPECT_EQ(render(png, {"--down"}).status, 2);
    fs::remove(png);
    fs::remove(svg);
}

TEST(Examples, RenderPicksTheFormatFromTheName)
{
    const std::string file = std::string(VELUN_EXAMPLES_DIR) + "/java-backbone.vln";
    const fs::path dir = fs::path(testing::TempDir());
    struct Case {
        const char* name;
        std::string start; // the file's first bytes
    };
    // The second row shows that upper case in the extension makes no difference. In the last
    // string the escape ends before the P, which isn't a hexadecimal digit, so the text is the
    // byte 0x89 and three letters.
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
    // The message is compared whole and holds no usage text, although the status is that of a
    // usage error.
    const Outcome refused = RunCli({"render", file, jpeg.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "velun-cli: cannot tell the picture format of \"" + jpeg.string() +
                               "\": the name must end in .png, .svg or .pdf\n");
    EXPECT_FALSE(fs::exists(jpeg));
    // A name without an extension gives no format either.
    EXPECT_EQ(RunCli({"render", file, (dir / "velun_render").string()}).status, 2);
    // The size limit of ten-times PNG prints does not hold for vector pictures.
    const fs::path large = dir / "velun_render_large.pdf";
    // The same size and option are refused for a PNG in RenderAsThePicture.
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
        // The path is taken by the FIFO first and later by a regular file, so it has to be removed
        // in between.
        ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0);
        Outcome o = RunCli({"render", Path("net.vln"), out});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Cannot save " + out + ": it is not a regular file.\n");
        EXPECT_TRUE(fs::is_fifo(out));
        fs::remove(out);

        WriteBytes(out, "old picture");
        {
            // Writes fail with "no space left" while this object exists. The inner block ends it
            // before the checks, so reading the picture back and the next save run on a normal
            // disk.
            FailingDisk full(FailingCalls::write, ENOSPC);
            o = RunCli({"render", Path("net.vln"), out});
        }
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Cannot save " + out + ": the disk is full.\n");
        // The old content must survive a failed write, so the target can't have been emptied
        // before the new picture was complete.
        EXPECT_EQ(ReadBytes(out), "old picture");

        ::chmod(out.c_str(), 0444);
        // The file is now read-only, and its content must again stay as it was. The three formats
        // use separate files, so this doesn't affect the next round.
        o = RunCli({"render", Path("net.vln"), out});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "Cannot save " + out + ": the file is read-only.\n");
        EXPECT_EQ(ReadBytes(out), "old picture");
    }
}

} // namespace
