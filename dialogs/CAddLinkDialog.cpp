/*
 * Moves a link's distance and speed between the dialog's fields and two globals, which is how the
 * next add-link dialog opens with the last values.
 */
#include "dialogs/CAddLinkDialog.h"

#include "framework/CommandIds.h"
#include "resources/Resource.h"

UINT g_addLinkDistance = 10;
UINT g_addLinkSpeed = 128;

CAddLinkDialog::CAddLinkDialog(QWidget* parent) : CDialog(IDD_ADD_LINK, parent) {}

void ExchangeLinkFields(CDataExchange* pDX, UINT& distance, UINT& speed, UINT maxSpeed)
{
    DDX_Text(pDX, IDC_DISTANCE, distance);
    // Each check directly follows its own field's exchange, so it tests the current value.
    DDV_MinMaxUInt(pDX, distance, 0, 10000);
    DDX_Text(pDX, IDC_SPEED, speed);
    DDV_MinMaxUInt(pDX, speed, 1, maxSpeed);
}

void CAddLinkDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeLinkFields(pDX, g_addLinkDistance, g_addLinkSpeed, 10000);
}
