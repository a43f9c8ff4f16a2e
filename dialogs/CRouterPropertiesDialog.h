#pragma once

#include "dialogs/CListViewActiveX.h"
#include "framework/CDialog.h"

#include <string>

class Router;

// Shows a router's name and its routing table: for every router of the network, the router
// a packet towards it goes through, the cost and the number of links of the path. Changes nothing;
// the shown router's table is computed if it had none. The router must outlive the dialog.
class CRouterPropertiesDialog : public CDialog {
public:
    explicit CRouterPropertiesDialog(Router* router, QWidget* parent = nullptr);

    std::string m_name;
    CListViewActiveX m_routeList;
    Router* m_router;
    bool m_listFilled = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void paintEvent(QPaintEvent* event) override;
    // Fills the list on the first paint of each opening.
    void OnPaint();
};
