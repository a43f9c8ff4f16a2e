// Feeds arbitrary text to the GraphML or the GML import (VELUN_FUZZ_GML chooses). Whatever
// the text, the import must either refuse it with a message and leave the network empty, or
// give a network that the network's own rules accept and whose GraphML export imports back
// to the very same file.
#include "document/GmlImporter.h"
#include "document/GraphmlExporter.h"
#include "document/GraphmlImporter.h"
#include "document/NetworkFile.h"
#include "model/Network.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {
void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#ifdef VELUN_FUZZ_GML
    const GmlImporter importer;
#else
    const GraphmlImporter importer;
#endif
    Network net;
    const ImportResult result = importer.Import(text, {}, net);
    if (!result.ok) {
        Require(!result.message.empty());
        Require(net.GetCount() == 0 && net.m_links.GetCount() == 0);
        return 0;
    }
    Require(!result.summary.empty());
    // The saved file loads through the network's rules, and its GraphML export comes back.
    const std::string file = NetworkBytes(net);
    Network loaded;
    std::istringstream in(file);
    Require(ReadNetwork(in, loaded).ok);
    Network again;
    Require(GraphmlImporter().Import(GraphmlExporter().Export(loaded), {}, again).ok);
    Require(NetworkBytes(again) == file);
    return 0;
}
