#include "dialogs/CLinkPropertiesDialog.h"

#include "app/Resource.h"

CLinkPropertiesDialog::CLinkPropertiesDialog(QWidget* parent)
    : CDialog(IDD_LINK_PROPERTIES, parent)
{
}

void CLinkPropertiesDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DISTANCE, m_distance);
    DDV_MinMaxUInt(pDX, m_distance, 0, 10000);
    DDX_Text(pDX, IDC_SPEED, m_speed);
    // An existing link may be made faster than a new one.
    DDV_MinMaxUInt(pDX, m_speed, 1, 1000000);
}
