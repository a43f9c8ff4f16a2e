#pragma once

#include "dialogs/CListViewActiveX.h"
#include "framework/CDialog.h"

#include <QRect>
#include <QSize>

#include <string>

class Router;

// Shows a router's name and its routing table: for every router of the network, the router
// a packet towards it goes through, the cost and the number of links of the path. Changes nothing;
// the shown router's table is computed if it had none. The router must outlive the dialog.
// It opens wide enough to show every column and can be made larger; the list grows with it.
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
    void resizeEvent(QResizeEvent* event) override;
    // Fills the list on the first paint of each opening.
    void OnPaint();

private:
    // The template's size and the places of the controls that follow the dialog's size.
    QSize m_templateSize;
    QRect m_okAt;
    QRect m_nameAt;
    QRect m_listAt;
};
