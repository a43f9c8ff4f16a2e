/*
 * Writes a network as one GraphML string: a fixed header with the key declarations, a node for
 * each router, an edge for each link, then the closing tags. Nodes and edges carry both a drawing
 * for graph editors and typed values for other programs. The routers have to be written before the
 * links, because that pass fills the map of ids from which the edges take their ends.
 */
#include "GraphmlExporter.h"

#include "Utf8Text.h"

#include "model/DecimalText.h"
#include "model/Network.h"

#include <map>

namespace {
// Makes UTF-8 text fit for element content and for attribute values in double quotes. It must be
// applied exactly once: a second pass would turn the "&lt;" written for "<" into "&amp;lt;".
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
        case '\n':
        case '\r':
            // As references, so that readers do not fold line ends.
            out += "&#" + std::to_string(static_cast<int>(c)) + ';';
            break;
        // The cast matters where char is signed: the bytes of multi-byte characters would be
        // negative there, count as below 0x20 and turn into question marks.
        default:
            // XML 1.0 has no room for the other control characters.
            out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
        }
    }
    return out;
}

// value goes in as it is, so text must have been through Escaped; plain numbers need no escaping.
// key must be an id declared in kHeader.
std::string Data(const char* key, const std::string& value)
{
    return std::string("      <data key=\"") + key + "\">" + value + "</data>\n";
}

// Leaves graphml and graph open for Export to close. The key ids must match those used in the data
// elements below.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"\n"
    "         xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "         xmlns:y=\"http://www.yworks.com/xml/graphml\"\n"
    "         xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
    "http://www.yworks.com/xml/schema/graphml/1.1/ygraphml.xsd\">\n"
    "  <key id=\"ng\" for=\"node\" yfiles.type=\"nodegraphics\"/>\n"
    "  <key id=\"eg\" for=\"edge\" yfiles.type=\"edgegraphics\"/>\n"
    "  <key id=\"name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
    "  <key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
    "  <key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n"
    "  <key id=\"distance\" for=\"edge\" attr.name=\"distance\" attr.type=\"int\"/>\n"
    "  <key id=\"speed\" for=\"edge\" attr.name=\"speed\" attr.type=\"int\"/>\n"
    "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\"/>\n"
    "  <graph id=\"velun\" edgedefault=\"undirected\">\n";
} // namespace

std::span<const std::string_view> GraphmlExporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".graphml"};
    return s_extensions;
}

std::string GraphmlExporter::Export(const Network& network) const
{
    std::string out = kHeader;
    // Names may hold spaces, which node ids may not: routers are n1, n2, ... in list order.
    std::map<const Router*, std::string> ids;
    const FixedRouterBox& box = FixedRouterBox::Standard();
    // The box reaches the half size to both sides of the centre and includes the centre itself: a
    // half width of 20 gives 41.
    const std::string width = std::to_string(2 * box.RouterHalfWidth() + 1);
    const std::string height = std::to_string(2 * box.RouterHalfHeight() + 1);
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        // The router is not in the map yet, so the size plus 1 is its number, starting with n1.
        const std::string id = "n" + std::to_string(ids.size() + 1);
        ids[r] = id;
        const std::string name = Escaped(AnsiToUtf8(r->m_name));
        // The drawing for graph editors comes first, so readers that take x and y from it
        // (as NetworkX does) end with the typed values below. The box is the router's box.
        out += "    <node id=\"" + id + "\">\n";
        // Geometry takes the top left corner: x 100 with a half width of 20 gives 80. Subtracting
        // in long long avoids overflow for coordinates near the lowest int.
        out += "      <data key=\"ng\"><y:ShapeNode><y:Geometry x=\"" +
               std::to_string(static_cast<long long>(r->m_x) - box.RouterHalfWidth()) + "\" y=\"" +
               std::to_string(static_cast<long long>(r->m_y) - box.RouterHalfHeight()) +
               "\" width=\"" + width + "\" height=\"" + height + "\"/><y:NodeLabel>" + name +
               "</y:NodeLabel></y:ShapeNode></data>\n";
        out += Data("name", name);
        out += Data("x", std::to_string(r->m_x));
        out += Data("y", std::to_string(r->m_y));
        out += "    </node>\n";
    }
    int edge = 0;
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        // Both ends must be routers of the list above; for a pointer the map does not hold, the
        // lookup would add an empty id.
        out += "    <edge id=\"e" + std::to_string(++edge) + "\" source=\"" + ids[l->m_routerA] +
               "\" target=\"" + ids[l->m_routerB] + "\">\n";
        out += "      <data key=\"eg\"><y:PolyLineEdge><y:Arrows source=\"none\" "
               "target=\"none\"/><y:EdgeLabel>" +
               Escaped(l->GetLabel()) + "</y:EdgeLabel></y:PolyLineEdge></data>\n";
        out += Data("distance", std::to_string(l->GetDistance()));
        out += Data("speed", std::to_string(l->GetSpeed()));
        out += Data("weight", ShortestDecimal(l->GetWeight()));
        out += "    </edge>\n";
    }
    out += "  </graph>\n</graphml>\n";
    return out;
}
