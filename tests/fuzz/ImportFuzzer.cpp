// Feeds arbitrary text to the JSON import. Whatever the text, the import must either refuse
// it with a message and leave the network empty, or give a network whose JSON export imports
// back to the very same file.
#include "document/JsonExporter.h"
#include "document/NetworkFile.h"
#include "document/NetworkImport.h"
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
    Network net;
    const FileResult result = ImportNetworkJson(text, net);
    if (!result.ok) {
        Require(!result.message.empty());
        Require(net.GetCount() == 0 && net.m_links.GetCount() == 0);
        return 0;
    }
    // The file of the imported network, loaded, exported and imported again, comes back.
    const std::string file = NetworkBytes(net);
    Network loaded;
    std::istringstream in(file);
    Require(ReadNetwork(in, loaded).ok);
    Network again;
    Require(ImportNetworkJson(JsonExporter().Export(loaded), again).ok);
    Require(NetworkBytes(again) == file);
    return 0;
}
