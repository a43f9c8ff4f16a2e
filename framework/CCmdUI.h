#pragma once

#include "framework/Afx.h"

#include <QString>

// Asks a command's handler whether the command is enabled and checked, before a menu opens
// and while the program is idle. Lives only for one update.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE)
    {
        m_enabled = on != FALSE;
        m_enableSet = true;
    }
    virtual void SetCheck(int check = 1)
    {
        m_checked = check != 0;
        m_checkSet = true;
    }
    // Replaces the text of the command's menu item.
    virtual void SetText(const QString& text)
    {
        m_text = text;
        m_textSet = true;
    }

    UINT m_nID;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_enableSet = false;
    bool m_checkSet = false;
    QString m_text;
    bool m_textSet = false;
};
