#pragma once

#include "framework/CControlBar.h"

class QToolBar;

// A toolbar whose buttons are the frame's command actions, pictured from a strip bitmap in
// which the light grey RGB(192,192,192) is the button face.
class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CFrameWnd* parent, DWORD controlStyle, DWORD style, UINT id);
    // Buttons, order and pictures from the toolbar resource with this id.
    BOOL LoadToolBar(UINT resourceId);
    void EnableDocking(DWORD alignment);

    QWidget* GetBarWidget() const override;
    QToolBar* GetToolBar() const { return m_toolBar; }

private:
    QToolBar* m_toolBar = nullptr;
};
