#pragma once

#include "view/RouterSprites.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DrawingResources;
class Link;
class Network;
class NetworkObject;
class Router;

// The one description of the picture of the network: what is on show and how each object
// looks. Two painters read it and nothing else: ExactScenePainter draws it pixel for pixel at
// 100 % (the window and the 10x printing raster), CanvasPainter draws it as vectors at any
// scale (zoom, print when zoomed, picture export, velun-cli). Refers to the network's objects
// without owning them; lives for one drawing.
//
// Adding a look (a router's search state, a link that is down, a cost label, a route shown
// before): give it one field here, put its layer into kSceneLayers where it belongs between
// the others, and add one case for that layer to ExactScenePainter::PaintLayer and to
// CanvasPainter::PaintLayer (the compiler names a painter whose switch misses the layer).
// Whatever decides the look (the view, velun-cli, a search stepping) fills the field,
// usually in BuildScene from SceneState. Looks that are only a colour on a link, a ring
// around a router or a short text need no new layer at all: they go into `marks`.

// A link drawn over the ordinary links in a look of its own.
struct LinkMark {
    const Link* link = nullptr;
    QColor colour;
    int width = 1; // network units
    bool dotted = false;
};

// How a router's ring is drawn: one line, a dashed line, or two thin lines with a gap.
enum class RingStyle { Solid, Dashed, Double };

// A ring in a colour around a router's box, over its picture.
struct RouterMark {
    const Router* router = nullptr;
    QColor colour;
    // The ring's thickness in network units, outside the box (Double: each of its lines).
    int width = 2;
    RingStyle style = RingStyle::Solid;
};

// A short text with its top-left corner at a network point, on a background colour.
// With `screenSized`, `at` is the text's centre instead and the text keeps its size on screen
// at every zoom (the labels beside links).
struct TextMark {
    QPoint at;
    QString text;
    QColor background;
    QColor colour = QColor(0, 0, 0);
    bool screenSized = false;
};

// The generic place for the marks of later looks.
struct SceneMarks {
    std::vector<LinkMark> links;
    std::vector<RouterMark> routers;
    std::vector<TextMark> texts;
};

// The layers of the picture, bottom to top.
enum class SceneLayer {
    Background,    // white
    Band,          // the add-link rubber band (never printed)
    PreviousRoute, // the route shown before, ghosted: wide, light and dashed
    Route,         // the route on show, in the route's colour
    Links,         // every link not down; the selected one highlighted under its own line
    DownLinks,     // the links that are down: dashed grey, a cross at the middle
    LinkMarks,     // marks.links
    Routers,       // every router's picture in its look (masks)
    DownRouters,   // the routers that are down: the picture lightened and crossed out
    RouterMarks,   // marks.routers
    Names,         // router names, when shown
    TextMarks,     // marks.texts
    Packet,        // the packet square of the route animation
    Hover,         // the label of the object under the pointer
};

inline constexpr std::array kSceneLayers = {
    SceneLayer::Background,  SceneLayer::Band,    SceneLayer::PreviousRoute,
    SceneLayer::Route,       SceneLayer::Links,   SceneLayer::DownLinks,
    SceneLayer::LinkMarks,   SceneLayer::Routers, SceneLayer::DownRouters,
    SceneLayer::RouterMarks, SceneLayer::Names,   SceneLayer::TextMarks,
    SceneLayer::Packet,      SceneLayer::Hover,
};

// The looks of what is down and of the route shown before.
inline const QColor kDownLinkColour(150, 150, 150);
inline const QColor kDownMarkColour(90, 90, 90);
inline const QColor kPreviousRouteColour(160, 190, 255);
// Half the size of the cross on a down link, and the width of the route shown before, in
// network units.
inline constexpr int kDownCrossHalf = 4;
inline constexpr int kPreviousRouteWidth = 5;

struct CanvasScene {
    const Network* network = nullptr;
    // The printing pictures instead of the screen's.
    bool printing = false;
    // Each router's name under its picture.
    bool names = false;
    // The router picture's size and the offset of its top-left corner from a router's centre.
    QSize routerSize{39, 38};
    QPoint routerHalf{19, 19};

    // The add-link rubber band: from the start router's centre to the free end.
    std::optional<std::pair<QPoint, QPoint>> band;
    // The route on show as walked, source first; empty when none is shown.
    std::vector<const Router*> route;
    // The route shown before a router or link went down or came up, source first: drawn
    // ghosted under the route on show. Empty when there is none.
    std::vector<const Router*> previousRoute;
    // The links drawn down (down themselves or a router of theirs down) and the routers
    // down, in list order; empty when everything is up.
    std::vector<const Link*> downLinks;
    std::vector<const Router*> downRouters;
    // Drawn in the route's colour under its own line: the selected link, on screen only.
    const Link* highlightedLink = nullptr;
    // The routers not drawn in the normal look, in list order.
    std::vector<std::pair<const Router*, RouterLook>> marked;
    SceneMarks marks;
    // The packet's centre while a route is animated. On the window the packet and the hover
    // label lie over the back buffer: the animation draws them every tick through the
    // painters' overlay calls (ExactScenePainter::PaintPacket, PaintLabel; ScreenCanvas)
    // without building a scene; CanvasPainter draws them from here.
    std::optional<QPoint> packet;
    // The label of the object under the pointer, drawn at `.first` + (10, 10).
    std::optional<std::pair<QPoint, std::string>> hover;

    // The look of a router in this scene.
    RouterLook LookOf(const Router* router) const;
    // `links` without those drawn down, in their order.
    std::vector<const Link*> LinksUp(std::vector<const Link*> links) const;
};

// What the canvas shows besides the network, as the view (or velun-cli) holds it.
struct SceneState {
    bool addLinkMode = false;
    const Router* linkStart = nullptr;
    QPoint bandEnd;
    bool routeMode = false;
    Router* routeFrom = nullptr;
    Router* routeTo = nullptr;
    const NetworkObject* selected = nullptr;
    bool names = false;
    // Printing leaves out the selection and the rubber band and takes the printing pictures.
    bool printing = false;
    // The route shown before the last down or up toggle changed it, source first.
    std::vector<const Router*> previousRoute;
};

// The scene of `network` in `state`: walks the route on show (marking the routers on it and
// computing their routing tables), takes the router size from `resources` when given, and
// chooses each router's look, first match: an end of the route in route mode; on the route
// on show; selected (not when printing); otherwise normal. Takes the routers and links that
// are down from the network, and the route shown before from `state` while a route shows.
CanvasScene BuildScene(Network& network, const SceneState& state,
                       const DrawingResources* resources);

// The area the routers' pictures cover (and their names, when `names`), empty for an empty
// network. Routers may stand anywhere in the int range; the area is held to a reach whose
// pixels still count in ints at the largest zoom, so that no arithmetic on it overflows.
QRect NetworkPictureBounds(const Network& network, const DrawingResources* resources, bool names);

// Walks the route from `from` to `to` and marks the routers on it (m_onRoute), all others
// unmarked: the routers as walked, source first.
std::vector<Router*> MarkRoute(Network& network, Router* from, Router* to);
