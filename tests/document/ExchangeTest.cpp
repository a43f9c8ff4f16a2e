// The exchange formats: JSON export and import, CSV, DOT and GraphML, each read back here by
// a reader of its own that knows nothing of the writers.
#include "../model/NetworkBuilder.h"
#include "../support/VlnBytes.h"
#include "ExchangeFixtures.h"

#include "document/Json.h"
#include "document/NetworkExporter.h"
#include "document/NetworkFile.h"
#include "document/NetworkImport.h"
#include "document/Utf8Text.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// An unknown format name is recorded as a failure and gives an empty string, so the calling test
// carries on instead of calling through a null pointer. EXPECT is used because the ASSERT macros
// only compile in functions that return void.
std::string Export(const char* format, const Network& net)
{
    const NetworkExporter* exporter = FindExporter(format);
    EXPECT_NE(exporter, nullptr) << format;
    return exporter ? exporter->Export(net) : std::string();
}

// Fills the caller's network and hands back the same reference, so that the call can stand inside
// another expression. The network must outlive whatever uses the result.
Network& Load(const std::string& bytes, Network& net)
{
    std::istringstream in(bytes);
    EXPECT_TRUE(ReadNetwork(in, net).ok);
    return net;
}

// The file bytes come back when their network is exported to JSON and imported again.
void ExpectJsonRoundTrip(const std::string& fileBytes)
{
    Network loaded;
    const std::string json = Export("json", Load(fileBytes, loaded));
    Network imported;
    // Imports into a second network, so nothing left over from the loaded one can make the
    // comparison succeed.
    const FileResult result = ImportNetworkJson(json, imported);
    // A failed ASSERT leaves only this helper; the loop that called it goes on with the next file
    // or seed.
    ASSERT_TRUE(result.ok) << result.message << "\n" << json;
    // Comparing file bytes covers whatever NetworkBytes writes, the order of the records included,
    // without naming fields one by one. The JSON text is printed with a mismatch.
    EXPECT_EQ(NetworkBytes(imported), fileBytes) << json;
}

TEST(JsonExchange, RoundTripsTheExamples)
{
    int files = 0;
    // The order of a directory_iterator is unspecified and it does not enter subdirectories, so
    // the trace below is what tells which file failed.
    for (const auto& entry : fs::directory_iterator(VELUN_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".vln")
            continue;
        SCOPED_TRACE(entry.path().string());
        ExpectJsonRoundTrip(ReadBytes(entry.path().string()));
        ++files;
    }
    // Without a lower bound, a folder that holds no .vln files would let the test pass with
    // nothing checked.
    EXPECT_GE(files, 4);
}

TEST(JsonExchange, RoundTripsRandomNetworks)
{
    // std::mt19937 gives the same sequence for the same seed everywhere, so the seed in the trace
    // is enough to build a failing network again.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        Network net;
        BuildRandomNetwork(net, seed);
        ExpectJsonRoundTrip(NetworkBytes(net));
    }
}

