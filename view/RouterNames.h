#pragma once

#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <vector>

class CDC;
class QPainter;
class Router;

// Router names on the canvas: centred under the router's picture, one pixel below it, in the
// application's font, black on whatever lies there.

// Draws the names pixel by pixel at their one-to-one size, for the unscaled canvas whose
// pixel (0, 0) shows the network point `origin`.
void DrawRouterNames(CDC& dc, const std::vector<const Router*>& routers, QSize routerSize,
                     QPoint routerHalf, QPoint origin = QPoint());

// Draws the names through `toTarget` (network units to the painter's coordinates). With
// `legibleOnly`, names smaller on the target than can be read are left out.
void PaintRouterNames(QPainter& painter, const QTransform& toTarget,
                      const std::vector<const Router*>& routers, QSize routerSize,
                      QPoint routerHalf, bool legibleOnly);

// The box, in network units, that PaintRouterNames draws a router's name into at most: its
// text with room for the glyphs' overhang.
QRectF RouterNameBox(const Router& router, QSize routerSize, QPoint routerHalf);

// How far a name reaches from its router's centre at most, in network units, for choosing
// the routers whose names may show in an area.
int RouterNameReach();
