#pragma once

#include "framework/CDialog.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"

// The About box: the program's icon, name, version and a few words about it.
class CAboutDialog : public CDialog {
public:
    CAboutDialog() : CDialog(IDD_ABOUTBOX) {}
};
