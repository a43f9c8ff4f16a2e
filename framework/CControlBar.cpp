/*
 * Ties a control bar to its frame under an id and shows or hides its widget, if it has one.
 */
#include "framework/CControlBar.h"

#include "framework/CFrameWnd.h"

#include <QWidget>

void CControlBar::Attach(CFrameWnd* frame, UINT id)
{
    m_frame = frame;
    m_id = id;
    frame->RegisterControlBar(id, this);
}

void CControlBar::ShowWindow(int command)
{
    if (QWidget* widget = GetBarWidget())
        widget->setVisible(command != SW_HIDE);
}

BOOL CControlBar::IsWindowVisible() const
{
    const QWidget* widget = GetBarWidget();
    // isHidden, unlike isVisible, does not count a bar as hidden merely because its frame is not
    // shown yet.
    return widget != nullptr && !widget->isHidden() ? TRUE : FALSE;
}