// Fixes the exact text, spacing included. Both lists run from the newest record to the oldest:
// "Far Away" is added last and written first, and the same holds for its link. The weight is
// distance divided by speed with enough digits to give the same float back: 1/3 is written as
// 0.33333334.
TEST(JsonExchange, WritesTheDocumentedLayout)
{
    Network net;
    AddRouters(net, "A B");
    Router* far = net.AddRouter("Far Away", 900, -5);
    AddLinks(net, "A-B 1/3");
    // AddLink takes the speed before the distance, so this link has speed 7 and distance 0, hence
    // weight 0. The "1/3" in the line above is the other way round, distance first.
    net.m_links.AddLink(&R(net, "B"), far, 7, 0);
    EXPECT_EQ(Export("json", net), "{\n"
                                   "  \"format\": \"velun\",\n"
                                   "  \"version\": 1,\n"
                                   "  \"routers\": [\n"
                                   "    {\"name\": \"Far Away\", \"x\": 900, \"y\": -5},\n"
                                   "    {\"name\": \"B\", \"x\": 200, \"y\": 100},\n"
                                   "    {\"name\": \"A\", \"x\": 100, \"y\": 100}\n"
                                   "  ],\n"
                                   "  \"links\": [\n"
                                   "    {\"from\": \"B\", \"to\": \"Far Away\", \"distance\": 0, "
                                   "\"speed\": 7, \"weight\": 0},\n"
                                   "    {\"from\": \"A\", \"to\": \"B\", \"distance\": 1, "
                                   "\"speed\": 3, \"weight\": 0.33333334}\n"
                                   "  ]\n"
                                   "}\n");
    // Empty lists stay on one line as [], with no line break between the brackets.
    Network empty;
    EXPECT_EQ(Export("json", empty), "{\n  \"format\": \"velun\",\n  \"version\": 1,\n"
                                     "  \"routers\": [],\n  \"links\": []\n}\n");
}

TEST(JsonExchange, ImportAcceptsWhatPeopleWrite)
{
    // A byte order mark, any spacing and member order, escapes, numbers written as 1e2 or
    // 100.0, no weight.
    const std::string text = "\xEF\xBB\xBF"
                             R"( { "links" : [ {"speed":4,"distance":1e1,"to":"B","from":"A"} ],
        "routers":[{"y":100.0,"x":1E2,"name":"\u0041"},{"name":"B","x":300,"y":-0}],
        "version":1, "format":"velun" } )";
    Network net;
    const FileResult result = ImportNetworkJson(text, net);
    ASSERT_TRUE(result.ok) << result.message;
    // A later record goes in front of the earlier ones, while the exporter writes the front of the
    // list first. One export followed by one import therefore turns the list order round.
    EXPECT_EQ(net.GetFirstRouter()->m_name, "B") << "the last record is the newest";
    EXPECT_EQ(R(net, "A").m_x, 100);
    const Link* link = net.m_links.GetFirstLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetDistance(), 10);
    // The weight is absent from the text and comes from 10 / 4. 2.5 has an exact float value, so
    // plain equality holds.
    EXPECT_EQ(link->GetWeight(), 2.5f);
}

