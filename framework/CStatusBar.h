#pragma once

#include "framework/CControlBar.h"

#include <QString>

#include <vector>

class QLabel;
class QStatusBar;

// The status bar with its panes; pane 0 is the stretching message pane.
class CStatusBar : public CControlBar {
public:
    BOOL Create(CFrameWnd* parent, DWORD style, UINT id);
    // One pane per id; ID_SEPARATOR (0) is the message pane.
    BOOL SetIndicators(const UINT* ids, int count);
    // The index of the pane with this id, -1 when there is none.
    int CommandToIndex(UINT id) const;
    void SetPaneText(int index, const QString& text);
    QString GetPaneText(int index) const;
    // Shows or hides a pane; a hidden pane takes no room.
    void SetPaneVisible(int index, bool visible);
    bool IsPaneVisible(int index) const;

    QWidget* GetBarWidget() const override;

private:
    QStatusBar* m_statusBar = nullptr;
    std::vector<QLabel*> m_panes;
    std::vector<UINT> m_ids;
};

inline constexpr UINT ID_SEPARATOR = 0;
