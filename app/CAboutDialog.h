#pragma once

#include "app/Resource.h"
#include "framework/CDialog.h"

// The About box: the program's icon, name, version and a few words about it.
class CAboutDialog : public CDialog {
public:
    CAboutDialog() : CDialog(IDD_ABOUTBOX) {}
};
