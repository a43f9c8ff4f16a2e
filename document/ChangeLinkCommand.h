#pragma once

#include <QUndoCommand>

class Link;

// A change of a link's distance and speed the user has just made, as a step of the edit
// history: the first redo, as the step is pushed, finds the new values set already. The link
// is not owned and must be in the network whenever the step is undone or redone.
class ChangeLinkCommand : public QUndoCommand {
public:
    ChangeLinkCommand(Link* link, int oldDistance, int oldSpeed);

    void undo() override;
    void redo() override;

private:
    void Set(int distance, int speed);

    Link* m_link;
    int m_oldDistance;
    int m_oldSpeed;
    int m_newDistance;
    int m_newSpeed;
    bool m_changed = true;
};
