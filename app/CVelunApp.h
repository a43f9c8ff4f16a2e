#pragma once

#include "app/UiLanguage.h"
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
    // The start-up sequence for the program's arguments: "--lang id|en" picks the language for
    // this run, the rest is the document command line.
    BOOL StartWithArguments(QStringList arguments);

    // Loads the pictures, reads the router size from the router picture, loads the cursors and
    // creates the pens. Called once before any document is opened or drawn.
    void LoadDrawingResources();

    void RegisterShellFileTypes() override;
    // Whether the program runs from an installation that put its desktop entry beside it
    // (PREFIX/bin and PREFIX/share/applications), rather than from a build tree.
    static bool IsInstalled();
    bool UnregisterShellFileTypes() override;

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;
    void OnAppAbout();
    void OnImportNetwork();
    void OnExportNetwork();
    void OnAutoLayout();
    void OnUpdateAutoLayout(CCmdUI* pCmdUI);

    // Tampilan, Bahasa: switches the language at once and remembers the choice.
    void OnLanguage(UINT id);
    void OnUpdateLanguage(CCmdUI* pCmdUI);
    // The language for this run only, from the command line; it wins over the settings.
    void SetLanguageOverride(std::optional<UiLanguage> language) { m_languageOverride = language; }
    UiLanguage CurrentLanguage() const { return m_language.Current(); }


private:
    UiLanguageSwitch m_language;
    std::optional<UiLanguage> m_languageOverride;
};
