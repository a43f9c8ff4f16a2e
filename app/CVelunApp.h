#pragma once

#include "app/UiLanguage.h"
#include "framework/CWinApp.h"
#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CPen.h"
#include "model/RouterBox.h"

class QCursor;

// The application object: start-up, the About box, desktop integration, and the drawing
// resources every part of the program shares (router pictures and masks, the router box,
// the mode cursors, the pens). Also the source of the router box for the network.
class CVelunApp : public CWinApp, public RouterBoxSource {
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

    int RouterHalfWidth() const override { return m_routerHalfWidth; }
    int RouterHalfHeight() const override { return m_routerHalfHeight; }

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;
    void OnAppAbout();

    // Tampilan, Bahasa: switches the language at once and remembers the choice.
    void OnLanguage(UINT id);
    void OnUpdateLanguage(CCmdUI* pCmdUI);
    // The language for this run only, from the command line; it wins over the settings.
    void SetLanguageOverride(std::optional<UiLanguage> language) { m_languageOverride = language; }
    UiLanguage CurrentLanguage() const { return m_language.Current(); }

    CBitmap m_bmpRouterPrint;
    CBitmap m_bmpRouter;
    CBitmap m_bmpMaskNormal;
    CBitmap m_bmpMaskSelected;
    CBitmap m_bmpMaskEndpoint;
    int m_routerHalfWidth = 0;
    int m_routerHalfHeight = 0;
    int m_routerWidth = 0;
    int m_routerHeight = 0;
    const QCursor* m_curAddRouter = nullptr;
    const QCursor* m_curPickFirst = nullptr;
    const QCursor* m_curPickSecond = nullptr;
    CPen m_penRubberBand;
    CPen m_penLink;
    CPen m_penHighlight;

private:
    UiLanguageSwitch m_language;
    std::optional<UiLanguage> m_languageOverride;
};

// The running application object; null when there is none.
CVelunApp* VelunApp();
