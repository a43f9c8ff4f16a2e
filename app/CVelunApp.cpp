#include "app/CVelunApp.h"

#include "app/CAboutDialog.h"
#include "app/CMainFrame.h"
#include "app/Resource.h"
#include "document/CVelunDoc.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/DialogTemplate.h"
#include "framework/shell/ShellRegistration.h"
#include "resources/VelunResources.h"
#include "view/CVelunView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <array>

CVelunApp* VelunApp()
{
    return dynamic_cast<CVelunApp*>(AfxGetApp());
}

CVelunApp::CVelunApp() = default;

CVelunApp::~CVelunApp()
{
    // Pens, then pictures, the reverse of their declaration.
    m_penHighlight.DeleteObject();
    m_penLink.DeleteObject();
    m_penRubberBand.DeleteObject();
    m_bmpMaskEndpoint.DeleteObject();
    m_bmpMaskSelected.DeleteObject();
    m_bmpMaskNormal.DeleteObject();
    m_bmpRouter.DeleteObject();
    m_bmpRouterPrint.DeleteObject();
}

namespace {
const QString kLanguageSetting = QStringLiteral("Settings/Language");

UiLanguage LanguageOfCommand(UINT id)
{
    switch (id) {
    case ID_LANGUAGE_INDONESIAN:
        return UiLanguage::Indonesian;
    case ID_LANGUAGE_ENGLISH:
        return UiLanguage::English;
    default:
        return UiLanguage::Default;
    }
}
} // namespace

BOOL CVelunApp::InitInstance()
{
    return StartWithArguments(QCoreApplication::arguments().mid(1));
}

BOOL CVelunApp::StartWithArguments(QStringList arguments)
{
    SetLanguageOverride(UiLanguageSwitch::TakeCommandLineOption(arguments));
    CCommandLineInfo commandLine;
    commandLine.ParseArguments(arguments);
    return Start(commandLine);
}

BOOL CVelunApp::Start(CCommandLineInfo& commandLine)
{
    RegisterVelunResources();
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);
    m_language.Apply(m_languageOverride.value_or(
        UiLanguageSwitch::FromCode(Settings().value(kLanguageSetting).toString())
            .value_or(UiLanguage::Default)));
    AddDocTemplate(CSingleDocTemplate::Create<CVelunDoc, CMainFrame, CVelunView>(IDR_MAINFRAME));

    // Registering on every start keeps the desktop's entries current; the register and
    // unregister switches do their own work below. An installed program has its entries in
    // the system already, and entries of the user's own would outlive its removal.
    if (commandLine.m_nShellCommand != CCommandLineInfo::AppRegister &&
        commandLine.m_nShellCommand != CCommandLineInfo::AppUnregister && !IsInstalled())
        RegisterShellFileTypes();

    LoadDrawingResources();
    if (!ProcessShellCommand(commandLine))
        return FALSE;

    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->RestorePlacement();
    m_pMainWnd->show();
    m_pMainWnd->raise();
    return TRUE;
}

void CVelunApp::LoadDrawingResources()
{
    m_bmpRouterPrint.Attach(LoadBitmapResource(IDB_ROUTER_PRINT));
    m_bmpRouter.Attach(LoadBitmapResource(IDB_ROUTER));
    m_bmpMaskNormal.Attach(LoadBitmapResource(IDB_MASK_NORMAL));
    m_bmpMaskSelected.Attach(LoadBitmapResource(IDB_MASK_SELECTED));
    m_bmpMaskEndpoint.Attach(LoadBitmapResource(IDB_MASK_ENDPOINT));

    BITMAP info;
    m_bmpRouter.GetBitmap(&info);
    m_routerWidth = info.bmWidth;
    m_routerHeight = info.bmHeight;
    m_routerHalfWidth = m_routerWidth / 2;
    m_routerHalfHeight = m_routerHeight / 2;

    m_curAddRouter = LoadCursor(IDC_CURSOR_ADD_ROUTER);
    m_curPickFirst = LoadCursor(IDC_CURSOR_PICK_FIRST);
    m_curPickSecond = LoadCursor(IDC_CURSOR_PICK_SECOND);

    m_penRubberBand.CreatePen(PS_DOT, 1, RGB(0, 0, 255));
    m_penLink.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_penHighlight.CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
}

namespace {
velun::ShellDocumentType DocumentType()
{
    velun::ShellDocumentType type;
    type.executable = QCoreApplication::applicationFilePath();
    type.iconResource = QString::fromLatin1(velun::iconPath(velun::resource_id::DocumentIcon));
    return type;
}
} // namespace

bool CVelunApp::IsInstalled()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return QFileInfo::exists(
        programDir.filePath(QStringLiteral("../share/applications/velun.desktop")));
}

void CVelunApp::RegisterShellFileTypes()
{
    // The desktop's entries for the program and its files; start-up never fails over them.
    velun::RegisterShellFileTypes(DocumentType());
}

bool CVelunApp::UnregisterShellFileTypes()
{
    return velun::UnregisterShellFileTypes(DocumentType()).succeeded();
}

void CVelunApp::OnAppAbout()
{
    CAboutDialog about;
    about.DoModal();
}

void CVelunApp::OnLanguage(UINT id)
{
    const UiLanguage language = LanguageOfCommand(id);
    if (!m_language.Apply(language))
        return;
    Settings().setValue(kLanguageSetting, UiLanguageSwitch::Code(language));
}

void CVelunApp::OnUpdateLanguage(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(LanguageOfCommand(pCmdUI->m_nID) == m_language.Current());
}

bool CVelunApp::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    static constexpr std::array<CommandEntry<CVelunApp>, 2> kCommands{{
        {ID_APP_ABOUT, ID_APP_ABOUT, &CVelunApp::OnAppAbout},
        {ID_LANGUAGE_DEFAULT, ID_LANGUAGE_ENGLISH, nullptr, &CVelunApp::OnUpdateLanguage,
         &CVelunApp::OnLanguage},
    }};
    return DispatchCommand<CVelunApp>(this, kCommands, id, pUpdate) ||
           CWinApp::OnCmdMsg(id, pUpdate);
}