// Each case has one text and the full message expected for it. Faults inside a record name its
// kind and its number, counted from 1, before the place; faults of the JSON syntax or of the
// top-level members give the place alone.
TEST(JsonExchange, ImportRefusesBadRecordsWithTheirPlace)
{
    const std::string head = "{\"format\": \"velun\", \"version\": 1,\n\"routers\": [\n";
    const std::string ab = "{\"name\": \"A\", \"x\": 0, \"y\": 0},\n"
                           "{\"name\": \"B\", \"x\": 100, \"y\": 0}";
    struct Case {
        std::string text;
        std::string message;
    };
    // Puts router and link records into an otherwise valid text, so that the records are the only
    // possible cause of a refusal. An empty string for the links leaves a valid empty list.
    const auto net = [&](const std::string& routers, const std::string& links) {
        return head + routers + "\n],\n\"links\": [\n" + links + "\n]}";
    };
    // The column depends on the fault. A record that breaks a network rule or lacks a member is
    // reported at its opening brace, a bad or unknown member at its value (column 36 for "z"), and
    // a duplicate at its second name (column 47 for "a"). Some cases also fix precedence: the link
    // from A to A has speed 0 as well, yet the self link is reported. B to A counts as the same
    // link as A to B.
    const Case cases[] = {
        {net(ab + ",\n{\"name\": \"A\", \"x\": 500, \"y\": 0}", ""),
         "router 3 (line 5, column 1): Nama sudah digunakan"},
        {net("{\"name\": \"A-B\", \"x\": 0, \"y\": 0}", ""),
         "router 1 (line 3, column 1): Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*"},
        {net(ab + ",\n  {\"name\": \"C\", \"x\": 110, \"y\": 19}", ""),
         "router 3 (line 5, column 3): Jarak Router terlalu dekat"},
        {net(ab, "{\"from\": \"A\", \"to\": \"Z\", \"distance\": 1, \"speed\": 1}"),
         "link 1 (line 7, column 1): Link ke Router tidak ditemukan"},
        {net(ab, "{\"from\": \"A\", \"to\": \"B\", \"distance\": 1, \"speed\": 1},\n"
                 "{\"from\": \"B\", \"to\": \"A\", \"distance\": 2, \"speed\": 2}"),
         "link 2 (line 8, column 1): Link dua Router ini sudah ada"},
        {net(ab, "{\"from\": \"A\", \"to\": \"A\", \"distance\": 1, \"speed\": 0}"),
         "link 1 (line 7, column 1): Tidak boleh ada link ke diri sendiri"},
        {net(ab, "{\"from\": \"A\", \"to\": \"B\", \"distance\": 1, \"speed\": 0}"),
         "link 1 (line 7, column 1): Kecepatan seharusnya lebih dari nol"},
        {net(ab, "{\"from\": \"A\", \"to\": \"B\", \"distance\": 1.5, \"speed\": 1}"),
         "link 1 (line 7, column 38): \"distance\" must be a whole number from -2147483648 to "
         "2147483647"},
        {net("{\"name\": \"A\", \"x\": 2147483648, \"y\": 0}", ""),
         "router 1 (line 3, column 20): \"x\" must be a whole number from -2147483648 to "
         "2147483647"},
        {net("{\"x\": 0, \"y\": 0}", ""), "router 1 (line 3, column 1): \"name\" is missing"},
        {net("{\"name\": 5, \"x\": 0, \"y\": 0}", ""),
         "router 1 (line 3, column 10): \"name\" must be a string"},
        {net("{\"name\": \"A\", \"x\": 0, \"y\": 0, \"z\": 1}", ""),
         "router 1 (line 3, column 36): unknown member \"z\""},
        {net("[]", ""), "router 1 (line 3, column 1): each router must be an object"},
        {net(ab, "{\"from\": \"A\", \"to\": \"B\", \"distance\": 1, \"speed\": 1, "
                 "\"weight\": \"1\"}"),
         "link 1 (line 7, column 63): \"weight\" must be a number"},
        {"{\"format\": \"other\", \"version\": 1, \"routers\": [], \"links\": []}",
         "line 1, column 12: not a Velun network (\"format\" must be \"velun\")"},
        {"{\"format\": \"velun\", \"version\": 2, \"routers\": [], \"links\": []}",
         "line 1, column 32: version 2 is not supported; this program reads version 1"},
        {"{\"format\": \"velun\", \"version\": \"1\", \"routers\": [], \"links\": []}",
         "line 1, column 32: \"version\" must be a number; this program reads version 1"},
        {net("{\"name\": \"A\", \"x\": 0.99999999999999999, \"y\": 0}", ""),
         "router 1 (line 3, column 20): \"x\" must be a whole number from -2147483648 to "
         "2147483647"},
        {net("{\"name\": \"A\", \"x\": 0, \"y\": 1e-999}", ""),
         "router 1 (line 3, column 28): \"y\" must be a whole number from -2147483648 to "
         "2147483647"},
        {net("{\"name\": \"A\", \"x\": [0, [1]], \"y\": 0}", ""),
         "router 1 (line 3, column 20): \"x\" must be a whole number from -2147483648 to "
         "2147483647"},
        {net("{\"name\": \"A\", \"x\": 0, \"y\": 0, \"a\": 1, \"b\": 2, \"a\": 3}", ""),
         "line 3, column 47: duplicate member \"a\""},
        {"{\"format\": \"velun\", \"version\": 1, \"routers\": []}",
         "line 1, column 1: \"links\" is missing"},
        {"{\"format\": \"velun\", \"version\": 1, \"routers\": {}, \"links\": []}",
         "line 1, column 46: \"routers\" must be a list"},
        {"[1, 2]", "line 1, column 1: not a Velun network (the text is not a JSON object)"},
        {"{\"format\": \"velun\",\n \"version\": 1,\n \"routers\": [}",
         "line 3, column 14: unexpected character"},
        {"", "line 1, column 1: unexpected end of the text"},
        {"{\"format\": \"velun\", \"format\": \"velun\"}",
         "line 1, column 21: duplicate member \"format\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Network imported;
        // An old router is put in first, so the counts below show two things: a refused import
        // drops the records it had already read, and it does not leave the former contents in
        // place either.
        imported.AddRouter("Old", 0, 0);
        const FileResult result = ImportNetworkJson(c.text, imported);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(imported.GetCount(), 0) << "nothing is kept";
        EXPECT_EQ(imported.m_links.GetCount(), 0);
    }
}

// Tests the parser without the network rules on top: first the values and their decoding, then the
// messages with their places, then the conversion to whole numbers.
TEST(Json, ReadsValuesAndRefusesMalformedText)
{
    JsonError error;
    const auto value = ParseJson(
        R"({"a": [true, false, null, -0.5e-3, "\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"]})", error);
    // ASSERT, since the lines below dereference the value; the size check does the same for the
    // indexing.
    ASSERT_TRUE(value) << error.message;
    const JsonValue& a = *value->Find("a");
    ASSERT_EQ(a.items.size(), 5u);
    EXPECT_TRUE(a.items[0].boolean);
    EXPECT_EQ(a.items[2].type, JsonValue::Type::Null);
    // A number keeps the characters it was written with, which lets AsInt32 judge it without going
    // through a double.
    EXPECT_EQ(a.items[3].text, "-0.5e-3");
    EXPECT_EQ(a.items[4].text, "\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(JsonQuote(a.items[4].text),
              "\"\\\"\\\\/\\u0008\\u000c\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\"");

    struct Case {
        const char* text;
        const char* message;
        int line;
        int column;
    };
    const Case cases[] = {
        {"01", "unexpected text after the end of the JSON value", 1, 2},
        {"[1,]", "unexpected character", 1, 4},
        {"{\"a\" 1}", "expected ':'", 1, 6},
        {"\"abc", "unterminated string", 1, 5},
        {"\"a\nb\"", "control character in a string", 1, 3},
        {"\"\\x\"", "unknown escape in a string", 1, 3},
        {"\"\\ud800\"", "unpaired surrogate in \\u escape", 1, 8},
        {"\"\\u12G4\"", "expected four hexadecimal digits after \\u", 1, 4},
        {"1.", "expected a digit after the decimal point", 1, 3},
        {"[\n\n  nul]", "unexpected character", 3, 3},
        {"{1: 2}", "expected a member name in double quotes", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonError e;
        EXPECT_FALSE(ParseJson(c.text, e));
        EXPECT_EQ(e.message, c.message);
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(e.column, c.column);
    }
    JsonError deep;
    // Nesting needs a limit that applies before the end of the text is reached; otherwise the
    // message would be about the missing end, or a parser that recurses for each level would run
    // out of stack.
    EXPECT_FALSE(ParseJson(std::string(100000, '['), deep));
    EXPECT_EQ(deep.message, "nested too deeply");
    // Dereferences the parse result unchecked, so it may only be given well-formed JSON. A value
    // that is no whole int, a string included, gives nullopt.
    const auto whole = [](const char* text) {
        JsonError e;
        return ParseJson(text, e)->AsInt32();
    };
    EXPECT_EQ(whole("1e2"), 100);
    EXPECT_EQ(whole("-2147483648"), INT32_MIN);
    EXPECT_EQ(whole("0.5"), std::nullopt);
    EXPECT_EQ(whole("\"1\""), std::nullopt);
    // Exactly as written, not as a double would round it.
    const std::pair<const char*, std::optional<int>> exact[] = {
        {"0.99999999999999999", std::nullopt},
        {"1e-999", std::nullopt},
        {"2147483647.00000000000000001", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1e10", std::nullopt},
        {"1e999999999999999999", std::nullopt},
        {"0e999999999999999999", 0},
        {"0.0e-999", 0},
        {"-0", 0},
        {"1200e-2", 12},
        {"0.012e3", 12},
        {"2147483647.000", INT32_MAX},
    };
    // A conversion through double would take 0.99999999999999999 for 1 and 1e-999 for 0. Judged by
    // its digits, 1200e-2 moves the point two places left and is 12, and 0.012e3 moves it three
    // places right and is 12 too. Zero stays zero under any exponent, however large, while 1 with
    // the same exponent is out of range.
    for (const auto& [text, value] : exact)
        EXPECT_EQ(whole(text), value) << text;
}

// --- Readers of our own for the other formats --------------------------------------------

struct ReadRouter {
    std::string name;
    int x;
    int y;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors, so a difference in order
    // fails just as a difference in a field does.
    bool operator==(const ReadRouter&) const = default;
};
struct ReadLink {
    std::string from;
    std::string to;
    int distance;
    int speed;
    std::string weight; // as written; empty where the format has none
    bool operator==(const ReadLink&) const = default;
};
// The common form that each reader returns and Expected builds, so one comparison serves the three
// formats. The CSV reader leaves routers empty, because that format holds links only.
struct ReadNetworkData {
    std::vector<ReadRouter> routers;
    std::vector<ReadLink> links;
};

// What each reader should find: names in UTF-8, both lists in list order.
ReadNetworkData Expected(const Network& net, bool weights = true)
{
    ReadNetworkData data;
    for (const Router* r = net.GetFirstRouter(); r; r = r->Next())
        data.routers.push_back({AnsiToUtf8(r->m_name), r->m_x, r->m_y});
    for (const Link* l = net.m_links.GetFirstLink(); l; l = l->Next()) {
        std::ostringstream weight;
        // The stream prints six significant digits, so 1/3 becomes 0.333333. Without weights the
        // string stays empty, which is what the DOT reader returns.
        if (weights)
            weight << l->GetWeight();
        data.links.push_back({AnsiToUtf8(l->m_routerA->m_name), AnsiToUtf8(l->m_routerB->m_name),
                              l->GetDistance(), l->GetSpeed(), weight.str()});
    }
    return data;
}

// The float a decimal reads as, written the way Expected writes it.
std::string AsFloat(const std::string& decimal)
{
    std::ostringstream out;
    // Parsing to float and printing with the same default precision removes differences of
    // spelling: 0.33333334 in a file also becomes 0.333333.
    out << std::strtof(decimal.c_str(), nullptr);
    return out.str();
}

// RFC 4180: records end in CR LF; a field in double quotes may hold commas, line breaks
// and doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        // Quotes count as such only at the start of a field. Inside, everything up to the closing
        // quote is taken literally, commas and line breaks included.
        if (text[i] == '"') {
            ++i;
            for (;; ++i) {
                if (i >= text.size())
                    throw std::runtime_error("unterminated quoted field");
                if (text[i] == '"') {
                    // Two quotes in a row stand for one and the field goes on; a single one closes
                    // it and leaves i just behind it.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.push_back('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(text[i]);
            }
        }
        // Reads an unquoted field. After a properly closed quoted one, i is already on a comma or
        // CR and nothing is added.
        while (i < text.size() && text[i] != ',' && text[i] != '\r') {
            if (text[i] == '"' || text[i] == '\n')
                throw std::runtime_error("stray quote or bare line feed");
            field.push_back(text[i++]);
        }
        record.push_back(std::move(field));
        // A string that was moved from has unspecified contents, so it is cleared before the next
        // field is collected.
        field.clear();
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        // At the end of the text the comparison sees no characters and fails, so the last record
        // needs its CR LF too.
        if (text.compare(i, 2, "\r\n") != 0)
            throw std::runtime_error("a record must end in CR LF");
        i += 2;
        records.push_back(std::move(record));
        record.clear();
    }
    return records;
}

ReadNetworkData ReadCsvNetwork(const std::string& text)
{
    const auto records = ReadCsv(text);
    EXPECT_FALSE(records.empty());
    // The header is compared whole, so a renamed or moved column is noticed before the rows are
    // read by position. If there are no records, at() throws and the test fails there.
    EXPECT_EQ(records.at(0),
              (std::vector<std::string>{"from", "to", "distance", "speed", "weight"}));
    ReadNetworkData data;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& f = records[i];
        EXPECT_EQ(f.size(), 5u);
        data.links.push_back({f[0], f[1], std::stoi(f[2]), std::stoi(f[3]), AsFloat(f[4])});
    }
    return data;
}

// DOT: the statements the exporter writes, with quoted IDs and attribute lists.
ReadNetworkData ReadDotNetwork(const std::string& text)
{
    std::vector<std::string> tokens;
    // Runs parallel to tokens and must get one entry for each of them. It keeps a quoted "--" or
    // "]" distinguishable from the bare symbol and lets the checks below insist on quotes.
    std::vector<bool> quoted;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '"') {
            std::string s;
            for (++i; text.at(i) != '"'; ++i) {
                // Only a backslash directly before a quote is an escape; any other is copied as it
                // stands. For a text ending in x\\" the first backslash is kept and the second
                // gives way to the quote, so the name ends in x\".
                if (text[i] == '\\' && text.at(i + 1) == '"')
                    ++i;
                s.push_back(text[i]);
            }
            ++i;
            tokens.push_back(s);
            quoted.push_back(true);
        } else if (text.compare(i, 2, "--") == 0) {
            tokens.emplace_back("--");
            quoted.push_back(false);
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            std::string s;
            while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])))
                s.push_back(text[i++]);
            tokens.push_back(s);
            quoted.push_back(false);
        } else {
            tokens.emplace_back(1, c);
            quoted.push_back(false);
            ++i;
        }
    }
    EXPECT_GE(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], "graph");
    EXPECT_EQ(tokens[2], "{");
    EXPECT_EQ(tokens.back(), "}");
    ReadNetworkData data;
    // Starts behind the three opening tokens: graph, its name and the brace.
    std::size_t i = 3;
    // Reads one list from "[" to the closing ";" and moves the shared index i past it, so the
    // caller can go straight on with the next statement. at() throws if the text ends early, which
    // keeps the loop from running past the tokens.
    const auto attributes = [&] {
        std::map<std::string, std::string> a;
        EXPECT_EQ(tokens.at(i++), "[");
        while (tokens.at(i) != "]") {
            const std::string key = tokens.at(i);
            EXPECT_EQ(tokens.at(i + 1), "=");
            EXPECT_TRUE(quoted.at(i + 2)) << "values are quoted";
            a[key] = tokens.at(i + 2);
            i += 3;
            if (tokens.at(i) == ",")
                ++i;
        }
        ++i;
        EXPECT_EQ(tokens.at(i++), ";");
        return a;
    };
    // Stops with one token left, the closing brace checked above. Each round reads one statement.
    while (i + 1 < tokens.size()) {
        EXPECT_TRUE(quoted.at(i)) << "names are quoted";
        const std::string name = tokens.at(i++);
        // Both kinds of statement begin with a quoted name; the token after it tells a link from a
        // router.
        if (tokens.at(i) == "--") {
            const std::string other = tokens.at(i + 1);
            i += 2;
            const std::string label = attributes()["label"];
            int distance = 0;
            int speed = 0;
            char km[3] = {};
            char kbps[5] = {};
            // In "10 km, 4 kbps" the width in %2s ends the unit before the comma, which the format
            // then matches itself. Each buffer has one byte more than its width for the
            // terminating zero.
            EXPECT_EQ(std::sscanf(label.c_str(), "%d %2s, %d %4s", &distance, km, &speed, kbps), 4)
                << label;
            EXPECT_STREQ(km, "km");
            EXPECT_STREQ(kbps, "kbps");
            data.links.push_back({name, other, distance, speed, ""});
        } else {
            const std::string pos = attributes()["pos"];
            int x = 0;
            int y = 0;
            char bang = 0;
            // For "200,100!" the third conversion picks up the exclamation mark, with which
            // Graphviz pins a node to its position.
            EXPECT_EQ(std::sscanf(pos.c_str(), "%d,%d%c", &x, &y, &bang), 3) << pos;
            EXPECT_EQ(bang, '!');
            data.routers.push_back({name, x, y});
        }
    }
    return data;
}

