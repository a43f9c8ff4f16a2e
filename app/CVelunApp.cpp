/*
 * Starts the program and answers its application-wide commands. InitInstance drops the program
 * name and hands over to StartWithArguments, which takes the language switch and parses the rest;
 * Start then runs the sequence itself: resources, settings, language, document template, desktop
 * entries, pictures, first document, window. Later steps read what earlier ones set up, so the
 * order matters. After that, commands arrive through OnCmdMsg: the network ones pass on to free
 * functions that get this object, the language ones go through m_language.
 */
#include "app/CVelunApp.h"

#include "app/CAboutDialog.h"
#include "app/CMainFrame.h"
#include "app/NetworkCommands.h"
#include "app/ResourceTables.h"
#include "document/CVelunDoc.h"
#include "framework/CCmdUI.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/DialogTemplate.h"
#include "framework/shell/ShellRegistration.h"
#include "resources/Resource.h"
#include "resources/VelunResources.h"
#include "view/CVelunView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <array>

CVelunApp::CVelunApp() = default;

CVelunApp::~CVelunApp() = default;

namespace {
const QString kLanguageSetting = QStringLiteral("Settings/Language");

// Ids other than the two named here count as the default language, so a further language needs its
// own case, or its menu item would act as the default.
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
    return StartWithArguments(CommandLine().mid(1));
}

BOOL CVelunApp::StartWithArguments(QStringList arguments)
{
    // Done before the parsing, so that the language option is not read as part of the document
    // command line.
    SetLanguageOverride(UiLanguageSwitch::TakeCommandLineOption(arguments));
    CCommandLineInfo commandLine;
    commandLine.ParseArguments(arguments);
    return Start(commandLine);
}

BOOL CVelunApp::Start(CCommandLineInfo& commandLine)
{
    RegisterVelunResources();
    // Comes before the first read of Settings() below, since the key decides where the settings
    // are kept.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);
    // The command line wins, then the saved choice, then the default. With "--lang en" and
    // Indonesian saved, this run is in English and the saved value stays, as only OnLanguage
    // writes it.
    m_language.Apply(m_languageOverride.value_or(
        UiLanguageSwitch::FromCode(Settings().value(kLanguageSetting).toString())
            .value_or(UiLanguage::Default)));
    // The canvas draws with the application's resources.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CVelunDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [this](QWidget* parent) { return new CVelunView(parent, this); }));

    // Registering on every start keeps the desktop's entries current; the register and
    // unregister switches do their own work below. An installed program has its entries in
    // the system already, and entries of the user's own would outlive its removal.
    if (commandLine.m_nShellCommand != CCommandLineInfo::AppRegister &&
        commandLine.m_nShellCommand != CCommandLineInfo::AppUnregister && !IsInstalled())
        RegisterShellFileTypes();

    // Has to precede the shell command, which may open a document: the router size comes from
    // these pictures.
    LoadDrawingResources();
    if (!ProcessShellCommand(commandLine))
        return FALSE;

    // Before show(), so that the window does not appear in one place and then jump to another.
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
// Shared by registering and unregistering, so that both describe the same executable and icon.
velun::ShellDocumentType DocumentType()
{
    velun::ShellDocumentType type;
    type.executable = QCoreApplication::applicationFilePath();
    type.iconResource = QString::fromLatin1(velun::iconPath(IDR_VELUNTYPE));
    return type;
}
} // namespace

bool CVelunApp::IsInstalled()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    // For a program in /usr/bin this looks for /usr/share/applications/velun.desktop.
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
    // Disabled in the same cases in which AutoLayoutNetwork would return at once: no window, no
    // document of this type, or an empty network.
    const auto* doc = m_pMainWnd != nullptr
                          ? dynamic_cast<CVelunDoc*>(m_pMainWnd->GetActiveDocument())
                          : nullptr;
    pCmdUI->Enable(doc != nullptr && doc->m_network.GetCount() > 0);
}

void CVelunApp::OnLanguage(UINT id)
{
    const UiLanguage language = LanguageOfCommand(id);
    // A choice for which Apply returns false is not remembered.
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
    using A = CVelunApp;
    // An entry gives the first and last id it covers. The language entry spans several ids and
    // uses the handler that receives the id; the others repeat one id.
    static constexpr std::array<CommandEntry<A>, 5> kCommands{{
        {ID_APP_ABOUT, ID_APP_ABOUT, &A::OnAppAbout},
        {ID_FILE_IMPORT_NETWORK, ID_FILE_IMPORT_NETWORK, &A::OnImportNetwork},
        {ID_FILE_EXPORT_NETWORK, ID_FILE_EXPORT_NETWORK, &A::OnExportNetwork},
        {ID_VIEW_AUTO_LAYOUT, ID_VIEW_AUTO_LAYOUT, &A::OnAutoLayout, &A::OnUpdateAutoLayout},
        {ID_LANGUAGE_DEFAULT, ID_LANGUAGE_ENGLISH, nullptr, &A::OnUpdateLanguage, &A::OnLanguage},
    }};
    return DispatchCommand<CVelunApp>(this, kCommands, id, pUpdate) ||
           CWinApp::OnCmdMsg(id, pUpdate);
}
