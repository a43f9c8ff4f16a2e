#pragma once

#include "framework/CWinApp.h"
#include "view/DrawingResources.h"

// The application object: start-up, the About box, desktop integration. It is the one set of
// drawing resources of the running editor (router pictures and masks, the router box, the
// mode cursors, the pens), which it hands to the canvas it creates and which is the source
// of the router box for the network.
class CVelunApp : public CWinApp, public DrawingResources {
public:
    CVelunApp();
    ~CVelunApp() override;

    BOOL InitInstance() override;
    // The start-up sequence for a parsed command line; FALSE ends the program.
    BOOL Start(CCommandLineInfo& commandLine);

    // Loads the pictures, reads the router size from the router picture, loads the cursors and
    // creates the pens. Called once before any document is opened or drawn.
    void LoadDrawingResources();

    void RegisterShellFileTypes() override;
    bool UnregisterShellFileTypes() override;

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;
    void OnAppAbout();
    void OnImportNetwork();
    void OnExportNetwork();
    void OnAutoLayout();
    void OnUpdateAutoLayout(CCmdUI* pCmdUI);

};
