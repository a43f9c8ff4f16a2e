// Importing other tools' files: the readers of GraphML and GML, the fitting of what they
// read to the network's rules, the choice of reader, and the automatic layout.
#include "../support/VlnBytes.h"
#include "ExchangeFixtures.h"

#include "document/AutoLayout.h"
#include "document/BoxPlacer.h"
#include "document/GmlImporter.h"
#include "document/GraphmlImporter.h"
#include "document/ImportMapping.h"
#include "document/NetworkExporter.h"
#include "document/NetworkFile.h"
#include "document/NetworkImporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The routers of a network by name, and its links by "A-B", for checks.
struct Shown {
    // Ordered by name, so a comparison with an expected map does not depend on the order of the
    // network's list. A router missing, or one too many, makes the maps unequal.
    std::map<std::string, LayoutPoint> routers;
    // The key keeps the ends in the order the link holds them: a link from 2 to 1 is "2-1" and
    // does not match an expected "1-2".
    std::map<std::string, std::pair<int, int>> links; // distance, speed
};

Shown Show(const Network& net)
{
    Shown shown;
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        shown.routers[r->m_name] = {r->m_x, r->m_y};
    for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        shown.links[l->m_routerA->m_name + "-" + l->m_routerB->m_name] = {l->GetDistance(),
                                                                          l->GetSpeed()};
    }
    return shown;
}

// The text is passed in, so the path names no file on disk; its ending tells which format to
// expect. With the options left out no automatic layout is set, which
// RoutersWithoutAPlaceAreLaidOutApart uses to check the fallback in rows.
ImportResult Import(const std::string& path, const std::string& text, Network& net,
                    ImportOptions options = {})
{
    return ImportNetwork(path, text, options, net);
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Ends each summary line with a newline, so that a check can search for a whole line, newlines
// included, without matching part of a longer one.
std::string Summary(const ImportResult& result)
{
    std::string text;
    for (const std::string& line : result.summary)
        text += line + "\n";
    return text;
}

// Boxes of 39 by 39 around each centre overlap nowhere.
void ExpectApart(const std::vector<LayoutPoint>& points)
{
    // Two boxes are apart when the centres differ by more than 38 on at least one axis. Centres at
    // x 100 and 138 in one row give boxes over 81 to 119 and 119 to 157, which share a column; 139
    // is the first x that passes.
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            EXPECT_TRUE(std::abs(points[i].x - points[j].x) > 38 ||
                        std::abs(points[i].y - points[j].y) > 38)
                << i << " and " << j << " overlap";
        }
    }
}

std::vector<LayoutPoint> Centres(const Network& net)
{
    std::vector<LayoutPoint> points;
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        points.push_back({r->m_x, r->m_y});
    return points;
}

// ---------------------------------------------------------------------------------------
// Round trips

void ExpectRoundTrip(const char* format, const char* path, const std::string& fileBytes)
{
    // Reading a network file reverses both of its lists. For the imported network to store as the
    // same bytes, export and import together must reverse them once more, so the comparison checks
    // the order of routers and links as well as their values.
    Network loaded;
    std::istringstream in(fileBytes);
    ASSERT_TRUE(ReadNetwork(in, loaded).ok);
    const std::string text = FindExporter(format)->Export(loaded);
    Network imported;
    const ImportResult result = Import(path, text, imported);
    // A failed ASSERT leaves this helper but not the test that called it, so the loop over the
    // files goes on. The exported text is printed because a parse error makes little sense without
    // it.
    ASSERT_TRUE(result.ok) << result.message << "\n" << text;
    EXPECT_EQ(NetworkBytes(imported), fileBytes) << text;
    // The newline in front demands that the sentence is a line of its own with at least one line
    // before it.
    EXPECT_NE(Summary(result).find("\nNothing was changed.\n"), std::string::npos)
        << Summary(result);
}

TEST(ImportRoundTrip, GraphmlAndJsonExportsGiveBackTheFileByteForByte)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(VELUN_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".vln")
            files.push_back(ReadBytes(entry.path().string()));
    }
    // Without this floor a wrong or empty examples folder would go unnoticed, as the random
    // networks below would still pass.
    ASSERT_GE(files.size(), 4u);
    // Random networks hold every name and value the network takes: empty names, runs of
    // spaces, negative and large distances, routers far to the left.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        // Each seed gets a network of its own, so the content of one file does not depend on the
        // seeds before it.
        Network net;
        BuildRandomNetwork(net, seed);
        files.push_back(NetworkBytes(net));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The examples come first, in whatever order the folder gives them, then seeds 1 to 150.
        // With four examples, index 4 in a failure message is seed 1.
        SCOPED_TRACE(i);
        ExpectRoundTrip("graphml", "n.graphml", files[i]);
        // The upper-case ending also shows that the choice of reader ignores case.
        ExpectRoundTrip("json", "n.JSON", files[i]);
    }
}

