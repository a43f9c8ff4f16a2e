// velun-cli's trace, JSON output, export and import, and the conventions every command
// follows: options anywhere, "-" for standard input and output, --help, --version.
#include "../document/ExchangeFixtures.h"
#include "../model/NetworkBuilder.h"
#include "../model/TraceOracle.h"
#include "../support/VlnBytes.h"
#include "CliRun.h"

#include "document/NetworkFile.h"
#include "model/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A shell reports 127 for a program it can't find, so a missing tool and a failing probe both
// count as not installed.
bool Installed(const std::string& probe)
{
    return Shell(probe + " > /dev/null 2>&1").status == 0;
}

// Example files are read where they lie, so tests write their results into their own folder.
std::string Example(const char* name)
{
    return std::string(VELUN_EXAMPLES_DIR) + "/" + name;
}

// Gives each test a net.vln with the four routers A to D and three links. D has no link and stays
// unreachable.
class CliExchange : public CliFolder {
protected:
    void SetUp() override
    {
        CliFolder::SetUp();
        Network net;
        AddDetourNetwork(net);
        ASSERT_TRUE(SaveNetworkFile(Path("net.vln"), net).ok);
    }
};

// The columns are step, router, cost, number of links and first hop. From A, router C is reached
// at cost 2 over 2 links, first through B. The start and unreachable routers get no line.
TEST_F(CliExchange, TraceListsTheSettledRoutersInOrder)
{
    const Outcome o = RunCli({"trace", Path("net.vln"), "A"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "1\tB\t1\t1\tB\n2\tC\t2\t2\tB\n");
    EXPECT_EQ(RunCli({"trace", Path("net.vln"), "D"}).out, "") << "D reaches nobody";
    // Lines come in order of rising cost: Semarang at 0.8984375 precedes Bandung at 0.9375. The
    // decimals are exact because the costs are binary fractions; 0.234375, for example, is 15/64.
    EXPECT_EQ(RunCli({"trace", Example("java-backbone.vln"), "Jakarta"}).out,
              "1\tBogor\t0.234375\t1\tBogor\n"
              "2\tCirebon\t0.4296875\t1\tCirebon\n"
              "3\tSemarang\t0.8984375\t2\tCirebon\n"
              "4\tBandung\t0.9375\t2\tCirebon\n"
              "5\tSolo\t1.2890625\t3\tCirebon\n"
              "6\tYogyakarta\t1.5234375\t4\tCirebon\n"
              "7\tSurabaya\t1.796875\t4\tCirebon\n"
              "8\tMalang\t2.1484375\t5\tCirebon\n");
}

// Networks full of ties, saved and traced by the program from every router: each line is
// what the plain dense computation gives for the loaded network.
TEST_F(CliExchange, TraceMatchesTheDenseOracleOnTies)
{
    // The fixed seed gives the same networks on each run, so a failure can be repeated from the
    // round and router in its trace.
    std::mt19937 random(77);
    for (int round = 0; round < 25; ++round) {
        Network built;
        BuildTieNetwork(built, random, 10);
        ASSERT_TRUE(SaveNetworkFile(Path("ties.vln"), built).ok);
        Network loaded;
        // The oracle must work on the network as read from the file, because that is what the
        // program sees, list order included. With ties, the order may decide which of two equal
        // paths is taken.
        ASSERT_TRUE(LoadNetworkFile(Path("ties.vln"), loaded).ok);
        for (const Router* r = loaded.GetFirstRouter(); r != nullptr; r = r->Next()) {
            SCOPED_TRACE(testing::Message() << "round " << round << " from " << r->m_name);
            std::string expected;
            // Steps count from 1, as the increment comes before the number is written.
            int step = 0;
            // The cost goes through the shortest decimal form, so the comparison covers how the
            // program writes numbers as well as what it computes.
            for (const OracleRow& row : DenseOracleTrace(loaded, r).settled)
                expected += std::to_string(++step) + '\t' + row.name + '\t' +
                            ShortestDecimal(row.cost) + '\t' + std::to_string(row.links) + '\t' +
                            row.firstHop + '\n';
            EXPECT_EQ(RunCli({"trace", Path("ties.vln"), r->m_name}).out, expected);
        }
    }
}

// Checks the exact text of the JSON forms, spacing included.
TEST_F(CliExchange, TableAndRouteAsJson)
{
    // The file holds D, C, B, A; loading reverses, so the list order is A, B, C, D. The
    // text forms are unchanged.
    const Outcome table = RunCli({"table", Path("net.vln"), "A", "--format", "json"});
    EXPECT_EQ(table.status, 0) << table.err;
    // The start A and the unreachable D have null in all three fields; a cost of 0 would not tell
    // them apart from a real result. C has cost 2 over 2 links through B, as in the text table.
    EXPECT_EQ(table.out,
              "[\n"
              "  {\"destination\": \"A\", \"via\": null, \"cost\": null, \"links\": null},\n"
              "  {\"destination\": \"B\", \"via\": \"A\", \"cost\": 1, \"links\": 1},\n"
              "  {\"destination\": \"C\", \"via\": \"B\", \"cost\": 2, \"links\": 2},\n"
              "  {\"destination\": \"D\", \"via\": null, \"cost\": null, \"links\": null}\n"
              "]\n");
    // Asking for text explicitly must change nothing, and the joined spelling of the option is
    // accepted.
    EXPECT_EQ(RunCli({"table", Path("net.vln"), "A", "--format=text"}).out,
              RunCli({"table", Path("net.vln"), "A"}).out);

    const std::string route = "{\"from\": \"A\", \"to\": \"C\", \"route\": [\"A\", \"B\", \"C\"], "
                              "\"links\": 2, \"cost\": 2}\n";
    // The option stands before the file here and between the arguments in the next call. Both must
    // leave the three positional arguments in their order.
    EXPECT_EQ(RunCli({"route", "--format", "json", Path("net.vln"), "A", "C"}).out, route);
    EXPECT_EQ(RunCli({"route", Path("net.vln"), "--format", "json", "A", "C"}).out, route);

    // A missing route stays an error in JSON too: no empty object is printed, and the message is
    // the plain one of the text form.
    const Outcome none = RunCli({"route", Path("net.vln"), "A", "D", "--format", "json"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "Tidak ada rute diantara dua router ini.\n");
}

TEST_F(CliExchange, ExportWritesEachFormatToAFileOrStandardOutput)
{
    // Rows end in carriage return and line feed, the header included. The weight is distance over
    // speed, so 30 and 10 give 3.
    const std::string csv = "from,to,distance,speed,weight\r\n"
                            "A,B,10,10,1\r\n"
                            "B,C,10,10,1\r\n"
                            "A,C,30,10,3\r\n";
    EXPECT_EQ(RunCli({"export", Path("net.vln"), "--format", "csv"}).out, csv);
    // A single dash as the output name means standard output, the same as giving no name.
    EXPECT_EQ(RunCli({"export", "--format=csv", Path("net.vln"), "-o", "-"}).out, csv);

    ASSERT_EQ(RunCli({"export", Path("net.vln"), "-o", Path("net.csv")}).status, 0)
        << "the extension chooses the format";
    EXPECT_EQ(ReadBytes(Path("net.csv")), csv);
    // These rounds give the format by name, with the output option in its long form ahead of the
    // file.
    for (const char* format : {"json", "dot", "graphml"}) {
        SCOPED_TRACE(format);
        const std::string out = Path(std::string("out.") + format);
        const Outcome o = RunCli({"export", "--output", out, Path("net.vln"), "--format", format});
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, "");
        // The file must hold exactly the bytes that go to standard output when no file is named.
        EXPECT_EQ(ReadBytes(out), RunCli({"export", Path("net.vln"), "--format", format}).out);
    }
}

// Exporting to JSON and importing again must give the original file byte for byte, so neither list
// order nor any stored value may be lost on the way.
TEST_F(CliExchange, ImportGivesBackTheExportedFile)
{
    // Both result files are used again in each round, so each export and import has to replace the
    // one before.
    for (const char* name :
         {"java-backbone.vln", "slow-direct-link.vln", "tie-fewer-links.vln", "unreachable.vln"}) {
        SCOPED_TRACE(name);
        const std::string json = Path("x.json");
        ASSERT_EQ(RunCli({"export", Example(name), "--format", "json", "-o", json}).status, 0);
        const Outcome o = RunCli({"import", json, Path("x.vln")});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(ReadBytes(Path("x.vln")), ReadBytes(Example(name)));

        // The same through standard input and output.
        const std::string bytes = ReadBytes(Example(name));
        // The exported text is fed straight into the import, with no file in between.
        const Outcome exported = RunCli({"export", "-", "--format", "json"}, bytes);
        EXPECT_EQ(RunCli({"import", "-", "-"}, exported.out).out, bytes);
    }
    // The seeds 1 to 20 add random networks to the hand-made examples, and a failure prints the
    // seed that caused it.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Network net;
        BuildRandomNetwork(net, seed);
        const std::string bytes = NetworkBytes(net);
        const Outcome exported = RunCli({"export", "-", "--format", "json"}, bytes);
        EXPECT_EQ(RunCli({"import", "-", "-"}, exported.out).out, bytes) << seed;
    }
}