// GraphML through an XML reader: typed keys, nodes and edges with their data.
ReadNetworkData ReadGraphmlNetwork(const std::string& text)
{
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    std::map<QString, std::pair<QString, QString>> keys; // id -> name, type
    std::map<QString, std::string> names;                // node id -> name
    ReadNetworkData data;
    // Holds the data of the node or edge being read. It is cleared at each start tag of either, so
    // a missing entry cannot be filled from the element before.
    std::map<QString, QString> values;
    QString edgeFrom;
    QString edgeTo;
    bool undirected = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == u"key" && attrs.hasAttribute("attr.name"))
                keys[attrs.value("id").toString()] = {attrs.value("attr.name").toString(),
                                                      attrs.value("attr.type").toString()};
            else if (xml.name() == u"graph")
                undirected = attrs.value("edgedefault") == u"undirected";
            else if (xml.name() == u"node" || xml.name() == u"edge")
                values.clear();
            if (xml.name() == u"edge") {
                edgeFrom = attrs.value("source").toString();
                edgeTo = attrs.value("target").toString();
            }
            // A key has to be declared before the data that refer to it; data with an unknown key
            // are skipped, and the comparison later shows what is missing.
            if (xml.name() == u"data" && keys.count(attrs.value("key").toString())) {
                const auto& [name, type] = keys[attrs.value("key").toString()];
                // Reads on to the end tag of the data element, so the loop does not see that tag.
                // The text is then checked against the type its key declares.
                const QString value = xml.readElementText();
                bool ok = true;
                if (type == u"int")
                    value.toInt(&ok);
                else if (type == u"double")
                    value.toDouble(&ok);
                EXPECT_TRUE(ok) << name.toStdString() << " of type " << type.toStdString();
                values[name] = value;
            }
        } else if (xml.isEndElement() && xml.name() == u"node") {
            const std::string name = values["name"].toStdString();
            names[xml.attributes().value("id").toString()] = name;
            // A router is stored at its end tag, since its name and position are child elements
            // and are complete only then. Edges are handled the same way.
            data.routers.push_back({name, values["x"].toInt(), values["y"].toInt()});
        } else if (xml.isEndElement() && xml.name() == u"edge") {
            data.links.push_back({"", "", values["distance"].toInt(), values["speed"].toInt(),
                                  AsFloat(values["weight"].toStdString())});
            // These are still node ids; they are replaced by names once all the nodes are known.
            data.links.back().from = edgeFrom.toStdString();
            data.links.back().to = edgeTo.toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(undirected);
    // Node ids in document order are n1, n2, ...: map the edge ends back to names.
    std::map<std::string, std::string> byId;
    // The third router in the text, for example, is entered as n3. The check thus relies on the
    // numbering as well as on the order of the nodes.
    for (std::size_t i = 0; i < data.routers.size(); ++i)
        byId["n" + std::to_string(i + 1)] = data.routers[i].name;
    for (ReadLink& link : data.links) {
        link.from = byId[link.from];
        link.to = byId[link.to];
    }
    return data;
}