// ---------------------------------------------------------------------------------------
// Names

TEST(ImportNames, FitEachRule)
{
    // What remains are unaccented letters, digits and single inner spaces. A label with nothing
    // left, such as a tab, gives the empty string; FitRouterName leaves it at that, and finding
    // another name is the importer's task, as the next test shows.
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"Zürich-Oerlikon", "Zurich Oerlikon"}, // an accent dropped, a dash made a space
        {"São Paulo (SP)", "Sao Paulo SP"},     // brackets: runs of spaces collapse, ends trimmed
        {"Łódź/Kraków", "Lodz Krakow"},         // letters with strokes lose them too
        {"Straße_Æbeltoft", "Strasse AEbeltoft"}, // letters written as two
        {"  Spaced  Out   ", "Spaced Out"},       {"\t", ""}, {"東京", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitRouterName(c.label), c.name) << c.label;
}

TEST(ImportNames, LabelNameOrIdAndNumberedDuplicates)
{
    // Node 3 has no label, node 4 a name only, node 5 a name nothing is left of; "A 2" is
    // taken by node 6 itself, so the second "A" becomes "A 3".
    const std::string gml = R"(graph [
  node [ id 1 label "A" ]
  node [ id 2 label "A" ]
  node [ id 3 ]
  node [ id 4 name "Named" ]
  node [ id "x9" label "&#26481;&#20140;" ]
  node [ id 6 label "A 2" ]
  node [ id 7 label "A-" ]
]
)";
    Network net;
    const ImportResult result = Import("t.gml", gml, net);
    ASSERT_TRUE(result.ok) << result.message;
    std::vector<std::string> names;
    // The list holds the newest router first, so inserting each name at the front brings back the
    // order of the nodes in the file.
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next())
        names.insert(names.begin(), r->m_name);
    // Node 7's "A-" is fitted to "A" before duplicates are looked for; "A 2" and "A 3" are gone by
    // then, so it becomes "A 4". Node 5 falls back to its id "x9", which also shows that the
    // character references are decoded: left as text, their digits would have made a name.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A 3", "3", "Named", "x9", "A 2", "A 4"}));
    const std::string summary = Summary(result);
    // The three are nodes 2, 5 and 7. Taking the id of node 3 or the name of node 4, where the
    // file has no label, does not count as a change.
    EXPECT_NE(summary.find("3 router name(s) changed"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"A-\" became \"A 4\""), std::string::npos) << summary;
}

TEST(ImportNames, AByteOrderMarkIsNotPartOfTheText)
{
    Network net;
    // The last hexadecimal escape ends at the g of "graph", which is not a hexadecimal digit, so
    // the literal needs no split there.
    const ImportResult result =
        Import("t.gml", "\xEF\xBB\xBFgraph [ node [ id 1 label \"A\" ] ]", net);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(net.GetFirstRouter()->m_name, "A");
}

TEST(ImportNames, LongLabelsKeepTheirFirst1024Characters)
{
    Network net;
    // The label has 1101 characters with its dash. The limit is the network's own: reading a
    // network file refuses a name of 1025 characters, so an importer that kept more would make a
    // network that could be saved but not loaded again.
    const std::string label(1100, 'a');
    ASSERT_TRUE(Import("t.gml", "graph [ node [ id 1 label \"" + label + "-\" ] ]", net).ok);
    EXPECT_EQ(net.GetFirstRouter()->m_name, std::string(1024, 'a'));
}

// ---------------------------------------------------------------------------------------
// Positions

