#pragma once

#include "view/RouterSprites.h"

#include <QPoint>
#include <QSize>

#include <utility>
#include <vector>

class CVelunView;
class Link;
class Network;
class Router;

// What the canvas shows of the network at one drawing, apart from what the window adds on
// top (hover label, packet, rubber band): the drawings of the zoomed canvas, printing and
// picture export are made from it. Refers to the network's objects without owning them; lives
// for one drawing.
struct CanvasScene {
    const Network* network = nullptr;
    // The route on show as walked, source first; empty when none is shown.
    std::vector<const Router*> route;
    // Drawn in the route's colour under its own line: the selected link, on screen only.
    const Link* highlightedLink = nullptr;
    // The routers not drawn in the normal look, in list order.
    std::vector<std::pair<const Router*, RouterLook>> marked;
    // The printing pictures instead of the screen's.
    bool printing = false;
    // Each router's name under its picture.
    bool names = false;
    // The router picture's size and the offset of its top-left corner from a router's centre.
    QSize routerSize{39, 38};
    QPoint routerHalf{19, 19};

    // The look of a router in this scene.
    RouterLook LookOf(const Router* router) const;
};

// How the view draws a router, first match: an end of a route in route mode; on the route on
// show; selected (not when printing); otherwise normal.
RouterLook LookOf(const CVelunView& view, const Router* router, bool printing);

// The view's scene, with the route as walked by the drawing (empty when none is shown).
CanvasScene SceneOf(const CVelunView& view, bool printing, const std::vector<Router*>& route);

// Walks the route from `from` to `to` and marks the routers on it (m_onRoute), all others
// unmarked: the routers as walked, source first.
std::vector<Router*> MarkRoute(Network& network, Router* from, Router* to);
