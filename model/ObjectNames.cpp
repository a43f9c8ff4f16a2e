/*
 * Gives routers and links their text names and finds the object again from such a name, using the
 * network's router lookup and link list.
 */
#include "ObjectNames.h"

#include "Network.h"

std::string ObjectName(const NetworkObject& object)
{
    if (object.GetKind() == "Router")
        return static_cast<const Router&>(object).m_name;
    // Whatever is not of kind "Router" is cast to a link unchecked, so a further kind needs its
    // own branch first.
    const auto& link = static_cast<const Link&>(object);
    return link.m_routerA->m_name + "-" + link.m_routerB->m_name;
}

NetworkObject* FindObjectNamed(const Network& network, std::string_view name)
{
    if (Router* router = network.FindRouterByName(name))
        return router;
    const auto dash = name.find('-');
    if (dash == std::string_view::npos)
        return nullptr;
    Router* a = network.FindRouterByName(name.substr(0, dash));
    Router* b = network.FindRouterByName(name.substr(dash + 1));
    return a != nullptr && b != nullptr ? network.m_links.FindLink(a, b) : nullptr;
}