constexpr const char* kGraphmlHead =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <key id="d0" for="node" attr.name="label" attr.type="string"/>
  <key id="d1" for="node" attr.name="Latitude" attr.type="double"/>
  <key id="d2" for="node" attr.name="Longitude" attr.type="double"/>
  <key id="d3" for="node" attr.name="x" attr.type="double"/>
  <key id="d4" for="node" attr.name="y" attr.type="double"/>
  <key id="g" for="node" yfiles.type="nodegraphics"/>
  <key id="e0" for="edge" attr.name="LinkSpeedRaw" attr.type="double"/>
  <key id="e1" for="edge" attr.name="distance" attr.type="int"/>
  <key id="e2" for="edge" attr.name="speed" attr.type="int">
    <default>256</default>
  </key>
  <graph edgedefault="undirected">
)";

// Wrats nodes and edges in the head above, whose key ids the bodies use: d3 and d4 for a position,
// d1 and d2 for coordinates, g for drawn shapes. The default of key e2 gives a speed of 256 to an
// edge that has no e2 data of its own.
std::string Graphml(const std::string& body)
{
    return kGraphmlHead + body + "  </graph>\n</graphml>\n";
}

TEST(ImportPositions, EachConventionGivesTheCentre)
{
    // Positions are rounded to whole pixels: -50.4 becomes -50 and 10.6 becomes 11. A shape's
    // geometry gives its corner, so half the size is added: 100 + 30 / 2 = 115 and 50 + 40 / 2 =
    // 70. GML graphics hold the centre already, and their w and h change nothing.
    const struct {
        const char* what;
        std::string path;
        std::string text;
        // Keyed by the name the router ends up with: the shape's text "Drawn" where there is one,
        // otherwise the node's id.
        std::map<std::string, LayoutPoint> expected;
    } cases[] = {
        {"own x and y",
         "p.graphml",
         Graphml(R"(<node id="a"><data key="d3">100</data><data key="d4">-50.4</data></node>
<node id="b"><data key="d3">300</data><data key="d4">70</data></node>)"),
         {{"a", {100, -50}}, {"b", {300, 70}}}},
        {"a graph editor's geometry: the top left corner and the size",
         "p.graphml",
         Graphml(R"(<node id="n0"><data key="g"><y:ShapeNode><y:Geometry x="100" y="50"
 width="30" height="40"/><y:NodeLabel>Drawn</y:NodeLabel></y:ShapeNode></data></node>)"),
         {{"Drawn", {115, 70}}}},
        {"x and y come before the geometry",
         "p.graphml",
         Graphml(R"(<node id="n0"><data key="g"><y:ShapeNode><y:Geometry x="0" y="0"
 width="30" height="30"/></y:ShapeNode></data><data key="d3">7</data><data key="d4">8</data>
</node>)"),
         {{"n0", {7, 8}}}},
        {"GML graphics: the centre",
         "p.gml",
         "graph [ node [ id 1 label \"G\" graphics [ x 10.6 y 20 w 30 h 30 ] ] ]",
         {{"G", {11, 20}}}},
        {"latitude and longitude: 2000 pixels across the wider side",
         "p.gml",
         "graph [ node [ id 1 Latitude 0 Longitude 0 ] node [ id 2 Latitude 0 Longitude 10 ]\n"
         "node [ id 3 Latitude 5 Longitude 5 ] ]",
         {{"1", {60, 1061}}, {"2", {2060, 1061}}, {"3", {1060, 60}}}},
        {"in GraphML too",
         "p.graphml",
         Graphml(R"(<node id="s"><data key="d1">-10</data><data key="d2">20</data></node>
<node id="t"><data key="d1">-20</data><data key="d2">20</data></node>)"),
         {{"s", {60, 60}}, {"t", {60, 2060}}}},
        {"a router on another moves the least: 10 to the right",
         "p.gml",
         "graph [ node [ id 1 x 100 y 100 ] node [ id 2 x 110 y 100 ] ]",
         {{"1", {100, 100}}, {"2", {120, 100}}}},
        {"a file's routers near each other stay where they are",
         "p.gml",
         "graph [ node [ id 1 x 100 y 100 ] node [ id 2 x 120 y 100 ] ]",
         {{"1", {100, 100}}, {"2", {120, 100}}}},
        {"projected routers in one place: the second moves up until the boxes are apart",
         "p.gml",
         "graph [ node [ id 1 Latitude 50 Longitude 8 ] node [ id 2 Latitude 50 Longitude 8 ] ]",
         {{"1", {60, 60}}, {"2", {60, 21}}}},
    };
    // Coordinates are scaled so that the wider side takes 2000 pixels and the smallest x and y are
    // 60. Ten degrees of longitude make 200 pixels a degree; y grows downwards, so the northern
    // node is at the top. Its 5 degrees take 1001 pixels, not 1000, because a Mercator projection
    // stretches them to about 5.006.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        const ImportResult result = Import(c.path, c.text, net);
        ASSERT_TRUE(result.ok) << result.message;
        // Two distances apply. A position from the file moves only if it breaks the network's rule
        // of more than 19 pixels on one axis: 110 beside 100 becomes 120, while 120 stays.
        // Projected positions must leave whole boxes apart, more than 38, so the second of two
        // equal places goes from y 60 to 21, a move of 39.
        EXPECT_EQ(Show(net).routers, c.expected);
    }
}

