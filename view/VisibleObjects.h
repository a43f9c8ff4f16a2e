#pragma once

#include <QRect>

#include <vector>

class Link;
class Network;
class Router;

// What the canvas draws of an area of the network, asked of the network's spatial queries,
// so that the time depends on what lies in the area and not on the network's size. Both
// keep the list order, which is the drawing order. Callers pass the area they paint widened
// by whatever reaches into it from outside: router pictures and, when drawn, their names.

// The routers whose centre lies in `area`, in list order.
std::vector<const Router*> RoutersIn(const Network& network, const QRect& area);
// The links whose segment between the two router centres meets `area`, in list order. A link
// whose segment stays outside the area is left out: callers widen the area by a router's
// size, more than a link's pen reaches.
std::vector<const Link*> LinksIn(const Network& network, const QRect& area);
// Whether LinksIn(network, area) holds `link`: its segment between the two router centres
// meets `area`, edges included.
bool LinkMeets(const Link& link, const QRect& area);