TEST_F(CliExchange, ImportRefusesABadRecordAndWritesNothing)
{
    WriteBytes(Path("bad.json"), "{\"format\": \"velun\", \"version\": 1,\n"
                                 "\"routers\": [\n"
                                 "  {\"name\": \"A\", \"x\": 0, \"y\": 0},\n"
                                 "  {\"name\": \"A\", \"x\": 300, \"y\": 0}\n"
                                 "], \"links\": []}\n");
    // The content need not be a network: it is there to show that a failed import leaves an
    // existing target alone.
    WriteBytes(Path("old.vln"), "keep me");
    // A new file, an existing one and standard output must all come through without a single byte
    // written.
    for (const std::string& out : {Path("new.vln"), Path("old.vln"), std::string("-")}) {
        const Outcome o = RunCli({"import", Path("bad.json"), out});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "velun-cli: " + Path("bad.json") +
                             ": router 2 (line 4, column 3): Nama sudah digunakan\n");
        EXPECT_EQ(o.out, "");
    }
    EXPECT_FALSE(fs::exists(Path("new.vln")));
    EXPECT_EQ(ReadBytes(Path("old.vln")), "keep me");
    EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    // The three are net.vln from the fixture, bad.json and old.vln. A fourth file would be the
    // remains of a save that was begun.
    EXPECT_EQ(files, 3u) << "no temporary file is left behind";
}