TEST(ImportPositions, RoutersWithoutAPlaceAreLaidOutApart)
{
    // Two routers with places, four without, one link each way round a ring.
    const std::string gml = R"(graph [
  node [ id 1 x 500 y 500 ] node [ id 2 x 700 y 500 ]
  node [ id 3 ] node [ id 4 ] node [ id 5 ] node [ id 6 ]
  edge [ source 1 target 3 ] edge [ source 3 target 4 ] edge [ source 4 target 5 ]
  edge [ source 5 target 6 ] edge [ source 6 target 2 ]
]
)";
    ImportOptions options;
    // The layout is handed in as a function, and the lambda calls AutoLayout without the origin
    // that AutoLayoutTest passes as a second argument.
    options.layout = [](const LayoutInput& input) { return AutoLayout(input); };
    Network first;
    const ImportResult result = Import("t.gml", gml, first, options);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_NE(Summary(result).find("4 router(s) without a position placed by the automatic "
                                   "layout"),
              std::string::npos)
        << Summary(result);
    // The places given in the file must come through the layout unmoved. The extra parentheses are
    // needed because the preprocessor would split the macro's arguments at the comma inside the
    // braces.
    EXPECT_EQ((Show(first).routers["1"]), (LayoutPoint{500, 500}));
    EXPECT_EQ((Show(first).routers["2"]), (LayoutPoint{700, 500}));
    ExpectApart(Centres(first));
    // A second import into a fresh network must store as the same bytes, so the layout may not
    // depend on chance, time or anything kept from the first run.
    Network second;
    ASSERT_TRUE(Import("t.gml", gml, second, options).ok);
    EXPECT_EQ(NetworkBytes(second), NetworkBytes(first));

    // Without a layout they go in rows below the others, apart too.
    Network rows;
    ASSERT_TRUE(Import("t.gml", gml, rows).ok);
    ExpectApart(Centres(rows));
}

// ---------------------------------------------------------------------------------------
// Links

TEST(ImportLinks, EachConventionAndEachFallback)
{
    // Nodes 1 and 2 at known coordinates (one degree of longitude apart on the equator),
    // node 3 without any.
    const std::string nodes = "node [ id 1 Latitude 0 Longitude 0 ] "
                              "node [ id 2 Latitude 0 Longitude 1 ] node [ id 3 x 0 y 500 ] ";
    // Speeds are held in kbps: 10000000000 bit/s becomes 10000000, and 2.5 G becomes 2500000. 100
    // bit/s is a tenth of a kbps and is raised to 1, as the network takes no speed of zero. One
    // degree along the equator is about 111 km.
    const struct {
        const char* what;
        std::string edges;
        std::map<std::string, std::pair<int, int>> expected;
        // A part of the summary that must appear, or null where the case checks the links alone.
        const char* summary;
    } cases[] = {
        {"the file's distance and speed",
         "edge [ source 1 target 2 distance 7 speed 64 ]",
         {{"1-2", {7, 64}}},
         nullptr},
        {"bit/s converted",
         "edge [ source 1 target 3 LinkSpeedRaw 10000000000 distance 1 ]",
         {{"1-3", {1, 10000000}}},
         "1 speed(s) converted from bit/s to kbps."},
        {"a speed in units",
         "edge [ source 1 target 3 LinkSpeed \"2.5\" LinkSpeedUnits \"G\" "
         "distance 1 ]",
         {{"1-3", {1, 2500000}}},
         "1 speed(s) converted"},
        {"less than one kbps",
         "edge [ source 1 target 3 LinkSpeedRaw 100 distance 1 ]",
         {{"1-3", {1, 1}}},
         "1 speed(s) below 1 kbps raised to 1 kbps."},
        {"great-circle distance",
         "edge [ source 2 target 1 speed 5 ]",
         {{"2-1", {111, 5}}},
         "1 distance(s) computed from the coordinates of the ends."},
        {"defaults",
         "edge [ source 3 target 1 ]",
         {{"3-1", {4, 77}}},
         "1 link(s) without a speed given the default of 77 kbps."},
        {"parallel links: the first is kept",
         "edge [ source 1 target 3 speed 9 ] edge [ source 3 target 1 speed 10 ]",
         {{"1-3", {4, 9}}},
         "1 parallel link(s) merged"},
        {"self links are dropped",
         "edge [ source 3 target 3 ] edge [ source 1 target 3 ]",
         {{"1-3", {4, 77}}},
         "1 self link(s) dropped."},
        {"values beyond the dialogs are kept and told",
         "edge [ source 1 target 3 distance 20000 speed 5000000000000 ]",
         {{"1-3", {20000, 2147483647}}},
         "1 speed(s) above 2147483647 kbps lowered to 2147483647 kbps."},
    };
    // Defaults that occur as values in none of the cases, so a 4 or a 77 in a result can only have
    // come from here. A link to node 3 without a distance gets 4, because node 3 has no
    // coordinates to compute one from.
    ImportOptions options;
    options.defaultDistance = 4;
    options.defaultSpeed = 77;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Network net;
        const ImportResult result =
            Import("t.gml", "graph [ " + nodes + c.edges + " ]", net, options);
        ASSERT_TRUE(result.ok) << result.message;
        // The whole map is compared, so a merged or dropped link that was still added would fail
        // here. Which of two parallel links was kept shows in the speed, 9 and not 10.
        EXPECT_EQ(Show(net).links, c.expected);
        if (c.summary != nullptr)
            EXPECT_NE(Summary(result).find(c.summary), std::string::npos) << Summary(result);
    }
}

