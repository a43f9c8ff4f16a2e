#pragma once

#include "framework/CDialog.h"

#include <string>

// Asks for a new router's name. The caller presets the suggestion and may run the same
// object again after the network refused the name; it then shows the name entered last.
class CAddRouterDialog : public CDialog {
public:
    explicit CAddRouterDialog(QWidget* parent = nullptr);

    std::string m_name;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
