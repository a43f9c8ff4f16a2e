#include "document/MoveRouterCommand.h"

#include "model/Network.h"

MoveRouterCommand::MoveRouterCommand(Network& network, Router* router, QPoint from, int drag)
    : m_network(network), m_router(router), m_from(from), m_to(router->m_x, router->m_y),
      m_drag(drag)
{
    setText(QString::fromLatin1(QT_TRANSLATE_NOOP("EditStep", "Pindahkan Router")));
}

// Routers keep apart, so the place a router had is still free when the step is undone or
// redone, and the network accepts the move.
void MoveRouterCommand::undo()
{
    m_network.MoveRouter(m_router, m_from.x(), m_from.y());
    m_moved = false;
}

void MoveRouterCommand::redo()
{
    if (!m_moved)
        m_network.MoveRouter(m_router, m_to.x(), m_to.y());
    m_moved = true;
}

int MoveRouterCommand::id() const
{
    return 1;
}

bool MoveRouterCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const MoveRouterCommand*>(other);
    if (next->m_router != m_router || next->m_drag != m_drag)
        return false;
    m_to = next->m_to;
    // A drag that ends where it started leaves no step behind.
    setObsolete(m_to == m_from);
    return true;
}
