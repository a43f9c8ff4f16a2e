#include "app/CVelunApp.h"

#include "app/CAboutDialog.h"
#include "app/CMainFrame.h"
#include "app/ResourceTables.h"
#include "app/NetworkCommands.h"
#include "document/CVelunDoc.h"
#include "framework/CCmdUI.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/DialogTemplate.h"
#include "framework/shell/ShellRegistration.h"
#include "resources/Resource.h"
#include "resources/VelunResources.h"
#include "view/CVelunView.h"

#include <QCoreApplication>

#include <array>

CVelunApp::CVelunApp() = default;

CVelunApp::~CVelunApp() = default;

BOOL CVelunApp::InitInstance()
{
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    return Start(commandLine);
}

BOOL CVelunApp::Start(CCommandLineInfo& commandLine)
{
    RegisterVelunResources();
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);
    // The canvas draws with the application's resources.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CVelunDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [this](QWidget* parent) { return new CVelunView(parent, this); }));

    // Registering on every start keeps the desktop's entries current; the register and
    // unregister switches do their own work below.
    if (commandLine.m_nShellCommand != CCommandLineInfo::AppRegister &&
        commandLine.m_nShellCommand != CCommandLineInfo::AppUnregister)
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
    Load();
}

namespace {
velun::ShellDocumentType DocumentType()
{
    velun::ShellDocumentType type;
    type.executable = QCoreApplication::applicationFilePath();
    type.iconResource = QString::fromLatin1(velun::iconPath(IDR_VELUNTYPE));
    return type;
}
} // namespace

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

void CVelunApp::OnImportNetwork()
{
    ImportNetworkAsked(*this);
}

void CVelunApp::OnExportNetwork()
{
    ExportNetworkAsked(*this);
}

void CVelunApp::OnAutoLayout()
{
    AutoLayoutNetwork(*this);
}

void CVelunApp::OnUpdateAutoLayout(CCmdUI* pCmdUI)
{
    const auto* doc = m_pMainWnd != nullptr
                          ? dynamic_cast<CVelunDoc*>(m_pMainWnd->GetActiveDocument())
                          : nullptr;
    pCmdUI->Enable(doc != nullptr && doc->m_network.GetCount() > 0);
}

bool CVelunApp::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    using A = CVelunApp;
    static constexpr std::array<CommandEntry<A>, 4> kCommands{{
        {ID_APP_ABOUT, ID_APP_ABOUT, &A::OnAppAbout},
        {ID_FILE_IMPORT_NETWORK, ID_FILE_IMPORT_NETWORK, &A::OnImportNetwork},
        {ID_FILE_EXPORT_NETWORK, ID_FILE_EXPORT_NETWORK, &A::OnExportNetwork},
        {ID_VIEW_AUTO_LAYOUT, ID_VIEW_AUTO_LAYOUT, &A::OnAutoLayout, &A::OnUpdateAutoLayout},
    }};
    return DispatchCommand<CVelunApp>(this, kCommands, id, pUpdate) ||
           CWinApp::OnCmdMsg(id, pUpdate);
}