TEST_F(CliExchange, NewerCommandsNameTheFileInTheirErrors)
{
    // The bytes hold the number 3 and a single router, so the file ends too early. The same bytes
    // also serve as standard input below.
    WriteBytes(Path("bad.vln"), VlnBytes().I32(3).Router("A", 0, 0).Data());
    const std::string missing = Path("missing.vln");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The messages are compared whole. They start with the program's name and give the file, or
    // "(standard input)" for a dash, unlike the bare message that check prints for the same broken
    // file.
    const Case cases[] = {
        {{"trace", missing, "A"},
         "velun-cli: Cannot open " + missing + ": the file does not exist.\n"},
        {{"trace", Path("bad.vln"), "A"},
         "velun-cli: " + Path("bad.vln") + ": Unexpected file format.\n"},
        {{"trace", Path("net.vln"), "a"},
         "velun-cli: " + Path("net.vln") + ": no router named \"a\"\n"},
        {{"export", Path("bad.vln"), "--format", "dot"},
         "velun-cli: " + Path("bad.vln") + ": Unexpected file format.\n"},
        {{"export", "-", "--format", "dot"},
         "velun-cli: (standard input): Unexpected file format.\n"},
        {{"export", Path("net.vln"), "--format", "dot", "-o", Path("no/such/folder/x.dot")},
         "velun-cli: Cannot save " + Path("no/such/folder/x.dot") +
             ": the folder does not exist.\n"},
        {{"import", missing, Path("x.vln")},
         "velun-cli: Cannot open " + missing + ": the file does not exist.\n"},
        {{"import", "/dev/zero", Path("x.vln")},
         "velun-cli: Cannot open /dev/zero: it is not a regular file.\n"},
        {{"import", "-", Path("x.vln")},
         "velun-cli: (standard input): line 1, column 1: unexpected character\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Outcome o = RunCli(c.args, c.args[1] == "-" ? ReadBytes(Path("bad.vln")) : "");
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
    }
    EXPECT_FALSE(fs::exists(Path("x.vln")));
}

TEST_F(CliExchange, UsageHelpAndVersion)
{
    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is a string literal from the build, joined with its neighbours by the compiler.
    EXPECT_EQ(version.out, "velun-cli " VELUN_VERSION "\n");

    for (const char* command :
         {"check", "list", "table", "route", "trace", "resave", "export", "import", "render"}) {
        SCOPED_TRACE(command);
        const Outcome help = RunCli({command, "--help"});
        EXPECT_EQ(help.status, 0);
        // A backward search from position 0 matches at the start or not at all. The space after
        // the command keeps a longer name from matching.
        EXPECT_EQ(help.out.rfind(std::string("Usage: velun-cli ") + command + " ", 0), 0u);
        EXPECT_EQ(help.err, "");
        // Asking for help wins over the other arguments, even where their number is wrong: check
        // takes one argument and gets two here.
        EXPECT_EQ(RunCli({command, Path("net.vln"), "A", "--help"}).out, help.out);
    }
    EXPECT_NE(RunCli({"--help"}).out.find("velun-cli COMMAND --help"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        std::string err; // the first line
    };
    // An extension such as .txt names no format, so it counts as if none had been given and export
    // says it "needs" one. A format that was named but isn't supported gives "takes" instead.
    const Case cases[] = {
        {{"export", Path("net.vln")},
         "velun-cli: export needs --format json, csv, dot or graphml"},
        {{"export", Path("net.vln"), "-o", "x.txt"},
         "velun-cli: export needs --format json, csv, dot or graphml"},
        {{"export", Path("net.vln"), "--format", "svg"},
         "velun-cli: export takes --format json, csv, dot or graphml"},
        {{"export", Path("net.vln"), "--format"}, "velun-cli: --format takes a value"},
        {{"table", Path("net.vln"), "A", "--format", "csv"},
         "velun-cli: table takes --format text or json"},
        {{"trace", Path("net.vln"), "A", "--verbose"}, "velun-cli: unknown option --verbose"},
        {{"trace", Path("net.vln")}, "velun-cli: trace takes 2 arguments"},
        {{"import", "a.json"}, "velun-cli: import takes 2 arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Outcome o = RunCli(c.args);
        EXPECT_EQ(o.status, 2);
        // Just the first line is compared, as more text can follow it.
        EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.err);
        EXPECT_EQ(o.out, "");
    }
}

// Every command reads "-" from standard input; resave and render also write to standard
// output, and what they write is what they write to a file.
TEST_F(CliExchange, StandardInputAndOutput)
{
    const std::string bytes = ReadBytes(Path("net.vln"));
    // The first word is the command; the file name or the dash is put in after it, ahead of the
    // other arguments.
    const std::vector<std::vector<std::string>> reads = {
        {"check"}, {"list"}, {"table", "A"}, {"route", "A", "C"}, {"trace", "C"}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r[0]);
        std::vector<std::string> fromFile{r[0], Path("net.vln")};
        std::vector<std::string> fromInput{r[0], "-"};
        fromFile.insert(fromFile.end(), r.begin() + 1, r.end());
        fromInput.insert(fromInput.end(), r.begin() + 1, r.end());
        const Outcome expected = RunCli(fromFile);
        // Makes sure that the comparison below isn't between two empty outputs of failed runs.
        EXPECT_EQ(expected.status, 0);
        EXPECT_EQ(RunCli(fromInput, bytes).out, expected.out);
    }
    ASSERT_EQ(RunCli({"resave", Path("net.vln"), Path("once.vln")}).status, 0);
    // The result is held against a resaved file and not against the input, because resaving
    // reverses the lists and so changes the bytes.
    EXPECT_EQ(RunCli({"resave", "-", "-"}, bytes).out, ReadBytes(Path("once.vln")));

    ASSERT_EQ(RunCli({"render", Path("net.vln"), Path("net.png"), "--size", "200x100"}).status, 0);
    const Outcome png = RunCli({"render", "-", "-", "--size", "200x100"}, bytes);
    EXPECT_EQ(png.status, 0) << png.err;
    // The pictures are compared as files, byte for byte, so nothing that differs between two runs
    // may get into them.
    EXPECT_EQ(png.out, ReadBytes(Path("net.png")));
}

// --- Other tools read the exports -------------------------------------------------------

// Routers and links as "router NAME X Y" and "link A B DISTANCE SPEED" lines, sorted, with
// the two ends of a link in name order (an undirected edge has no first end).
std::string Canonical(const Network& net)
{
    // The set sorts the lines, which makes the result independent of the order of routers and
    // links in the network. Identical lines would be merged into one.
    std::set<std::string> lines;
    for (const Router* r = net.GetFirstRouter(); r; r = r->Next())
        lines.insert("router " + r->m_name + " " + std::to_string(r->m_x) + " " +
                     std::to_string(r->m_y));
    for (const Link* l = net.m_links.GetFirstLink(); l; l = l->Next()) {
        std::string a = l->m_routerA->m_name;
        std::string b = l->m_routerB->m_name;
        // Puts the ends in the order that sorted() gives in the Python script, so both sides write
        // the same line for a link.
        if (b < a)
            std::swap(a, b);
        // Seventeen significant digits identify a double exactly, and such a number takes at most
        // 24 characters, so the buffer has room to spare.
        char weight[40];
        std::snprintf(weight, sizeof weight, "%.17g", static_cast<double>(l->GetWeight()));
        lines.insert("link " + a + " " + b + " " + std::to_string(l->GetDistance()) + " " +
                     std::to_string(l->GetSpeed()) + " " + weight);
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST_F(CliExchange, GraphvizReadsTheDotExport)
{
    // Both programs belong to Graphviz, but each is probed because the test runs each of them. A
    // skipped test is reported as skipped, not as passed.
    if (!Installed("gvpr -V") || !Installed("neato -V"))
        GTEST_SKIP() << "Graphviz is not installed";
    const std::string cli = VELUN_CLI_PATH;
    for (const std::string& file : {Example("java-backbone.vln"), Example("unreachable.vln")}) {
        SCOPED_TRACE(file);
        Network net;
        ASSERT_TRUE(LoadNetworkFile(file, net).ok);
        const std::string dot = Path("net.dot");
        ASSERT_EQ(Shell(cli + " export '" + file + "' --format dot -o '" + dot + "'").status, 0);
        // Graphviz's own reader: names, pinned positions, labels; then a layout that keeps
        // the positions.
        const Outcome read =
            Shell("gvpr 'N { print(\"router \", $.name, \" \", $.pos) } "
                  "E { print(\"link \", $.tail.name, \" \", $.head.name, \" \", $.label) }' '" +
                  dot + "' | sort");
        // The exit status of a pipeline is that of its last command, here sort.
        ASSERT_EQ(read.status, 0);
        std::string expected;
        std::set<std::string> lines;
        // The exclamation mark after the position is Graphviz's sign for a pinned node, which a
        // layout must not move.
        for (const Router* r = net.GetFirstRouter(); r; r = r->Next())
            lines.insert("router " + r->m_name + " " + std::to_string(r->m_x) + "," +
                         std::to_string(r->m_y) + "!");
        for (const Link* l = net.m_links.GetFirstLink(); l; l = l->Next())
            lines.insert("link " + l->m_routerA->m_name + " " + l->m_routerB->m_name + " " +
                         l->GetLabel());
        for (const std::string& line : lines)
            expected += line + "\n";
        // The expected lines go through the same sort program as the lines read, because its order
        // depends on the locale and can differ from the byte order of the set.
        Outcome sorted = Shell("printf '%s' '" + expected + "' | sort");
        EXPECT_EQ(read.out, sorted.out);
        // With -n neato takes the positions from the file. Its messages are collected as well, so
        // a mere warning fails the test.
        EXPECT_EQ(Shell("neato -n -Tsvg '" + dot + "' -o '" + Path("net.svg") + "' 2>&1").out, "");
        EXPECT_TRUE(fs::file_size(Path("net.svg")) > 0);
    }
}

TEST_F(CliExchange, NetworkXReadsTheGraphmlExport)
{
    // Importing the module is the probe, as Python may be present without NetworkX.
    if (!Installed("python3 -c 'import networkx'"))
        GTEST_SKIP() << "python3 with NetworkX is not installed";
    // One Python run reads every file: its start-up is slow.
    const std::string script = Path("read.py");
    // The script prints the same lines as Canonical. It first asserts that coordinates and
    // distances arrive as integers and weights as floats, so the types declared in the export
    // count too. Packing a weight as "f" rounds it to single precision, the precision of the
    // link's own weight. A line "--" closes each file.
    WriteBytes(
        script,
        "import struct, sys, networkx as nx\n"
        "for path in sys.argv[1:]:\n"
        "    g = nx.read_graphml(path)\n"
        "    lines = []\n"
        "    for n, d in g.nodes(data=True):\n"
        "        assert type(d['x']) is int and type(d['y']) is int, d\n"
        "        lines.append('router %s %d %d' % (d['name'], d['x'], d['y']))\n"
        "    for a, b, d in g.edges(data=True):\n"
        "        assert type(d['distance']) is int and type(d['weight']) is float, d\n"
        "        ends = sorted([g.nodes[a]['name'], g.nodes[b]['name']])\n"
        "        single = struct.unpack('f', struct.pack('f', d['weight']))[0]\n"
        "        lines.append('link %s %s %d %d %.17g' % (ends[0], ends[1], d['distance'],\n"
        "                                                 d['speed'], single))\n"
        "    print('\\n'.join(sorted(lines)))\n"
        "    print('--')\n");
    std::string files;
    std::string expected;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Network net;
        BuildRandomNetwork(net, seed);
        const std::string vln = Path("random" + std::to_string(seed) + ".vln");
        const std::string graphml = Path("random" + std::to_string(seed) + ".graphml");
        ASSERT_TRUE(SaveNetworkFile(vln, net).ok);
        // The expectation comes from the saved file read back, which is also what the export
        // reads.
        Network loaded;
        ASSERT_TRUE(LoadNetworkFile(vln, loaded).ok);
        // No format is given; the extension .graphml selects it.
        ASSERT_EQ(RunCli({"export", vln, "-o", graphml}).status, 0);
        // The file names and the expected texts grow side by side, because the script prints its
        // results in the order of its arguments.
        files += " '" + graphml + "'";
        // The weight NetworkX reads rounds to the link's single-precision weight.
        expected += Canonical(loaded) + "--\n";
    }
    const Outcome read = Shell("python3 '" + script + "'" + files);
    // A failed assertion in the script ends Python with a nonzero status and shows up here.
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, expected);
}

// Output that cannot be written is a failure: a full disk behind standard output, or a
// standard output that was closed, for every command that writes.
TEST_F(CliExchange, EveryCommandFailsWhenItsOutputIsLost)
{
    // The import command in the list below needs a valid JSON file to read, so that lost output is
    // its sole reason to fail.
    WriteBytes(Path("net.json"), RunCli({"export", Path("net.vln"), "--format", "json"}).out);
    const std::string net = Path("net.vln");
    // Includes help and version, which read no network but still have something to write. Names
    // are put in without quotes, as the commands go through a shell.
    const std::vector<std::string> commands = {
        "check " + net,
        "list " + net,
        "table " + net + " A",
        "table " + net + " A --format json",
        "route " + net + " A C",
        "route " + net + " A C --format json",
        "trace " + net + " A",
        "resave " + net + " -",
        "export " + net + " --format json",
        "export " + net + " --format csv",
        "export " + net + " --format dot",
        "export " + net + " --format graphml",
        "export " + net + " --format json -o /dev/stdout",
        "import " + Path("net.json") + " -",
        "render " + net + " -",
        "--help",
        "--version",
        "check --help",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string run = std::string(VELUN_CLI_PATH) + " " + command;
        // The order of the redirections matters: standard error is first joined to the pipe, and
        // standard output is then moved to /dev/full. The other way round, the message would be
        // lost as well. Writes to that device fail with "no space left".
        const Outcome full = Shell(run + " 2>&1 >/dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.out, "velun-cli: Cannot save (standard output): the disk is full.\n");
        // Closes standard output altogether, so the error is that of a bad descriptor and not of a
        // full disk.
        const Outcome closed = Shell(run + " 2>&1 >&-");
        EXPECT_EQ(closed.status, 1);
        EXPECT_EQ(closed.out, "velun-cli: Cannot save (standard output): Bad file descriptor.\n");
    }
    // A command that writes a file has nothing to say on a closed standard output.
    EXPECT_EQ(
        Shell(std::string(VELUN_CLI_PATH) + " resave " + net + " " + Path("out.vln") + " >&-")
            .status,
        0);
    // Success alone would not prove much, so the written file is read back and counted.
    EXPECT_EQ(RunCli({"check", Path("out.vln")}).out, "4 routers, 3 links\n");
}

// The shell can open a folder for reading, and the failure comes with the first read. A reader
// that took this for the end of the input would go on with an empty network.
TEST_F(CliExchange, StandardInputThatCannotBeReadIsNotAnEmptyNetwork)
{
    for (const std::string command : {"check -", "export - --format csv", "import - x.vln"}) {
        SCOPED_TRACE(command);
        const Outcome o =
            Shell(std::string(VELUN_CLI_PATH) + " " + command + " 2>&1 < " + dir.string());
        EXPECT_EQ(o.status, 1);
        // Searches for the message instead of comparing everything, since just some of these
        // commands put the program's name in front.
        EXPECT_TRUE(o.out.find("Cannot open (standard input): it is a folder.\n") !=
                    std::string::npos)
            << o.out;
    }
}

TEST_F(CliExchange, OutputNamesAsElsewhere)
{
    // The reference text for both spellings of the output name below.
    const std::string json = RunCli({"export", Path("net.vln"), "--format", "json"}).out;
    // Extensions are case-blind.
    Outcome o = RunCli({"export", Path("net.vln"), "-o", Path("x.JSON")});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(ReadBytes(Path("x.JSON")), json);
    // Standard output by its name.
    o = RunCli({"export", Path("net.vln"), "--format", "json", "-o", "/dev/stdout"});
    EXPECT_EQ(o.status, 0) << o.err;
    // The text has to arrive in the stream passed to the entry point. If the name were opened as a
    // device, the text would end up in the output of the test program itself.
    EXPECT_EQ(o.out, json);
    // A file name that is not UTF-8 is a file name like any other.
    const std::string strange = Path("net\xff\xfe.vln");
    o = RunCli({"resave", Path("net.vln"), strange});
    EXPECT_EQ(o.status, 0) << o.err;
    o = RunCli({"render", strange, Path("pic\xff.svg")});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(Path("pic\xff.svg")));
    // Reading the file under the same strange name shows that it was written under exactly that
    // name.
    EXPECT_EQ(RunCli({"check", strange}).out, "4 routers, 3 links\n");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The conditions are nested because a compiler without __has_feature could not parse a single
// condition that also calls it.
#define VELUN_TEST_ASAN 1
#endif
#endif

// Runs velun-cli in a child process, with at most `memory` bytes of address space when given;
// its exit status (-1 when a signal ended it) and what it wrote to standard error.
Outcome RunLimited(const std::vector<std::string>& args, std::optional<rlim_t> memory,
                   const char* program = VELUN_CLI_PATH)
{
    // The first end is for reading in the parent, the second for writing in the child.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {-1, {}, {}};
    const pid_t child = ::fork();
    if (child == 0) {
        // The limit is set in the child alone and carries over into the program it starts. Setting
        // the hard limit too keeps the program from raising it again.
        if (memory) {
            const rlimit limit{*memory, *memory};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // A crash would otherwise be able to leave a core file behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
        ::close(pipeEnds[0]);
        // execv asks for pointers to non-constant characters, hence the casts. The pointers refer
        // to the strings in `args`, which live until the program replaces this process.
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer. If it returns at all it has
        // failed, and the child leaves at once with 127, without running the parent's cleanup.
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Outcome o{-1, {}, {}};
    char buffer[4096];
    ssize_t n = 0;
    // Reading ends when no writing end is open any more, which is why the parent closed its own
    // first. It also has to come before the wait: a child that filled the pipe would block, and
    // both would wait for each other.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        o.err.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    // A crash gives -1 here, which the tests can tell from the status 1 of an orderly refusal.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

// Inputs made to exhaust memory or never end are refused with a message, never a crash.
TEST_F(CliExchange, HostileImportsEndWithAMessage)
{
    // These 34 characters explain the columns expected below: the next member starts in column 35,
    // so the value after "x": is in column 40, and the first entry of "routers" is in column 47.
    const std::string head = R"({"format": "velun", "version": 1, )";
    // Writes the number 1 `count` times with commas between: 3 gives "1,1,1". That is 2 * count -
    // 1 characters, so the reserved space is enough and the text never has to be moved.
    const auto numbers = [](int count) {
        std::string list = "1";
        list.reserve(2 * static_cast<std::size_t>(count));
        for (int i = 1; i < count; ++i)
            list += ",1";
        return list;
    };
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // Each message points to the place where the unwanted value starts, not to where the long list
    // ends. In the first row the list is the value of "y", in column 74.
    const Case cases[] = {
        {"ten million numbers as a member of a router",
         head + R"("routers": [{"name": "A", "x": 0, "y": [)" + numbers(10'000'000) +
             R"(]}], "links": []})",
         R"(router 1 (line 1, column 74): "y" must be a whole number)"},
        {"a million numbers as the routers",
         head + R"("routers": [)" + numbers(1'000'000) + R"(], "links": []})",
         "router 1 (line 1, column 47): each router must be an object"},
        {"a million numbers in an unknown member",
         head + R"("x": [)" + numbers(1'000'000) + R"(], "routers": [], "links": []})",
         R"(line 1, column 40: unknown member "x")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Path("big.json"), c.text);
        // A separate process without a memory limit: if the program crashed, the status would be
        // -1 and the tests would go on.
        const Outcome o = RunLimited({"import", Path("big.json"), Path("out.vln")}, std::nullopt);
        EXPECT_EQ(o.status, 1);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(Path("out.vln")));
    }

    // A file that is named can be checked for its type before it is read, so this ends without
    // reading any of it.
    const Outcome zero = RunLimited({"import", "/dev/zero", Path("out.vln")}, std::nullopt);
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.err, "velun-cli: Cannot open /dev/zero: it is not a regular file.\n");

    // Standard input has no size to check beforehand: an endless one ends at the limit.
    const Outcome endless =
        Shell(std::string(VELUN_CLI_PATH) + " import - " + Path("out.vln") + " 2>&1 < /dev/zero");
    // A shell is used because standard input has to be connected to the device. The message names
    // the limit of 1 GiB that stopped the reading.
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.out, "velun-cli: Cannot open (standard input): it is longer than 1 GiB.\n");
    EXPECT_FALSE(fs::exists(Path("out.vln")));
}

TEST_F(CliExchange, AnImportBeyondTheMemoryGivenEndsWithAMessage)
{
    // A velun-cli built without the address sanitizer, which cannot run within a limit of
    // address space: build.sh names the one of its release build.
    const char* plain = std::getenv("VELUN_PLAIN_CLI");
    // The named program is used if it exists and may be executed; otherwise the one from this
    // build.
    const char* program = plain != nullptr && ::access(plain, X_OK) == 0 ? plain : VELUN_CLI_PATH;
#ifdef VELUN_TEST_ASAN
    // Holds when the variable is unset or names something that can't be executed, so the program
    // under test would be the one built with the sanitizer.
    if (program != plain)
        GTEST_SKIP() << "the address sanitizer cannot run within a limit of address space, "
                        "and VELUN_PLAIN_CLI names no other velun-cli";
#endif
    // The smallest limit of address space velun-cli starts in, to within 8 MiB...
    rlim_t fits = rlim_t{1} << 34;
    rlim_t fails = 0;
    // Halves the range between a limit that fails and one that works. From 16 GiB down to 8 MiB
    // takes 11 runs, as 2^34 / 2^23 = 2^11. The starting upper limit is assumed to work and isn't
    // tried.
    while (fits - fails > (rlim_t{8} << 20)) {
        // The result of the run decides which bound moves to the middle, so `fits` stays the
        // higher and `fails` the lower one.
        const rlim_t middle = fails + (fits - fails) / 2;
        (RunLimited({"--version"}, middle, program).status == 0 ? fits : fails) = middle;
    }
    // ...and 64 MiB more, against a million routers.
    std::string routers = R"({"format": "velun", "version": 1, "routers": [)";
    // Places the routers on a grid of 1000 by 1000 with a step of 60, each with its own name:
    // number 2003 lies at (180, 120). No two share a name or a position.
    for (int i = 0; i < 1'000'000; ++i) {
        routers += (i == 0 ? "" : ",") + std::string(R"({"name": "R)") + std::to_string(i) +
                   R"(", "x": )" + std::to_string(i % 1000 * 60) + R"(, "y": )" +
                   std::to_string(i / 1000 * 60) + "}";
    }
    // A record takes up to 44 characters with its comma, so the text alone is roughly 40 MB, most
    // of the 64 MiB that the program gets beyond what it needs to start.
    WriteBytes(Path("big.json"), routers + R"(], "links": []})");
    const Outcome o = RunLimited({"import", Path("big.json"), Path("out.vln")},
                                 fits + (rlim_t{64} << 20), program);
    // Status 1 means the program noticed the shortage and ended by itself; an abort would give -1.
    EXPECT_EQ(o.status, 1) << o.err;
    // Just the word is looked for, so the test doesn't depend on which step ran out of memory.
    EXPECT_NE(o.err.find("memory"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(Path("out.vln")));
}

} // namespace