TEST(ImportLinks, GraphmlDataAndKeyDefaults)
{
    const std::string text =
        Graphml(R"(<node id="a"><data key="d3">0</data><data key="d4">0</data></node>
<node id="b"><data key="d3">100</data><data key="d4">0</data></node>
<node id="c"><data key="d3">200</data><data key="d4">0</data></node>
<edge source="a" target="b"><data key="e1">12</data></edge>
<edge source="b" target="c"><data key="e0">64000</data><data key="e1">3</data></edge>
<edge source="b" target="a"><data key="e1">99</data></edge>)");
    Network net;
    // Link b-c has 64000 bit/s, which would be 64 kbps, but the default of key e2 wins and gives
    // 256. The distance of 99 on the edge from b to a is lost with that edge.
    const ImportResult result = Import("t.GraphML", text, net);
    ASSERT_TRUE(result.ok) << result.message;
    // The key's default speed of 256 kbps is every edge's, and a speed in kbps comes before
    // one in bit/s; of the links a-b and b-a the first is kept.
    EXPECT_EQ(Show(net).links,
              (std::map<std::string, std::pair<int, int>>{{"a-b", {12, 256}}, {"b-c", {3, 256}}}));
}

// ---------------------------------------------------------------------------------------
// Refused files

TEST(ImportRefusal, NamesThePlaceAndLeavesNothing)
{
    // Lines and columns count from 1. For a node or an edge the column is that of its opening
    // bracket, as in column 28 for the edge after "graph [ node [ id 1 ] "; for a string without
    // an end it is that of the opening quote.
    const struct {
        const char* path;
        std::string text;
        // A part of the message, not all of it. For the GraphML text that breaks off it is just
        // "line ", which checks that a place is named and leaves the wording open.
        const char* message;
    } cases[] = {
        {"t.gml", "graph [ node [ id 1 ]", "the text ends inside a list"},
        {"t.gml", "graph [ node [ id 1 label \"x ] ]", "line 1, column 27: the string has no"},
        {"t.gml", "graph [\n node [ label \"a\" ] ]",
         "node 1 (line 2, column 7): the node has no id"},
        {"t.gml", "graph [ node [ id 1 ] edge [ source 1 target 2 ] ]",
         "link 1 (line 1, column 28): no node has the id \"2\""},
        {"t.gml", "graph [ node [ id 1 ] node [ id 1 ] ]",
         "node 2 (line 1, column 28): the id \"1\" is also the id of node 1"},
        {"t.gml", "graph [ node [ id 1 x 5 ] ]", "node 1 (line 1, column 14): the position has"},
        {"t.gml", "graph [ node [ id 1 x \"five\" y 1 ] ]", "x is not a number: \"five\""},
        {"t.gml", "graph [ node [ id 1 ] node [ id 2 ] edge [ source 1 target 2 speed 0 ] ]",
         "the speed must be a number above 0"},
        {"t.gml", "graph [ node [ id 1 Latitude 91 Longitude 0 ] ]", "latitude must lie"},
        {"t.gml", "graph [ node [ id 1 x 1e12 y 0 ] ]", "outside the canvas"},
        {"t.gml", std::string(5000, '['), "line 1, column 1: a key"},
        {"t.gml", "graph [ " + Repeated("a [ ", 500), "nested too deeply"},
        {"t.gml", "version 1", "no graph [ ... ] list"},
        {"t.graphml", Graphml("<node id=\"a\"/><node id=\"b\"><data key=\"d3\">x</data></node>"),
         "): x is not a number: \"x\""},
        {"t.graphml", Graphml("<edge source=\"a\"/>"), "an edge needs a source and a target"},
        {"t.graphml", Graphml("<node/>"), "a node without an id"},
        {"t.graphml", std::string(kGraphmlHead) + "<node id=\"a\">", "line "},
        {"t.graphml", "<?xml version=\"1.0\"?><graph/>", "not GraphML: the document element"},
        {"t.txt", "graph [ ]",
         "networks can be imported from JSON (.json), GraphML (.graphml), "
         "GML (.gml)"},
        {"t.gml", Graphml(""), "the file's name says GML, but its content is GraphML"},
        {"t.graphml", "{\"format\": \"velun\"}",
         "the file's name says GraphML, but its content is JSON"},
        {"-", "hello", "line 1, column 1: unexpected character"},
    };
    for (const auto& c : cases) {
        // One of the texts is 5000 brackets long, so the trace shows the beginning only.
        SCOPED_TRACE(c.text.substr(0, 200));
        Network net;
        // A router is there beforehand, so the count of 0 below proves that a refused import
        // clears the network, not merely that it adds nothing.
        net.AddRouter("Old", 0, 0);
        const ImportResult result = Import(c.path, c.text, net);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(net.GetCount(), 0);
    }
}

