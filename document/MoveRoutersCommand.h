#pragma once

#include <QPoint>
#include <QUndoCommand>

#include <vector>

class Network;
class Router;

// Many routers moved at once (an automatic layout), as one step of the edit history. The
// first redo, as the step is pushed, makes the move. The lists keep their order. The network
// must outlive the command; the routers are not owned.
class MoveRoutersCommand : public QUndoCommand {
public:
    struct Move {
        Router* router;
        QPoint to;
    };
    MoveRoutersCommand(Network& network, const std::vector<Move>& moves, const QString& text);

    void undo() override;
    void redo() override;

private:
    // Puts every router of the step at its place in `places`.
    void MoveTo(const std::vector<QPoint>& places);

    Network& m_network;
    std::vector<Router*> m_routers;
    std::vector<QPoint> m_from;
    std::vector<QPoint> m_to;
};
