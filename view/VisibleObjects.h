#pragma once

#include <QRect>

#include <vector>

class Link;
class Network;
class Router;

// What the canvas draws of an area of the network. These walk the lists for now; they are the
// one place to ask, so that a spatial index can answer instead.

// The routers whose centre lies in `area`, in list order.
std::vector<const Router*> RoutersIn(const Network& network, const QRect& area);
// The links whose segment's bounding box meets `area`, in list order.
std::vector<const Link*> LinksIn(const Network& network, const QRect& area);