// Pass false for routers when the format does not hold them, as with CSV; the links are compared
// either way.
void ExpectSame(const ReadNetworkData& got, const ReadNetworkData& want, bool routers = true)
{
    if (routers)
        EXPECT_EQ(got.routers, want.routers);
    EXPECT_EQ(got.links, want.links);
}

// Names that no editing can make, set straight into the routers, to show that quoting holds:
// commas, quotes, backslashes, a line break, Windows-1252 letters.
void MakeAwkwardNames(Network& net)
{
    // The space after \xE9 also ends the hex escape, which would otherwise take in any hex digits
    // that follow. The names differ from each other, so exchanged link ends still show.
    const char* names[] = {"Jl. \"Raya\", 5", "C:\\net\\\\x\\\"", "two\r\nlines", "Caf\xE9 \x80"};
    std::size_t i = 0;
    // Goes from the front of the list and stops at the end of the names or of the routers,
    // whichever comes first, so a small or empty network is fine.
    for (Router* r = net.GetFirstRouter(); r && i < std::size(names); r = r->Next())
        r->m_name = names[i++];
}

TEST(Exporters, EachFormatReadsBack)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Network net;
        BuildRandomNetwork(net, seed);
        // Odd seeds keep their random names and even ones get the awkward names, so both kinds
        // pass through each format.
        if (seed % 2 == 0)
            MakeAwkwardNames(net);
        ExpectSame(ReadCsvNetwork(Export("csv", net)), Expected(net), false);
        ExpectSame(ReadDotNetwork(Export("dot", net)), Expected(net, false));
        // An XML parser turns a literal CR LF into a single LF, so the name with a line break
        // comes back whole only if its CR is written as a character reference.
        ExpectSame(ReadGraphmlNetwork(Export("graphml", net)), Expected(net));
    }
}

