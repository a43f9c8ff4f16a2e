#pragma once

#include "model/Routing.h"

#include <QString>

#include <vector>

class Network;
class NetworkObject;
class Router;

// A route on show as the status bar describes it and the canvas draws it.
struct RouteMeasure {
    // The routers as walked, source first; empty when there is no route.
    std::vector<Router*> routers;
    bool reached = false;
    // Links of the route as drawn, and the source's computed cost.
    qsizetype links = 0;
    float cost = INFINITE_COST;

    bool operator==(const RouteMeasure& other) const = default;
};

// The route from `from` to `to` as it runs now; not reached when there is none.
RouteMeasure MeasureRoute(Network& network, Router* from, Router* to);

// The status-bar text after a router or link went down or came up and the route on show
// changed: "Rute A → B: 5 link, biaya 3,4 (sebelumnya: 4 link, biaya 2,1)", with "tidak ada
// rute" for a side without a route. Numbers as in RouteSummaryText.
QString RouteChangeText(const Router* from, const Router* to, const RouteMeasure& now,
                        const RouteMeasure& before);

// The status-bar text for the route on show from `from` to `to`, such as
// "Rute Jakarta → Malang: 5 link, biaya 0,42": the number of links of the route as drawn,
// and `from`'s computed cost to `to`, with a decimal comma, in the shortest digits that
// identify the stored single-precision value. `to` must be reachable from `from`.
QString RouteSummaryText(Network& network, Router* from, Router* to);

// What the status bar shows for the object under the pointer: its label, or the idle text
// when there is none. The route summary gives way to it when its route goes.
QString PointerStatusText(const NetworkObject* hover);
