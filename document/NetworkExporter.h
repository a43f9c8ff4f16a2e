#pragma once

#include <span>
#include <string>
#include <string_view>

class Network;

// Writes a network in a format other tools read. One exporter per format; the editor and
// velun-cli find them by name. Exporters hold no state.
class NetworkExporter {
public:
    virtual ~NetworkExporter() = default;

    // The format's name as velun-cli spells it ("json", "csv", "dot", "graphml").
    virtual std::string_view Name() const = 0;
    // The usual file extensions, the first one preferred (".dot .gv").
    virtual std::span<const std::string_view> Extensions() const = 0;
    // The whole text, routers and links in list order.
    virtual std::string Export(const Network& network) const = 0;
};

// Every exporter, in the order above.
std::span<const NetworkExporter* const> NetworkExporters();
// The exporter of that name; null for none.
const NetworkExporter* FindExporter(std::string_view name);
// The exporter whose extension `path` ends with; null for none.
const NetworkExporter* FindExporterForPath(std::string_view path);
