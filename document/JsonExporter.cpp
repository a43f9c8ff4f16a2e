/*
 * Writes a network as JSON text, with one router or link on each line. Export() first renders the
 * records as finished JSON objects, in the order of the network's own lists, and Items() then
 * joins them into the two list members. Links refer to their routers by name, not by position.
 */
#include "JsonExporter.h"

#include "Json.h"
#include "Utf8Text.h"

#include "model/DecimalText.h"
#include "model/Network.h"

namespace {
// Opens a list member; items follow one a line.
void Items(std::string& out, const char* name, const std::vector<std::string>& items, bool last)
{
    out += "  \"";
    out += name;
    out += "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += items[i];
    }
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}
} // namespace

std::span<const std::string_view> JsonExporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".json"};
    return s_extensions;
}

std::string JsonExporter::Export(const Network& network) const
{
    // Names are converted to UTF-8 before quoting, because JsonQuote() copies bytes from 0x80 up
    // as they are.
    const auto name = [](const Router* r) { return JsonQuote(AnsiToUtf8(r->m_name)); };
    std::vector<std::string> routers;
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        routers.push_back("{\"name\": " + name(r) + ", \"x\": " + std::to_string(r->m_x) +
                          ", \"y\": " + std::to_string(r->m_y) + "}");
    }
    std::vector<std::string> links;
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        links.push_back("{\"from\": " + name(l->m_routerA) + ", \"to\": " + name(l->m_routerB) +
                        ", \"distance\": " + std::to_string(l->GetDistance()) +
                        ", \"speed\": " + std::to_string(l->GetSpeed()) +
                        ", \"weight\": " + ShortestDecimal(l->GetWeight()) + "}");
    }
    std::string out = "{\n  \"format\": \"velun\",\n  \"version\": 1,\n";
    Items(out, "routers", routers, false);
    Items(out, "links", links, true);
    out += "}\n";
    return out;
}
