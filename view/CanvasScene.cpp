#include "view/CanvasScene.h"

#include "app/CVelunApp.h"
#include "document/CVelunDoc.h"
#include "model/Network.h"
#include "model/RouteWalk.h"
#include "view/CVelunView.h"

#include <algorithm>

RouterLook CanvasScene::LookOf(const Router* router) const
{
    const auto it = std::find_if(marked.begin(), marked.end(),
                                 [router](const auto& entry) { return entry.first == router; });
    return it != marked.end() ? it->second : RouterLook::Normal;
}

RouterLook LookOf(const CVelunView& view, const Router* router, bool printing)
{
    const bool routeShown = view.m_routeFrom != nullptr && view.m_routeTo != nullptr;
    if (view.m_routeMode && (router == view.m_routeFrom || router == view.m_routeTo))
        return RouterLook::Endpoint;
    if (view.m_routeMode && router->m_onRoute && routeShown)
        return RouterLook::Selected;
    if (router == view.m_selected && !printing)
        return RouterLook::Selected;
    return RouterLook::Normal;
}

CanvasScene SceneOf(const CVelunView& view, bool printing, const std::vector<Router*>& route)
{
    CanvasScene scene;
    const CVelunDoc* doc = view.GetDocument();
    scene.network = doc != nullptr ? &doc->m_network : nullptr;
    scene.route.assign(route.begin(), route.end());
    scene.printing = printing;
    scene.names = view.m_showNames;
    if (const CVelunApp* app = VelunApp(); app != nullptr && app->m_routerWidth > 0) {
        scene.routerSize = QSize(app->m_routerWidth, app->m_routerHeight);
        scene.routerHalf = QPoint(app->m_routerHalfWidth, app->m_routerHalfHeight);
    }
    if (!printing && view.m_selected != nullptr && view.m_selected->GetKind() == "Link")
        scene.highlightedLink = static_cast<const Link*>(view.m_selected);

    // Only these routers can look other than normal.
    std::vector<const Router*> candidates(route.begin(), route.end());
    for (const NetworkObject* object : {static_cast<const NetworkObject*>(view.m_routeFrom),
                                        static_cast<const NetworkObject*>(view.m_routeTo),
                                        static_cast<const NetworkObject*>(view.m_selected)}) {
        if (object != nullptr && object->GetKind() == "Router")
            candidates.push_back(static_cast<const Router*>(object));
    }
    if (scene.network == nullptr)
        return scene;
    for (const Router* r = scene.network->GetFirstRouter(); r != nullptr; r = r->Next()) {
        if (std::find(candidates.begin(), candidates.end(), r) == candidates.end())
            continue;
        if (const RouterLook look = LookOf(view, r, printing); look != RouterLook::Normal)
            scene.marked.emplace_back(r, look);
    }
    return scene;
}

std::vector<Router*> MarkRoute(Network& network, Router* from, Router* to)
{
    for (Router* r = network.GetFirstRouter(); r != nullptr; r = r->Next())
        r->m_onRoute = false;
    RouteWalk walk = WalkRoute(network, from, to);
    for (std::size_t i = 1; i < walk.routers.size(); ++i)
        walk.routers[i]->m_onRoute = true;
    return std::move(walk.routers);
}