TEST(ImportRefusal, EveryCutOfAFileImportsOrFailsCleanly)
{
    const std::string gml = "Creator \"x\"\ngraph [\n node [ id 1 label \"A&amp;B\" Latitude 1 "
                            "Longitude 2 ]\n node [ id 2 graphics [ x 5 y 6 ] ]\n edge [ source "
                            "1 target 2 LinkSpeedRaw 1e6 ]\n]\n";
    const std::string graphml =
        Graphml(R"(<node id="a"><data key="d0">A</data><data key="d1">1</data>
<data key="d2">2</data></node><node id="b"><data key="g"><y:ShapeNode><y:Geometry x="1"
 y="2" width="3" height="4"/></y:ShapeNode></data></node><edge source="a" target="b">
<data key="e0">1000</data></edge>)");
    // Entities that grow a thousandfold at each level.
    std::string laughs = "<!DOCTYPE g [<!ENTITY a \"" + std::string(1000, 'a') + "\">";
    // Each entity is 1000 references to the one a letter earlier: b stands for a million
    // characters, c for a thousand million, and e for 10 to the power of 15, all from a text of
    // about 13 kilobytes.
    for (const char* e : {"b", "c", "d", "e"})
        laughs += "<!ENTITY " + std::string(e) + " \"" +
                  Repeated("&" + std::string(1, char(e[0] - 1)) + ";", 1000) + "\">";
    laughs += "]><graphml><graph><node id=\"&e;\"/></graph></graphml>";
    Network hostile;
    const ImportResult grown = Import("l.graphml", laughs, hostile);
    // Refusing the file and reading it as one router are both accepted. The point is that the
    // import comes back at all, without trying to build the full text.
    EXPECT_TRUE(!grown.ok || hostile.GetCount() == 1);

    for (const auto& [path, text] : {std::pair{"c.gml", gml}, std::pair{"c.graphml", graphml}}) {
        // The last round takes the full length, so the uncut text goes through the same checks.
        // Some shorter texts import too, such as the one that lacks the final newline; for that
        // reason a success is not treated as an error here.
        for (std::size_t n = 0; n <= text.size(); ++n) {
            Network net;
            const ImportResult result = Import(path, text.substr(0, n), net);
            if (!result.ok) {
                EXPECT_FALSE(result.message.empty());
                EXPECT_EQ(net.GetCount(), 0);
            }
        }
        // Shows that both texts are valid when whole; otherwise the loop above could pass with
        // every cut refused for some unrelated mistake.
        Network whole;
        EXPECT_TRUE(Import(path, text, whole).ok) << path;
        EXPECT_EQ(whole.GetCount(), 2);
        EXPECT_EQ(whole.m_links.GetCount(), 1);
    }
}

