// Feeds arbitrary bytes to the network loader. Whatever the bytes, loading must either
// refuse them and leave the network empty, or give a network that keeps its rules, saves
// and loads back to the same network, and routes without running away.
#include "document/NetworkFile.h"
#include "model/Network.h"
#include "model/RouteWalk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRules(const Network& net)
{
    int routers = 0;
    std::set<std::string> names;
    for (const Router* r = net.GetFirstRouter(); r != nullptr; r = r->Next(), ++routers) {
        Require(IsValidRouterName(r->m_name));
        Require(names.insert(r->m_name).second);
        Require(r->m_network == &net);
    }
    Require(routers == net.GetCount());

    int links = 0;
    std::set<std::pair<const Router*, const Router*>> ends;
    for (const Link* l = net.m_links.GetFirstLink(); l != nullptr; l = l->Next(), ++links) {
        Require(l->m_routerA != l->m_routerB);
        Require(net.FindRouterByName(l->m_routerA->m_name) == l->m_routerA);
        Require(net.FindRouterByName(l->m_routerB->m_name) == l->m_routerB);
        Require(l->GetSpeed() > 0);
        const auto key = std::minmax(l->m_routerA, l->m_routerB);
        Require(ends.insert({key.first, key.second}).second);
    }
    Require(links == net.m_links.GetCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Network net;
    const FileResult result = ReadNetwork(in, net);
    if (!result.ok) {
        Require(!result.message.empty());
        Require(net.GetCount() == 0 && net.m_links.GetCount() == 0);
        return 0;
    }
    CheckRules(net);

    // A save loads back, reversed; a second cycle gives the first save again.
    const std::string saved = NetworkBytes(net);
    Network again;
    std::istringstream savedIn(saved);
    Require(ReadNetwork(savedIn, again).ok);
    Require(again.GetCount() == net.GetCount());
    Require(again.m_links.GetCount() == net.m_links.GetCount());
    Network third;
    std::istringstream resavedIn(NetworkBytes(again));
    Require(ReadNetwork(resavedIn, third).ok);
    Require(NetworkBytes(third) == saved);

    // Every route walk ends within the router count, along links.
    if (net.GetCount() <= 24) {
        for (Router* s = net.GetFirstRouter(); s != nullptr; s = s->Next())
            for (Router* d = net.GetFirstRouter(); d != nullptr; d = d->Next()) {
                const RouteWalk walk = WalkRoute(net, s, d);
                Require(walk.routers.size() <= static_cast<std::size_t>(net.GetCount()) + 1);
                for (std::size_t i = 0; i + 1 < walk.routers.size(); ++i)
                    Require(net.m_links.FindLink(walk.routers[i], walk.routers[i + 1]));
            }
    }
    return 0;
}
