// velun-cli import of other tools' files: the summary of what was changed on standard error,
// --speed and --distance, the choice of reader, and files refused with nothing written.
#include "../support/VlnBytes.h"
#include "CliRun.h"

#include "document/NetworkFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Runs the import command through RunCli and checks its exit status, both output streams and the
// files it leaves behind. kGml is the shared input: under a GML name it must import with a full
// report, and under a wrong name or with bad options it must be refused. A second path sends
// sample networks, found through Example, out as GraphML and expects import to bring back the same
// bytes.
std::string Example(const char* name)
{
    return std::string(VELUN_EXAMPLES_DIR) + "/" + name;
}

// A small published-style topology in GML: labels with punctuation and accents, latitude
// and longitude, a speed in bit/s, one router without a place, a parallel and a self link.
constexpr const char* kGml = R"(Creator "hand-made"
graph [
  directed 0
  node [ id 0 label "Köln" Latitude 50.94 Longitude 6.96 ]
  node [ id 1 label "Frankfurt/Main" Latitude 50.11 Longitude 8.68 ]
  node [ id 2 label "Spare" ]
  edge [ source 0 target 1 LinkSpeedRaw 40000000000 ]
  edge [ source 1 target 0 LinkSpeedRaw 1000 ]
  edge [ source 1 target 2 ]
  edge [ source 2 target 2 ]
]
)";

class CliImport : public CliFolder {};

