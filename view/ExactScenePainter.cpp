/*
 * Draws a canvas scene with GDI calls, one pixel to a network unit, by running PaintLayer over
 * kSceneLayers in order. Layers turn network points into pixels through At and CentreOf, which
 * subtract `origin`, and a layer that selects a pen selects the old one again at its end, so the
 * next starts from the same state. Cancellation is polled before each layer and again for each
 * link and router, where a large network spends its time. MoveBand, PaintPacket and PaintLabel use
 * the same conversion but draw straight onto the window.
 */
#include "view/ExactScenePainter.h"

#include "framework/gdi/CDC.h"
#include "framework/gdi/CPen.h"
#include "model/Network.h"
#include "model/WorkControl.h"
#include "view/DrawingResources.h"
#include "view/RouterNames.h"
#include "view/VisibleObjects.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A network point as a pixel of a target whose pixel (0, 0) is `origin`.
CPoint At(QPoint point, QPoint origin)
{
    // The subtraction runs in 64 bits and is then held to the int range: x = 2147483647 with an
    // origin of -10 gives INT_MAX instead of wrapping round to a negative pixel far on the other
    // side.
    const auto held = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return CPoint(held(static_cast<std::int64_t>(point.x()) - origin.x()),
                  held(static_cast<std::int64_t>(point.y()) - origin.y()));
}

CPoint CentreOf(const Router* router, QPoint origin)
{
    return At(QPoint(router->m_x, router->m_y), origin);
}

