#include "dialogs/CAddLinkDialog.h"

#include "app/Resource.h"

UINT g_addLinkDistance = 10;
UINT g_addLinkSpeed = 128;

CAddLinkDialog::CAddLinkDialog(QWidget* parent) : CDialog(IDD_ADD_LINK, parent) {}

void CAddLinkDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DISTANCE, g_addLinkDistance);
    DDV_MinMaxUInt(pDX, g_addLinkDistance, 0, 10000);
    DDX_Text(pDX, IDC_SPEED, g_addLinkSpeed);
    DDV_MinMaxUInt(pDX, g_addLinkSpeed, 1, 10000);
}
