#include "dialogs/CLinkPropertiesDialog.h"

#include "dialogs/CAddLinkDialog.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"

CLinkPropertiesDialog::CLinkPropertiesDialog(QWidget* parent)
    : CDialog(IDD_LINK_PROPERTIES, parent)
{
}

void CLinkPropertiesDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // An existing link may be made faster than a new one.
    ExchangeLinkFields(pDX, m_distance, m_speed, 1000000);
}