TEST(Exporters, WriteTheDocumentedText)
{
    Network net;
    AddRouters(net, "A B");
    AddLinks(net, "A-B 10/4");
    EXPECT_EQ(Export("csv", net), "from,to,distance,speed,weight\r\nA,B,10,4,2.5\r\n");
    EXPECT_EQ(Export("dot", net), "graph velun {\n"
                                  "    \"B\" [pos=\"200,100!\"];\n"
                                  "    \"A\" [pos=\"100,100!\"];\n"
                                  "    \"A\" -- \"B\" [label=\"10 km, 4 kbps\"];\n"
                                  "}\n");
    MakeAwkwardNames(net);
    // The header with its CR LF is 31 characters long, so this is the first data row. B is at the
    // front of the list and got the first name, A the second, which is why the row from A to B
    // begins with the path.
    EXPECT_EQ(Export("csv", net).substr(31),
              "\"C:\\net\\\\x\\\"\"\",\"Jl. \"\"Raya\"\", 5\",10,4,2.5\r\n");
    EXPECT_NE(Export("dot", net).find("\n    \"C:\\net\\\\x\\\\\"\" [pos=\"100,100!\"];\n"),
              std::string::npos);

    EXPECT_EQ(FindExporter("pdf"), nullptr);
    // Comparing pointers shows that .gv and .dot lead to the same exporter. The lines below add
    // that folders and the case of the extension do not matter.
    EXPECT_EQ(FindExporterForPath("out.gv"), FindExporter("dot"));
    EXPECT_EQ(FindExporterForPath("a/b.graphml"), FindExporter("graphml"));
    EXPECT_EQ(FindExporterForPath("x.JSON"), FindExporter("json"));
    // A name that consists of a dot and letters has no extension, the rule std::filesystem::path
    // follows too.
    EXPECT_EQ(FindExporterForPath(".csv"), nullptr);
}

} // namespace
