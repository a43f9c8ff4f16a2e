/*
 * Turns a routing computation's current step, or one text per link, into marks appended to a
 * CanvasScene; nothing is painted here. Placing is greedy: both entry points first measure the
 * texts already in the scene, then put each new label in the first free spot and never move it
 * again. The order of calls therefore matters, since labels added earlier are obstacles for later
 * ones. Geometry is in network units, so text sizes estimated in screen pixels are divided by the
 * zoom before they are compared with router boxes. Marks are only added, so a second call on the
 * same scene adds them twice.
 */
#include "view/StepLooks.h"

#include "model/DecimalText.h"
#include "model/Network.h"
#include "model/RoutingStepper.h"
#include "view/VisibleObjects.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Room left between a router's box and a label: the widest ring and a pixel.
constexpr int kGap = 7;

} // namespace

QRect RouterBox(const CanvasScene& scene, const Router* router)
{
    return QRect(QPoint(router->m_x - scene.routerHalf.x(), router->m_y - scene.routerHalf.y()),
                 scene.routerSize);
}

QSize EstimatedTextSize(const QString& text)
{
    // Seven pixels a character plus four, without asking any font: "12.5" gives 4 * 7 + 4 = 32 by
    // 18. Placement is thus only as exact as this estimate.
    return QSize(7 * static_cast<int>(text.size()) + 4, 18);
}

namespace {

// Whether `area` comes near a router's box other than `except`'s, or lies over a label
// already placed.
bool CoversARouter(const CanvasScene& scene, const QRect& area, const Router* except,
                   const std::vector<QRect>& placed = {})
{
    for (const QRect& label : placed) {
        if (label.intersects(area))
            return true;
    }
    // The search is widened by a whole box on each side so that a router standing outside `area`
    // whose box reaches into it is still a candidate. The loop then decides with the box itself,
    // grown by kGap.
    const QRect near = area.adjusted(-scene.routerSize.width(), -scene.routerSize.height(),
                                     scene.routerSize.width(), scene.routerSize.height());
    for (const Router* r : RoutersIn(*scene.network, near)) {
        // A null `except` leaves no router out, which is how AddLinkLabels keeps labels off the
        // link's own two ends.
        if (r != except && RouterBox(scene, r).adjusted(-kGap, -kGap, kGap, kGap).intersects(area))
            return true;
    }
    return false;
}

// Where a router's cost label goes: the first place beside its box that covers no other
// router, else the first place.
QPoint CostLabelCorner(const CanvasScene& scene, const Router* router, QSize size,
                       const std::vector<QRect>& placed)
{
    const QRect box = RouterBox(scene, router);
    // QRect::right() and bottom() are the last units inside the box, hence the + 1: a box over
    // 100..131 puts the label at 139, leaving exactly the seven units 132..138 free. The last two
    // places are right and left again, lined up with the box's bottom edge.
    const QPoint places[] = {
        {box.right() + 1 + kGap, box.top()},
        {box.left() - kGap - size.width(), box.top()},
        {box.center().x() - size.width() / 2, box.top() - kGap - size.height()},
        {box.right() + 1 + kGap, box.bottom() + 1 - size.height()},
        {box.left() - kGap - size.width(), box.bottom() + 1 - size.height()},
    };
    for (const QPoint& place : places) {
        if (!CoversARouter(scene, QRect(place, size), router, placed))
            return place;
    }
    return places[0];
}

} // namespace

QString StepCostText(const RoutingStepper& steps, const Router* router)
{
    const std::string cost = ShortestDecimal(steps.TentativeCost(router));
    QString text = QString::fromStdString(cost);
    // The first entry for the router decides the sign. AddStepLooks takes its colours from this
    // leading character, so a change of the signs must keep it something other than a digit.
    for (const RoutingStepper::Relaxed& relaxed : steps.LastRelaxed()) {
        if (relaxed.router == router)
            return (relaxed.costFell ? QStringLiteral("\u2193") : QStringLiteral("*")) + text;
    }
    return text;
}

namespace {

// A text's estimated size on screen as network units at `zoom`.
QSize NetworkSize(const QString& text, double zoom)
{
    // A zoom of zero or less counts as 1, which avoids a division by zero. At zoom 0.5 the text
    // "12", 18 by 18 on screen, covers 36 by 36 units; rounding up keeps the area from falling
    // short of the estimate.
    const double scale = zoom > 0.0 ? 1.0 / zoom : 1.0;
    const QSize screen = EstimatedTextSize(text);
    return QSize(static_cast<int>(std::ceil(screen.width() * scale)),
                 static_cast<int>(std::ceil(screen.height() * scale)));
}

// The labels placed so far, in network units.
std::vector<QRect> PlacedTexts(const CanvasScene& scene, double zoom)
{
    std::vector<QRect> placed;
    for (const TextMark& mark : scene.marks.texts) {
        const QSize size = NetworkSize(mark.text, mark.screenSized ? zoom : 1.0);
        // `at` is the centre of a screen-sized text but the top-left corner of one that scales
        // with the network, so only the first kind is shifted by half its size.
        placed.emplace_back(
            mark.screenSized ? mark.at - QPoint(size.width() / 2, size.height() / 2) : mark.at,
            size);
    }
    return placed;
}

} // namespace