// ---------------------------------------------------------------------------------------
// Layout and placing

TEST(AutoLayoutTest, SameInputSamePlacesAndNoBoxesOverlap)
{
    // The standard fixes the numbers of mt19937 for a given seed. Taking remainders keeps the
    // graphs equal on all platforms, which the library's distributions do not promise.
    std::mt19937 random(7);
    const struct {
        const char* what;
        int nodes;
        int links;
    } cases[] = {{"a few, some apart from the rest", 12, 8},
                 {"a hundred", 100, 150},
                 {"beyond the small-network engine", 400, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutInput input;
        // The input has no separate count of nodes: the size of this list gives it, and nodes
        // without a link are known by it alone. The entries keep their default value.
        input.fixed.resize(c.nodes);
        for (int i = 0; i < c.links; ++i) {
            const int a = static_cast<int>(random() % c.nodes);
            const int b = static_cast<int>(random() % c.nodes);
            // Self links are left out, so there may be fewer links than asked for. The same pair
            // can be drawn twice, so the layout has to cope with parallel links.
            if (a != b)
                input.links.emplace_back(a, b);
        }
        const std::vector<LayoutPoint> first = AutoLayout(input, {100, 200});
        ASSERT_EQ(first.size(), static_cast<std::size_t>(c.nodes));
        ExpectApart(first);
        // The second argument is where the smallest x and the smallest y must end up. They may
        // belong to different routers, so each is searched for on its own.
        int left = INT_MAX;
        int top = INT_MAX;
        for (const LayoutPoint& p : first) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
        }
        EXPECT_EQ(left, 100);
        EXPECT_EQ(top, 200);
        EXPECT_EQ(AutoLayout(input, {100, 200}), first);
    }
}

TEST(BoxPlacerTest, MovesTheLeastThatFrees)
{
    // Against a search of every point around the wish, nearest first.
    std::mt19937 random(3);
    // Even rounds use 19, the distance below which the network refuses routers, and odd rounds 38,
    // which keeps whole boxes apart. Each round starts with an empty placer; the list beside it
    // mirrors what the placer has been given.
    for (int round = 0; round < 12; ++round) {
        BoxPlacer placer;
        std::vector<LayoutPoint> placed;
        const int gap = round % 2 == 0 ? 19 : 38;
        for (int k = 0; k < 12; ++k) {
            const LayoutPoint wish{static_cast<int>(random() % 120),
                                   static_cast<int>(random() % 120)};
            const LayoutPoint got = placer.Place(wish, gap, gap);
            long long best = LLONG_MAX;
            // With gap 19, a box at (50, 50) and a wish of (55, 50), the nearest free points are
            // 15 to the right (70), 20 up or down, and 25 to the left, so the best squared
            // distance is 225. If nothing in the window were free, best would stay at its maximum
            // and the check would fail.
            for (int dx = -120; dx <= 120; ++dx) {
                for (int dy = -120; dy <= 120; ++dy) {
                    bool free = true;
                    for (const LayoutPoint& p : placed)
                        free = free && (std::abs(p.x - wish.x - dx) > gap ||
                                        std::abs(p.y - wish.y - dy) > gap);
                    if (free)
                        best = std::min(best, static_cast<long long>(dx) * dx + dy * dy);
                }
            }
            // Squared distances are compared instead of points, since several free points can be
            // equally near and the placer may choose among them.
            const long long moved = static_cast<long long>(got.x - wish.x) * (got.x - wish.x) +
                                    static_cast<long long>(got.y - wish.y) * (got.y - wish.y);
            EXPECT_EQ(moved, best) << "round " << round << ", box " << k;
            for (const LayoutPoint& p : placed)
                EXPECT_TRUE(std::abs(p.x - got.x) > gap || std::abs(p.y - got.y) > gap);
            placed.push_back(got);
        }
    }
}

} // namespace
