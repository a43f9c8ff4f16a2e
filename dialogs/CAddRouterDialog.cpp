/*
 * Exchanges the name field with m_name, a member that keeps its text between runs, and limits it
 * to 1024 characters.
 */
#include "dialogs/CAddRouterDialog.h"

#include "framework/CommandIds.h"
#include "resources/Resource.h"

CAddRouterDialog::CAddRouterDialog(QWidget* parent) : CDialog(IDD_ADD_ROUTER, parent) {}

void CAddRouterDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 1024);
}
