#include "view/RouteSummary.h"

#include "framework/Afx.h"
#include "framework/CodePage1252.h"
#include "framework/CommandIds.h"
#include "model/DecimalText.h"
#include "model/RouteWalk.h"
#include "model/Router.h"
#include "model/RoutingTrace.h"

namespace {
QString Name(const Router* router)
{
    return QString::fromStdU16String(AnsiToUtf16(router->m_name));
}
} // namespace

QString RouteSummaryText(Network& network, Router* from, Router* to)
{
    const RouteCost computed = ComputedRouteCost(network, from, to);
    const RouteWalk walk = WalkRoute(network, from, to);
    // The walk is what the canvas draws; a chain of next hops that never arrives (only
    // negative weights make one) falls back on the path the source computed.
    const auto links = walk.reached ? static_cast<qsizetype>(walk.routers.size()) - 1
                                    : static_cast<qsizetype>(computed.links);
    return QStringLiteral("Rute ") + Name(from) + QStringLiteral(" \u2192 ") + Name(to) +
           QStringLiteral(": ") + QString::number(links) + QStringLiteral(" link, biaya ") +
           QString::fromStdString(ShortestDecimal(computed.cost, ','));
}

QString PointerStatusText(const NetworkObject* hover)
{
    if (hover == nullptr)
        return AfxLoadString(AFX_IDS_IDLEMESSAGE);
    const std::string label = hover->GetLabel();
    return QString::fromLatin1(label.data(), static_cast<qsizetype>(label.size()));
}
