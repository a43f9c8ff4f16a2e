#pragma once

#include <QString>

class Network;
class NetworkObject;
class Router;

// The status-bar text for the route on show from `from` to `to`, such as
// "Rute Jakarta → Malang: 5 link, biaya 0,42": the number of links of the route as drawn,
// and `from`'s computed cost to `to`, with a decimal comma, in the shortest digits that
// identify the stored single-precision value. `to` must be reachable from `from`.
QString RouteSummaryText(Network& network, Router* from, Router* to);

// What the status bar shows for the object under the pointer: its label, or the idle text
// when there is none. The route summary gives way to it when its route goes.
QString PointerStatusText(const NetworkObject* hover);
