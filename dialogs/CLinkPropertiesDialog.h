#pragma once

#include "framework/CDialog.h"

// Changes an existing link's distance (km) and speed (kbps); the caller fills both in first.
class CLinkPropertiesDialog : public CDialog {
public:
    explicit CLinkPropertiesDialog(QWidget* parent = nullptr);

    UINT m_distance = 0;
    UINT m_speed = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
