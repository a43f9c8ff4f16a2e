#include "document/MoveRoutersCommand.h"

#include "model/Network.h"

#include <algorithm>
#include <climits>

MoveRoutersCommand::MoveRoutersCommand(Network& network, const std::vector<Move>& moves,
                                       const QString& text)
    : m_network(network)
{
    setText(text);
    for (const Move& move : moves) {
        m_routers.push_back(move.router);
        m_from.emplace_back(move.router->m_x, move.router->m_y);
        m_to.push_back(move.to);
    }
}

void MoveRoutersCommand::undo()
{
    MoveTo(m_from);
}

void MoveRoutersCommand::redo()
{
    MoveTo(m_to);
}

// The network refuses a router on top of another, and a router's new place may still be
// taken by one that has not moved yet. So the routers first step aside, in a row beyond
// every old and new place, and then go to their places, which are apart from each other
// and from the routers that stay.
void MoveRoutersCommand::MoveTo(const std::vector<QPoint>& places)
{
    long long right = LLONG_MIN;
    long long left = LLONG_MAX;
    long long top = LLONG_MAX;
    for (const Router* r = m_network.GetFirstRouter(); r != nullptr; r = r->Next()) {
        right = std::max<long long>(right, r->m_x);
        left = std::min<long long>(left, r->m_x);
        top = std::min<long long>(top, r->m_y);
    }
    for (const QPoint& p : places) {
        right = std::max<long long>(right, p.x());
        left = std::min<long long>(left, p.x());
        top = std::min<long long>(top, p.y());
    }
    const auto routers = static_cast<long long>(m_routers.size());
    const long long step = 1000;
    // The row goes right of everything, or left of it where the right has no room.
    const bool rightward = right <= INT_MAX - step * (routers + 1);
    const long long start = rightward ? right + step : left - step * (routers + 1);
    for (std::size_t i = 0; i < m_routers.size(); ++i) {
        m_network.MoveRouter(m_routers[i],
                             static_cast<int>(start + step * static_cast<long long>(i)),
                             static_cast<int>(top));
    }
    for (std::size_t i = 0; i < m_routers.size(); ++i)
        m_network.MoveRouter(m_routers[i], places[i].x(), places[i].y());
}