COLORREF Colour(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

void Line(CDC& dc, CPoint from, CPoint to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

// A line of dashes `on` pixels long with `off` pixels between them, counted from `from`, in
// the pen selected; only the dashes that reach into `within` are drawn.
void DashedLine(CDC& dc, CPoint from, CPoint to, int on, int off, const QRect& within)
{
    // Taken as doubles because the difference of two coordinates near opposite ends of the int
    // range does not fit an int.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double length = std::hypot(dx, dy);
    // Ends on whole pixels are less than one apart only when they coincide; leaving here keeps the
    // divisions by `length` away from zero.
    if (length < 1.0) {
        Line(dc, from, to);
        return;
    }
    // The part of the line inside `within`, as fractions of the line.
    double enter = 0.0;
    double leave = 1.0;
    // Narrows [enter, leave] by one edge of `within` and tells whether anything is left. `room` is
    // the distance to the edge and `towards` the movement towards it; negative movement means the
    // line comes in over that edge, positive that it goes out. From x = -100 to 300 with edges at
    // 0 and 200, the left edge gives enter = 0.25 and the right one leave = 0.75. A line parallel
    // to the edge only has to lie on its inner side.
    const auto clip = [&](double towards, double room) {
        if (towards == 0.0)
            return room >= 0.0;
        const double t = room / towards;
        if (towards < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!clip(-dx, from.x - within.left()) || !clip(dx, within.right() - from.x) ||
        !clip(-dy, from.y - within.top()) || !clip(dy, within.bottom() - from.y))
        return;
    const auto at = [&](double along) {
        // A dash that would run past the end of the line is cut at `to`.
        const double t = std::min(along, length) / length;
        return CPoint(static_cast<int>(std::lround(from.x + dx * t)),
                      static_cast<int>(std::lround(from.y + dy * t)));
    };
    const double period = on + off;
    // Starts at the last whole period before the visible part, so the dashes keep their places on
    // the line whatever part is on show. With 8 on and 5 off, a line of 400 pixels entering at
    // 0.25 starts at 91 (7 periods of 13), not at 100. The number of steps depends on the visible
    // part, not on the length of the whole line.
    for (double along = std::floor(enter * length / period) * period; along < leave * length;
         along += period)
        Line(dc, at(along), at(along + on));
}

// A cross of two diagonals `half` pixels each way from `centre`, in the pen selected.
void Cross(CDC& dc, CPoint centre, int half)
{
    // The extra pixel at the far ends is there because LineTo stops short of its end point; with
    // it both diagonals reach `half` pixels on either side of the centre.
    Line(dc, CPoint(centre.x - half, centre.y - half),
         CPoint(centre.x + half + 1, centre.y + half + 1));
    Line(dc, CPoint(centre.x - half, centre.y + half),
         CPoint(centre.x + half + 1, centre.y - half - 1));
}

std::vector<const Link*> AllLinks(const Network& network)
{
    // Puts the linked list into the vector that LinksUp takes, in list order.
    std::vector<const Link*> links;
    for (const Link* link = network.m_links.GetFirstLink(); link != nullptr; link = link->Next())
        links.push_back(link);
    return links;
}

} // namespace

void ExactScenePainter::Paint(CDC& buffer, CDC* compatible, const CanvasScene& scene,
                              QPoint origin, QSize size)
{
    for (const SceneLayer layer : kSceneLayers) {
        // A page drawn as work beside the window stops when given up.
        StopIfCancelled();
        PaintLayer(buffer, compatible, scene, layer, origin, size);
    }
}

void ExactScenePainter::PaintLayer(CDC& dc, CDC* compatible, const CanvasScene& scene,
                                   SceneLayer layer, QPoint origin, QSize size)
{
    DrawingResources& res = m_resources;
    // The visible part in network units, unlike the drawing coordinates, which start at (0, 0).
    const QRect shown(origin, size);
    switch (layer) {
    case SceneLayer::Background:
        dc.FillSolidRect(0, 0, size.width(), size.height(), RGB(255, 255, 255));
        return;
    case SceneLayer::Band: {
        if (!scene.band)
            return;
        CPen* oldPen = dc.SelectObject(&res.m_penRubberBand);
        // With R2_NOTXORPEN a second identical line restores the pixels of the first. MoveBand
        // relies on this to remove the band drawn here, so both must use the same pen, mode and
        // end points.
        const int oldRop = dc.SetROP2(R2_NOTXORPEN);
        Line(dc, At(scene.band->first, origin), At(scene.band->second, origin));
        dc.SetROP2(oldRop);
        dc.SelectObject(oldPen);
        return;
    }
    case SceneLayer::PreviousRoute: {
        if (scene.previousRoute.empty())
            return;
        CPen pen(PS_SOLID, kPreviousRouteWidth, Colour(kPreviousRouteColour));
        CPen* oldPen = dc.SelectObject(&pen);
        // Each pair of neighbours gives one line, and `i + 1 < size` leaves a route of one router
        // without any. The clipping rectangle is wider than the target by the pen's width, so a
        // thick line whose middle runs just outside the edge still shows its inner half.
        for (std::size_t i = 0; i + 1 < scene.previousRoute.size(); ++i)
            DashedLine(dc, CentreOf(scene.previousRoute[i], origin),
                       CentreOf(scene.previousRoute[i + 1], origin), 8, 5,
                       QRect(QPoint(0, 0), size)
                           .adjusted(-kPreviousRouteWidth, -kPreviousRouteWidth,
                                     kPreviousRouteWidth, kPreviousRouteWidth));
        dc.SelectObject(oldPen);
        return;
    }
    case SceneLayer::Route: {
        if (scene.route.empty())
            return;
        CPen* oldPen = dc.SelectObject(&res.m_penHighlight);
        for (std::size_t i = 0; i + 1 < scene.route.size(); ++i)
            Line(dc, CentreOf(scene.route[i], origin), CentreOf(scene.route[i + 1], origin));
        dc.SelectObject(oldPen);
        return;
    }
    case SceneLayer::Links: {
        if (scene.network == nullptr)
            return;
        CPen* oldPen = dc.SelectObject(&res.m_penLink);
        const Network& network = *scene.network;
        // LinksUp comes back empty for the highlighted link when that link is down. The loop over
        // the links that are up would then skip it, so its highlight is drawn here on its own.
        if (!scene.downLinks.empty() && scene.highlightedLink != nullptr &&
            scene.LinksUp({scene.highlightedLink}).empty()) {
            // A selected link that is down keeps its highlight under the down look.
            dc.SelectObject(&res.m_penHighlight);
            Line(dc, CentreOf(scene.highlightedLink->m_routerA, origin),
                 CentreOf(scene.highlightedLink->m_routerB, origin));
            dc.SelectObject(&res.m_penLink);
        }
        const auto draw = [&](const Link* link) {
            StopIfCancelled();
            const CPoint a = CentreOf(link->m_routerA, origin);
            const CPoint b = CentreOf(link->m_routerB, origin);
            // The highlight goes under the ordinary line: the pen two pixels wide first, then the
            // black one of one pixel over it, which leaves the green showing alongside.
            if (link == scene.highlightedLink) {
                dc.SelectObject(&res.m_penHighlight);
                Line(dc, a, b);
                dc.SelectObject(&res.m_penLink);
            }
            Line(dc, a, b);
        };
        // With nothing down the list is walked directly, without building and filtering a vector
        // for each paint.
        if (scene.downLinks.empty()) {
            for (const Link* link = network.m_links.GetFirstLink(); link != nullptr;
                 link = link->Next())
                draw(link);
        } else {
            for (const Link* link : scene.LinksUp(AllLinks(network)))
                draw(link);
        }
        dc.SelectObject(oldPen);
        return;
    }
    case SceneLayer::DownLinks: {
        if (scene.downLinks.empty())
            return;
        CPen dotted(PS_DOT, 1, Colour(kDownLinkColour));
        CPen cross(PS_SOLID, 2, Colour(kDownMarkColour));
        CPen* oldPen = dc.SelectObject(&dotted);
        // The gaps of the dotted line show what lies under it.
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        // All the dotted lines come before the first cross, so no line of a later link runs
        // through the cross of an earlier one.
        for (const Link* link : scene.downLinks)
            Line(dc, CentreOf(link->m_routerA, origin), CentreOf(link->m_routerB, origin));
        dc.SelectObject(&cross);
        for (const Link* link : scene.downLinks) {
            const CPoint a = CentreOf(link->m_routerA, origin);
            const CPoint b = CentreOf(link->m_routerB, origin);
            // Added in 64 bits: two ends at 1500000000 sum to 3000000000, too much for an int,
            // though their middle fits.
            const CPoint middle(static_cast<int>((static_cast<std::int64_t>(a.x) + b.x) / 2),
                                static_cast<int>((static_cast<std::int64_t>(a.y) + b.y) / 2));
            Cross(dc, middle, kDownCrossHalf);
        }
        dc.SetBkMode(oldMode);
        dc.SelectObject(oldPen);
        return;
    }
    case SceneLayer::LinkMarks:
        for (const LinkMark& mark : scene.marks.links) {
            CPen pen(mark.dotted ? PS_DOT : PS_SOLID, mark.width, Colour(mark.colour));
            CPen* oldPen = dc.SelectObject(&pen);
            Line(dc, CentreOf(mark.link->m_routerA, origin),
                 CentreOf(mark.link->m_routerB, origin));
            // The old pen must go back before `pen` is destroyed at the end of this pass, since a
            // GDI object may not be deleted while it is selected.
            dc.SelectObject(oldPen);
        }
        return;
    case SceneLayer::Routers: {
        if (scene.network == nullptr)
            return;
        // One memory context serves all the routers; the mask and then the picture are selected
        // into it in turn.
        CDC pictures;
        pictures.CreateCompatibleDC(compatible);
        for (const Router* r = scene.network->GetFirstRouter(); r != nullptr; r = r->Next()) {
            StopIfCancelled();
            const CPoint centre = CentreOf(r, origin);
            const int left = centre.x - res.m_routerHalfWidth;
            const int top = centre.y - res.m_routerHalfHeight;
            // The state of a router shows through its mask alone; the picture on top is the same
            // for all three looks.
            CBitmap* mask = &res.m_bmpMaskNormal;
            switch (scene.LookOf(r)) {
            case RouterLook::Endpoint:
                mask = &res.m_bmpMaskEndpoint;
                break;
            case RouterLook::Selected:
                mask = &res.m_bmpMaskSelected;
                break;
            case RouterLook::Normal:
                break;
            }
            // The mask goes first: AND keeps the canvas where the mask is white and clears it to
            // black where the mask is black. The XOR that follows puts the picture's own colours
            // onto the cleared pixels, and leaves the canvas as it is wherever the picture is
            // black. In the other order the mask would wipe out the picture.
            pictures.SelectObject(mask);
            dc.BitBlt(left, top, res.m_routerWidth, res.m_routerHeight, &pictures, 0, 0, SRCAND);
            // Both pictures and the masks are copied at the size measured from m_bmpRouter, so
            // they all have to share that size.
            pictures.SelectObject(scene.printing ? &res.m_bmpRouterPrint : &res.m_bmpRouter);
            dc.BitBlt(left, top, res.m_routerWidth, res.m_routerHeight, &pictures, 0, 0,
                      SRCINVERT);
        }
        pictures.DeleteDC();
        return;
    }
    case SceneLayer::DownRouters: {
        if (scene.downRouters.empty())
            return;
        // Every other pixel of the box turns white, and two diagonals cross it out.
        CPen white(PS_DOT, 1, RGB(255, 255, 255));
        CPen cross(PS_SOLID, 2, Colour(kDownMarkColour));
        CPen* oldPen = dc.SelectObject(&white);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        for (const Router* r : scene.downRouters) {
            const CPoint centre = CentreOf(r, origin);
            const int left = centre.x - res.m_routerHalfWidth;
            const int top = centre.y - res.m_routerHalfHeight;
            for (int row = 0; row < res.m_routerHeight; ++row) {
                // Odd rows start one pixel further right, which staggers the dots of neighbouring
                // rows. Rows are counted from the top of the box, so the pattern moves with the
                // router when the canvas scrolls.
                const int start = left + (row % 2);
                Line(dc, CPoint(start, top + row), CPoint(left + res.m_routerWidth, top + row));
            }
        }
        // The crosses wait until every box has been whitened, so an overlapping neighbour cannot
        // blank out part of one.
        dc.SelectObject(&cross);
        for (const Router* r : scene.downRouters) {
            const CPoint centre = CentreOf(r, origin);
            const int left = centre.x - res.m_routerHalfWidth;
            const int top = centre.y - res.m_routerHalfHeight;
            // The last column and row inside the box: with a width of 32, `right` is left + 31.
            const int right = left + res.m_routerWidth - 1;
            const int bottom = top + res.m_routerHeight - 1;
            Line(dc, CPoint(left, top), CPoint(right, bottom));
            Line(dc, CPoint(left, bottom), CPoint(right, top));
        }
        dc.SetBkMode(oldMode);
        dc.SelectObject(oldPen);
        return;
    }
    case SceneLayer::RouterMarks:
        for (const RouterMark& mark : scene.marks.routers) {
            // Just outside the router's box; a double ring has a gap as wide as its lines.
            const CPoint centre = CentreOf(mark.router, origin);
            const COLORREF colour = Colour(mark.colour);
            // FillSolidRect leaves its colour behind as the background colour of the context, so
            // the old one is kept and put back after the rings.
            const COLORREF oldBk = dc.GetBkColor();
            // A width of zero or less still gives a ring one pixel thick.
            const int w = std::max(mark.width, 1);
            const int rings = mark.style == RingStyle::Double ? 2 : 1;
            for (int ring = 0; ring < rings; ++ring) {
                // How far the outer edge of the ring lies from the box. With w = 2 the first ring
                // has out = 2 and fills pixels 1 and 2 outside the box, the second has out = 6 and
                // fills 5 and 6, leaving 3 and 4 as the gap.
                const int out = w + ring * 2 * w;
                const int left = centre.x - res.m_routerHalfWidth - out;
                const int top = centre.y - res.m_routerHalfHeight - out;
                const int width = res.m_routerWidth + 2 * out;
                const int height = res.m_routerHeight + 2 * out;
                if (mark.style != RingStyle::Dashed) {
                    dc.FillSolidRect(left, top, width, w, colour);
                    dc.FillSolidRect(left, top + height - w, width, w, colour);
                    dc.FillSolidRect(left, top, w, height, colour);
                    dc.FillSolidRect(left + width - w, top, w, height, colour);
                    continue;
                }
                // Dashes of six pixels with gaps of four, from each corner.
                for (int x = 0; x < width; x += 10) {
                    // The last dash is cut at the corner: on a side of 44 pixels the dashes start
                    // at 0, 10, 20, 30 and 40, and the one at 40 is 4 long.
                    const int length = std::min(6, width - x);
                    dc.FillSolidRect(left + x, top, length, w, colour);
                    dc.FillSolidRect(left + x, top + height - w, length, w, colour);
                }
                for (int y = 0; y < height; y += 10) {
                    const int length = std::min(6, height - y);
                    dc.FillSolidRect(left, top + y, w, length, colour);
                    dc.FillSolidRect(left + width - w, top + y, w, length, colour);
                }
            }
            dc.SetBkColor(oldBk);
        }
        return;
    case SceneLayer::Names: {
        if (!scene.names || scene.network == nullptr)
            return;
        // A name can reach into view while its router lies outside it, so the search also covers
        // RouterNameReach on both sides and one router height above. Nothing is added below. The
        // area is in network units, as the routers' positions are.
        const QRect area =
            shown.adjusted(-RouterNameReach(), -res.m_routerHeight, RouterNameReach(), 0);
        DrawRouterNames(dc, RoutersIn(*scene.network, area),
                        QSize(res.m_routerWidth, res.m_routerHeight),
                        QPoint(res.m_routerHalfWidth, res.m_routerHalfHeight), origin);
        return;
    }
    case SceneLayer::TextMarks:
        for (const TextMark& mark : scene.marks.texts) {
            CPoint corner = At(mark.at, origin);
            // For a mark sized by the screen `at` is the middle of the text rather than its
            // corner: a text of 40 by 16 pixels moves 20 left and 8 up. The extent is measured in
            // the font now selected, the one TextOut then uses.
            if (mark.screenSized) {
                const CSize extent = dc.GetTextExtent(mark.text);
                corner.x -= extent.cx / 2;
                corner.y -= extent.cy / 2;
            }
            const COLORREF oldBk = dc.SetBkColor(Colour(mark.background));
            const COLORREF oldText = dc.SetTextColor(Colour(mark.colour));
            dc.TextOut(corner.x, corner.y, mark.text);
            dc.SetTextColor(oldText);
            dc.SetBkColor(oldBk);
        }
        return;
    case SceneLayer::Packet:
    case SceneLayer::Hover:
        // Window overlays: PaintPacket and PaintLabel draw them over the buffer.
        return;
    }
}

// The first line removes the old band and the second draws the new one. `from`, `previousEnd` and
// `origin` must be exactly those of the band on the window, or the first line adds a stray band
// instead of removing one. When `previousEnd` equals `end` the two cancel out and the band stays.
void ExactScenePainter::MoveBand(CDC& window, QPoint from, QPoint previousEnd, QPoint end,
                                 QPoint origin)
{
    CPen* oldPen = window.SelectObject(&m_resources.m_penRubberBand);
    const int oldRop = window.SetROP2(R2_NOTXORPEN);
    Line(window, At(from, origin), At(previousEnd, origin));
    Line(window, At(from, origin), At(end, origin));
    window.SetROP2(oldRop);
    window.SelectObject(oldPen);
}

void ExactScenePainter::PaintPacket(CDC& window, QPoint centre, QPoint origin)
{
    const CPoint at = At(centre, origin);
    // Rectangle leaves out its right and bottom edges, so the square is 10 pixels wide, from at -
    // 5 to at + 4. Its outline and filling come from the pen and brush the window has selected.
    window.Rectangle(at.x - 5, at.y - 5, at.x + 5, at.y + 5);
}

void ExactScenePainter::PaintLabel(CDC& window, const std::string& text, QPoint corner,
                                   QPoint origin)
{
    const CPoint at = At(corner, origin);
    // Only the background colour is set here; the font and the text colour are those the caller
    // left in the window's context.
    const COLORREF oldBk = window.SetBkColor(RGB(255, 255, 0));
    window.TextOut(at.x, at.y, text);
    window.SetBkColor(oldBk);
}