void AddStepLooks(CanvasScene& scene, const RoutingStepper& steps, double zoom)
{
    if (!steps.Valid() || scene.network == nullptr)
        return;
    using namespace StepLook;
    // The links first, under the rings and the labels.
    if (steps.Done()) {
        for (const Link* link : steps.Tree())
            scene.marks.links.push_back({link, kTree, kLinkWidth, false});
    } else {
        if (const Link* link = steps.LastSettledLink(); link != nullptr)
            scene.marks.links.push_back({link, kTree, kLinkWidth, false});
        for (const RoutingStepper::Relaxed& relaxed : steps.LastRelaxed()) {
            if (relaxed.link != nullptr)
                scene.marks.links.push_back({relaxed.link, kRelaxed, kLinkWidth, false});
        }
    }
    // Read once, before this function adds texts of its own; the loop appends each new label by
    // hand to keep the list complete.
    std::vector<QRect> placed = PlacedTexts(scene, zoom);
    // Routers earlier in the network's list get the first choice of places.
    for (const Router* r = scene.network->GetFirstRouter(); r != nullptr; r = r->Next()) {
        const RoutingStepper::State state = steps.StateOf(r);
        switch (state) {
        case RoutingStepper::State::Unreached:
            // Goes on to the next router, so an unreached one gets neither ring nor label.
            continue;
        case RoutingStepper::State::Source:
            scene.marks.routers.push_back({r, kSource, kSourceWidth, RingStyle::Double});
            break;
        case RoutingStepper::State::Settled:
            scene.marks.routers.push_back({r, kSettled, kSettledWidth, RingStyle::Solid});
            break;
        case RoutingStepper::State::Frontier:
            scene.marks.routers.push_back({r, kFrontier, kFrontierWidth, RingStyle::Dashed});
            break;
        }
        const QString text = StepCostText(steps, r);
        const bool improved = !text.isEmpty() && !text.front().isDigit();
        const QSize size = NetworkSize(text, zoom);
        const QPoint corner = CostLabelCorner(scene, r, size, placed);
        placed.emplace_back(corner, size);
        // Turns the corner back into the centre a screen-sized mark needs. The halves are the same
        // integer divisions as in PlacedTexts, so a later call there finds exactly this corner
        // again, odd sizes included.
        scene.marks.texts.push_back({corner + QPoint(size.width() / 2, size.height() / 2), text,
                                     improved ? kImprovedGround : kCostGround,
                                     improved ? kImprovedText : QColor(0, 0, 0), true});
    }
}

void AddLinkLabels(CanvasScene& scene, const std::function<QString(const Link&)>& text,
                   double zoom)
{
    if (scene.network == nullptr)
        return;
    std::vector<QRect> placed = PlacedTexts(scene, zoom);
    for (const Link* link = scene.network->m_links.GetFirstLink(); link != nullptr;
         link = link->Next()) {
        const QString label = text(*link);
        if (label.isEmpty())
            continue;
        const QSize size = NetworkSize(label, zoom);
        const QPointF a(link->m_routerA->m_x, link->m_routerA->m_y);
        const QPointF b(link->m_routerB->m_x, link->m_routerB->m_y);
        const QPointF along = b - a;
        const double length = std::hypot(along.x(), along.y());
        // The unit vector at right angles to the link: from (0, 0) to (100, 0) it is (0, 1). Two
        // routers on the same spot give no direction, so straight down is used instead of dividing
        // by zero.
        const QPointF across =
            length > 0.0 ? QPointF(-along.y() / length, along.x() / length) : QPointF(0.0, 1.0);
        // The middle first, then along the link, then beside it.
        const double shifts[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};
        // Off the link: clear of its line, on either side, then as far again.
        const double offsets[] = {0.0, 1.0, -1.0, 2.0, -2.0};
        // Half the label's extent measured across the link, plus the gap: the least shift that
        // takes the label off the line. A 32 by 18 label needs 9 + 7 = 16 beside a horizontal link
        // and 16 + 7 = 23 beside a vertical one.
        const double step = std::abs(across.x()) * size.width() / 2.0 +
                            std::abs(across.y()) * size.height() / 2.0 + kGap;
        // Clear of the routers and the other labels, else of the routers only.
        std::optional<QPoint> chosen;
        const std::vector<QRect> none;
        // as_const gives both pointers the same type, without which the braced list would not
        // compile.
        for (const std::vector<QRect>* others : {&std::as_const(placed), &none}) {
            // The offset is the outer loop, so all seven positions along the link are tried before
            // the label moves to the side. Each `break` leaves one loop only, hence the repeated
            // tests of `chosen`.
            for (const double offset : offsets) {
                for (const double t : shifts) {
                    const QPointF centre = a + along * t + across * (offset * step);
                    const QPoint at(static_cast<int>(std::lround(centre.x())),
                                    static_cast<int>(std::lround(centre.y())));
                    const QRect area(at - QPoint(size.width() / 2, size.height() / 2), size);
                    if (!CoversARouter(scene, area, nullptr, *others)) {
                        chosen = at;
                        break;
                    }
                }
                if (chosen)
                    break;
            }
            if (chosen)
                break;
        }
        // All 70 tries failed, so the label goes on the link's middle, overlapping whatever is
        // there, rather than being dropped.
        if (!chosen) {
            const QPointF middle = (a + b) / 2.0;
            chosen = QPoint(static_cast<int>(std::lround(middle.x())),
                            static_cast<int>(std::lround(middle.y())));
        }
        // Recorded even when it overlaps, so that the labels of later links keep away from it.
        placed.emplace_back(*chosen - QPoint(size.width() / 2, size.height() / 2), size);
        scene.marks.texts.push_back(
            {*chosen, label, QColor(255, 255, 255), QColor(0, 0, 0), true});
    }
}