TEST_F(CliImport, SumsUpWhatChangedOnStandardErrorAndSucceeds)
{
    // The upper-case extension must still select the GML reader. The options below cover both
    // spellings, a separate value and one joined by an equals sign.
    WriteBytes(Path("topo.GML"), kGml);
    const Outcome o =
        RunCli({"import", Path("topo.GML"), Path("topo.vln"), "--speed", "64", "--distance=3"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    // Of the four edges in kGml, the second joins the first pair again with its ends swapped and
    // the fourth joins Spare to itself, so two links stay. One speed counts as converted, since
    // the merged edge's 1000 bit/s is left out of the count.
    EXPECT_EQ(o.err, "3 routers and 2 links imported.\n"
                     "2 router name(s) changed to fit the rules for names:\n"
                     "  \"Köln\" became \"Koln\"\n"
                     "  \"Frankfurt/Main\" became \"Frankfurt Main\"\n"
                     "1 router(s) without a position placed by the automatic layout.\n"
                     "1 parallel link(s) merged into the first link between the same routers.\n"
                     "1 self link(s) dropped.\n"
                     "1 distance(s) computed from the coordinates of the ends.\n"
                     "1 link(s) without a distance given the default of 3 km.\n"
                     "1 speed(s) converted from bit/s to kbps.\n"
                     "1 link(s) without a speed given the default of 64 kbps.\n"
                     "1 link(s) kept with values beyond the link dialogs' ranges (0 to 10000 km "
                     "and 1 to 1000000 kbps).\n");
    Network net;
    ASSERT_TRUE(LoadNetworkFile(Path("topo.vln"), net).ok);
    const Link* first =
        net.m_links.FindLink(net.FindRouterByName("Koln"), net.FindRouterByName("Frankfurt Main"));
    ASSERT_NE(first, nullptr);
    // 40000000000 bit/s divided by 1000 is 40000000 kbps. That is above the dialogs' limit of
    // 1000000 but must be kept unclipped, and the merged parallel edge must not replace it.
    EXPECT_EQ(first->GetSpeed(), 40000000);
    EXPECT_EQ(first->GetDistance(), 153); // 152.6 km between the two cities
    const Link* spare = net.m_links.FindLink(net.FindRouterByName("Frankfurt Main"),
                                             net.FindRouterByName("Spare"));
    ASSERT_NE(spare, nullptr);
    // Spare has no coordinates in the input, so this link takes the --distance value; the place
    // the automatic layout gives Spare must not be used to compute one.
    EXPECT_EQ(spare->GetDistance(), 3);
    EXPECT_EQ(spare->GetSpeed(), 64);

    // The same file gives the same network every time.
    ASSERT_EQ(
        RunCli({"import", Path("topo.GML"), Path("again.vln"), "--speed", "64", "--distance", "3"})
            .status,
        0);
    EXPECT_EQ(ReadBytes(Path("again.vln")), ReadBytes(Path("topo.vln")));
}

TEST_F(CliImport, GraphmlExportsComeBackByteForByte)
{
    for (const char* name :
         {"java-backbone.vln", "slow-direct-link.vln", "tie-fewer-links.vln", "unreachable.vln"}) {
        SCOPED_TRACE(name);
        // Both x files are reused in each round, so from the second name on export and import have
        // to replace what is already there.
        const std::string graphml = Path("x.graphml");
        ASSERT_EQ(RunCli({"export", Example(name), "-o", graphml}).status, 0);
        const Outcome o = RunCli({"import", graphml, Path("x.vln")});
        ASSERT_EQ(o.status, 0) << o.err;
        // Searched for rather than compared whole, so other lines of the report may stand around
        // it.
        EXPECT_NE(o.err.find("Nothing was changed."), std::string::npos) << o.err;
        EXPECT_EQ(ReadBytes(Path("x.vln")), ReadBytes(Example(name)));
        // Standard input tells GraphML by its content.
        const std::string bytes = ReadBytes(Example(name));
        const Outcome exported = RunCli({"export", "-", "--format", "graphml"}, bytes);
        // With "-" as target the network goes to standard output, so the bytes match only if the
        // report stays out of that stream.
        EXPECT_EQ(RunCli({"import", "-", "-"}, exported.out).out, bytes);
    }
}

TEST_F(CliImport, RefusesWhatItCannotReadAndWritesNothing)
{
    WriteBytes(Path("topo.gml"), kGml);
    // The edge names node 7, which is not declared. Its opening bracket is the eighth character of
    // the third line, the position the expected message gives.
    WriteBytes(Path("bad.gml"), "graph [\n  node [ id 1 label \"A\" ]\n  edge [ source 1 "
                                "target 7 ]\n]\n");
    // Valid GML under two unsuitable names: an unknown extension is refused without trying the
    // content, and a known one has to agree with the content.
    WriteBytes(Path("net.txt"), kGml);
    WriteBytes(Path("gml.graphml"), kGml);
    // Status 1 stands for a file that cannot be imported, 2 for an option value out of range. The
    // option cases use the valid topo.gml, so the option alone causes the refusal.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"import", Path("bad.gml"), Path("out.vln")},
         1,
         "velun-cli: " + Path("bad.gml") +
             ": link 1 (line 3, column 8): no node has the id \"7\"\n"},
        {{"import", Path("net.txt"), Path("out.vln")},
         1,
         "velun-cli: " + Path("net.txt") +
             ": the file type is not known; networks can be "
             "imported from JSON (.json), GraphML (.graphml), GML "
             "(.gml)\n"},
        {{"import", Path("gml.graphml"), Path("out.vln")},
         1,
         "velun-cli: " + Path("gml.graphml") +
             ": the file's name says GraphML, but its content "
             "is GML\n"},
        {{"import", Path("topo.gml"), Path("out.vln"), "--speed", "0"},
         2,
         "velun-cli: --speed takes a whole number of kbps from 1 to 2147483647\n"},
        {{"import", Path("topo.gml"), Path("out.vln"), "--distance", "-1"},
         2,
         "velun-cli: --distance takes a whole number of km from 0 to 2147483647\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome o = RunCli(c.args);
        EXPECT_EQ(o.status, c.status);
        // Compares just the start of the error text, so the program may print more after the
        // message.
        EXPECT_EQ(o.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(o.out, "");
        // The cases share this target and nothing removes it, so a file left by one case also
        // fails those after it.
        EXPECT_FALSE(fs::exists(Path("out.vln")));
    }
}

} // namespace
