#include "DotExporter.h"

#include "Utf8Text.h"

#include "model/Network.h"

namespace {
// A DOT quoted string. Inside one the only escape is \" for a quote; every other backslash
// stands for itself (Graphviz reads \\ as two backslashes), so backslashes are written as
// they are. A name ending in a backslash has no quoted form; no router name holds one.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}
} // namespace

std::span<const std::string_view> DotExporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".dot", ".gv"};
    return s_extensions;
}

std::string DotExporter::Export(const Network& network) const
{
    std::string out = "graph velun {\n";
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        out += "    " + Quoted(AnsiToUtf8(r->m_name)) + " [pos=\"" + std::to_string(r->m_x) + ',' +
               std::to_string(r->m_y) + "!\"];\n";
    }
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        out += "    " + Quoted(AnsiToUtf8(l->m_routerA->m_name)) + " -- " +
               Quoted(AnsiToUtf8(l->m_routerB->m_name)) + " [label=" + Quoted(l->GetLabel()) +
               "];\n";
    }
    out += "}\n";
    return out;
}
