/*
 * Builds the status-bar texts for a route and for the object under the pointer. The number of
 * links comes from walking the next hops, the cost from what the source router computed.
 * MeasureRoute gathers both in a RouteMeasure, and RouteChangeText words the difference between
 * two of these, taken before and after a change. RouteSummaryText works straight from the network
 * and does not test for a route itself.
 */
#include "view/RouteSummary.h"

#include "framework/Afx.h"
#include "framework/CodePage1252.h"
#include "framework/CommandIds.h"
#include "model/DecimalText.h"
#include "model/RouteWalk.h"
#include "model/Router.h"
#include "model/RoutingTrace.h"

#include <QCoreApplication>

namespace {
QString Name(const Router* router)
{
    return QString::fromStdU16String(AnsiToUtf16(router->m_name));
}

QString Cost(float cost)
{
    return QString::fromStdString(ShortestDecimal(cost, ','));
}
} // namespace

RouteMeasure MeasureRoute(Network& network, Router* from, Router* to)
{
    RouteMeasure measure;
    // Without a route the measure keeps its defaults: no routers, 0 links, INFINITE_COST and
    // reached false.
    if (!HasRoute(network, from, to))
        return measure;
    const RouteCost computed = ComputedRouteCost(network, from, to);
    // The walk includes both ends, so three routers A, B, C make 2 links.
    RouteWalk walk = WalkRoute(network, from, to);
    // As RouteSummaryText counts them.
    measure.links = walk.reached ? static_cast<qsizetype>(walk.routers.size()) - 1
                                 : static_cast<qsizetype>(computed.links);
    // Moved only after the links were counted from its size, which a moved-from vector no longer
    // tells.
    measure.routers = std::move(walk.routers);
    // HasRoute decides this, so it is true even when the walk did not arrive and the links come
    // from the computed path.
    measure.reached = true;
    measure.cost = computed.cost;
    return measure;
}

QString RouteChangeText(const Router* from, const Router* to, const RouteMeasure& now,
                        const RouteMeasure& before)
{
    if (now.reached && before.reached) {
        // One arg call fills all the places together, so a "%3" inside a router's name is not
        // taken for a placeholder.
        return QCoreApplication::translate(
                   "RouteSummary",
                   "Rute %1 \u2192 %2: %3 link, biaya %4 (sebelumnya: %5 link, biaya %6)")
            .arg(Name(from), Name(to), QString::number(now.links), Cost(now.cost),
                 QString::number(before.links), Cost(before.cost));
    }
    if (before.reached) {
        return QCoreApplication::translate(
                   "RouteSummary",
                   "Rute %1 \u2192 %2: tidak ada rute (sebelumnya: %3 link, biaya %4)")
            .arg(Name(from), Name(to), QString::number(before.links), Cost(before.cost));
    }
    if (now.reached) {
        return QCoreApplication::translate(
                   "RouteSummary",
                   "Rute %1 \u2192 %2: %3 link, biaya %4 (sebelumnya: tidak ada rute)")
            .arg(Name(from), Name(to), QString::number(now.links), Cost(now.cost));
    }
    // Neither side has a route, so there are no earlier numbers to give.
    return QCoreApplication::translate("RouteSummary", "Rute %1 \u2192 %2: tidak ada rute")
        .arg(Name(from), Name(to));
}

QString RouteSummaryText(Network& network, Router* from, Router* to)
{
    const RouteCost computed = ComputedRouteCost(network, from, to);
    const RouteWalk walk = WalkRoute(network, from, to);
    // The walk is what the canvas draws; a chain of next hops that never arrives (only
    // negative weights make one) falls back on the path the source computed.
    const auto links = walk.reached ? static_cast<qsizetype>(walk.routers.size()) - 1
                                    : static_cast<qsizetype>(computed.links);
    // A translation may set another separator, such as a point; one that is not exactly one
    // character long gives the comma.
    const QString comma =
        QCoreApplication::translate("RouteSummary", ",", "decimal separator of the cost");
    const char separator = comma.size() == 1 ? comma[0].toLatin1() : ',';
    // translate takes its count as an int, to fill %n and choose the plural form.
    const int count = static_cast<int>(links);
    return QCoreApplication::translate("RouteSummary", "Rute %1 → %2: %n link, biaya %3", "",
                                       count)
        .arg(Name(from), Name(to),
             QString::fromStdString(ShortestDecimal(computed.cost, separator)));
}

QString PointerStatusText(const NetworkObject* hover)
{
    if (hover == nullptr)
        return AfxLoadString(AFX_IDS_IDLEMESSAGE);
    const std::string label = hover->GetLabel();
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}
