#pragma once

#include "framework/CControlBar.h"

#include <map>

class QDockWidget;

// A panel built from a dialog template and fixed to one edge of the frame, as wide as the
// template and as tall as the room between the other bars.
class CDialogBar : public CControlBar {
public:
    BOOL Create(CFrameWnd* parent, UINT templateId, DWORD style, UINT id);
    QWidget* GetDlgItem(int id) const;

    QWidget* GetBarWidget() const override;

private:
    QDockWidget* m_dock = nullptr;
    std::map<int, QWidget*> m_controls;
};
