#pragma once

#include "framework/CDialog.h"

// Distance (km) and speed (kbps) of the next new link, kept for the whole run of the program
// and never saved: every add-link dialog opens with the values the last one stored.
extern UINT g_addLinkDistance;
extern UINT g_addLinkSpeed;

// Exchanges a link dialog's distance (0 to 10000 km) and speed (1 to maxSpeed kbps) fields.
void ExchangeLinkFields(CDataExchange* pDX, UINT& distance, UINT& speed, UINT maxSpeed);

// Asks for the distance and speed of a new link; its values are the two above.
class CAddLinkDialog : public CDialog {
public:
    explicit CAddLinkDialog(QWidget* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
