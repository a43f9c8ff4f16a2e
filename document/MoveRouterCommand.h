#pragma once

#include <QPoint>
#include <QUndoCommand>

class Network;
class Router;

// A move of a router the user has just made, as a step of the edit history: the first redo,
// as the step is pushed, finds the router moved already. The moves of one drag, told apart
// by the drag's number, merge into one step. The network must outlive the command; the
// router is not owned.
class MoveRouterCommand : public QUndoCommand {
public:
    MoveRouterCommand(Network& network, Router* router, QPoint from, int drag);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    Network& m_network;
    Router* m_router;
    QPoint m_from;
    QPoint m_to;
    int m_drag;
    bool m_moved = true;
};
