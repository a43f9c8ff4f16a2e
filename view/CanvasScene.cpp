/*
 * Builds the description of the picture that the painters read, and the network area the picture
 * covers. BuildScene fills one CanvasScene from the network and a SceneState: first sizes, route
 * and down objects, then the routers' looks. That order matters, because walking the route sets
 * flags on the routers that the choice of looks reads afterwards. The scene holds plain pointers
 * into the network, so it is usable only while those objects exist.
 */
#include "view/CanvasScene.h"

#include "model/Network.h"
#include "model/RouteWalk.h"
#include "view/DrawingResources.h"

#include <algorithm>
#include <functional>

// A router without an entry in `marked` is normal, since BuildScene stores only the other looks.
RouterLook CanvasScene::LookOf(const Router* router) const
{
    const auto it = std::find_if(marked.begin(), marked.end(),
                                 [router](const auto& entry) { return entry.first == router; });
    return it != marked.end() ? it->second : RouterLook::Normal;
}

std::vector<const Link*> CanvasScene::LinksUp(std::vector<const Link*> links) const
{
    if (downLinks.empty())
        return links;
    // The copy is sorted by address for the binary search, so `downLinks` keeps its list order.
    // std::less orders unrelated pointers reliably, which a bare < does not guarantee. The erase
    // keeps the remaining links in the caller's order.
    std::vector<const Link*> down = downLinks;
    std::sort(down.begin(), down.end(), std::less<>());
    std::erase_if(links, [&](const Link* link) {
        return std::binary_search(down.begin(), down.end(), link, std::less<>());
    });
    return links;
}

namespace {

// The first match wins: a selected router that is also an end of the route in route mode looks
// like an endpoint. The m_onRoute flags stay on the routers between scenes, so they count only in
// route mode with both ends set.
RouterLook LookIn(const SceneState& state, const Router* router)
{
    const bool routeShown = state.routeFrom != nullptr && state.routeTo != nullptr;
    if (state.routeMode && (router == state.routeFrom || router == state.routeTo))
        return RouterLook::Endpoint;
    if (state.routeMode && router->m_onRoute && routeShown)
        return RouterLook::Selected;
    if (router == state.selected && !state.printing)
        return RouterLook::Selected;
    return RouterLook::Normal;
}

} // namespace

CanvasScene BuildScene(Network& network, const SceneState& state,
                       const DrawingResources* resources)
{
    CanvasScene scene;
    scene.network = &network;
    scene.printing = state.printing;
    scene.names = state.names;
    // Without loaded pictures the scene keeps its defaults, 39 by 38 with the centre at (19, 19).
    if (resources != nullptr && resources->m_routerWidth > 0) {
        scene.routerSize = QSize(resources->m_routerWidth, resources->m_routerHeight);
        scene.routerHalf = QPoint(resources->m_routerHalfWidth, resources->m_routerHalfHeight);
    }
    // The rubber band and the route never show together; the band is never printed.
    std::vector<Router*> route;
    if (state.addLinkMode && state.linkStart != nullptr && !state.printing)
        scene.band.emplace(QPoint(state.linkStart->m_x, state.linkStart->m_y), state.bandEnd);
    else if (state.routeMode && state.routeFrom != nullptr && state.routeTo != nullptr)
        route = MarkRoute(network, state.routeFrom, state.routeTo);
    scene.route.assign(route.begin(), route.end());
    if (state.routeMode && state.routeFrom != nullptr && state.routeTo != nullptr)
        scene.previousRoute = state.previousRoute;
    // With nothing down both walks are skipped and the lists stay empty, which lets LinksUp return
    // its input at once.
    if (network.DownCount() > 0) {
        for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next())
            if (!l->Carries())
                scene.downLinks.push_back(l);
        for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
            if (r->IsDown())
                scene.downRouters.push_back(r);
    }
    if (!state.printing && state.selected != nullptr && state.selected->GetKind() == "Link")
        scene.highlightedLink = static_cast<const Link*>(state.selected);

    // Only these routers can look other than normal.
    std::vector<const Router*> candidates(route.begin(), route.end());
    for (const NetworkObject* object :
         {static_cast<const NetworkObject*>(state.routeFrom),
          static_cast<const NetworkObject*>(state.routeTo), state.selected}) {
        if (object != nullptr && object->GetKind() == "Router")
            candidates.push_back(static_cast<const Router*>(object));
    }
    // Walking the network instead of the candidates gives `marked` in list order and lists a
    // router once, even if it is a candidate several times, as the source is through the route and
    // routeFrom.
    for (const Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        if (std::find(candidates.begin(), candidates.end(), r) == candidates.end())
            continue;
        if (const RouterLook look = LookIn(state, r); look != RouterLook::Normal)
            scene.marked.emplace_back(r, look);
    }
    return scene;
}

std::vector<Router*> MarkRoute(Network& network, Router* from, Router* to)
{
    for (Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
        r->m_onRoute = false;
    RouteWalk walk = WalkRoute(network, from, to);
    // Starts at 1, so the source gets no flag here; LookIn recognises it by comparing it with
    // routeFrom. The returned list still contains it.
    for (std::size_t i = 1; i < walk.routers.size(); ++i)
        walk.routers[i]->m_onRoute = true;
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(walk.routers);
}

QRect NetworkPictureBounds(const Network& network, const DrawingResources* resources, bool names)
{
    const bool loaded = resources != nullptr && resources->m_routerWidth > 0;
    const int halfWidth = loaded ? resources->m_routerHalfWidth : 19;
    const int halfHeight = loaded ? resources->m_routerHalfHeight : 19;
    const int width = loaded ? resources->m_routerWidth : 39;
    const int height = loaded ? resources->m_routerHeight : 38;
    const Router* first = network.GetFirstRouter();
    if (first == nullptr)
        return QRect();
    static constexpr long long kReach = 1LL << 26;
    // Kept in long long because taking half a picture off a coordinate near the end of the int
    // range would overflow an int.
    long long left = first->m_x, right = first->m_x, top = first->m_y, bottom = first->m_y;
    for (const Router* r = first; r != nullptr; r = r->Next()) {
        left = std::min<long long>(left, r->m_x);
        right = std::max<long long>(right, r->m_x);
        top = std::min<long long>(top, r->m_y);
        bottom = std::max<long long>(bottom, r->m_y);
    }
    const auto held = [](long long v) { return static_cast<int>(std::clamp(v, -kReach, kReach)); };
    // QRect's corner points are inclusive, hence the - 1. One router at (100, 100) with the
    // default size gives (81, 81) to (119, 118), which is 39 by 38.
    QRect bounds(
        QPoint(held(left - halfWidth), held(top - halfHeight)),
        QPoint(held(right - halfWidth + width - 1), held(bottom - halfHeight + height - 1)));
    if (names)
        bounds.adjust(0, 0, 0, height / 2);
    return bounds;
}
