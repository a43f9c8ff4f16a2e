#include "document/ChangeLinkCommand.h"

#include "model/Link.h"

ChangeLinkCommand::ChangeLinkCommand(Link* link, int oldDistance, int oldSpeed)
    : m_link(link), m_oldDistance(oldDistance), m_oldSpeed(oldSpeed),
      m_newDistance(link->GetDistance()), m_newSpeed(link->GetSpeed())
{
    setText(QString::fromLatin1(QT_TRANSLATE_NOOP("EditStep", "Ubah Link")));
}

void ChangeLinkCommand::undo()
{
    Set(m_oldDistance, m_oldSpeed);
    m_changed = false;
}

void ChangeLinkCommand::redo()
{
    if (!m_changed)
        Set(m_newDistance, m_newSpeed);
    m_changed = true;
}

// Both values were a link's values before, so the speed is above 0 and the link accepts it.
void ChangeLinkCommand::Set(int distance, int speed)
{
    m_link->SetDistance(distance);
    m_link->SetSpeed(speed);
}
