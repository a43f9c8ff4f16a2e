/*
 * Carries a program from its command line to the event loop and on to its exit code, and answers
 * the application-wide commands. Run calls InitInstance first; when that returns FALSE, it skips
 * the loop and gives back m_exitCode, which ProcessShellCommand sets on failure. Opening goes
 * through OpenDocumentFile, which hands the path to the document template and picks up the main
 * window from it; an empty path means a new document. Settings, the printer and cursors are
 * created on first use and then kept.
 */
#include "framework/CWinApp.h"

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CommandIds.h"
#include "framework/FileNames.h"
#include "framework/UserPrompts.h"
#include "framework/shell/ShellRegistration.h"

#include "framework/Resources.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <array>
#include <cstdio>

#include <unistd.h>

namespace {
CWinApp* g_app = nullptr;
} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

int AfxMessageBox(const QString& text, UINT type, const QString& detail)
{
    CWinApp* app = AfxGetApp();
    return AfxShowMessageBox(app ? app->GetMainWidget() : nullptr, text,
                             app ? app->AppName() : QString(), type, detail);
}

int AfxMessageBox(UINT stringId, UINT type)
{
    return AfxMessageBox(AfxLoadString(stringId), type);
}

CWinApp::CWinApp(QString appName) : m_pszAppName(std::move(appName))
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Documents close while g_app still points here, so closing code can still call AfxGetApp. Run
    // skips its own CloseAll when InitInstance returns FALSE, so that case is closed here.
    if (m_template)
        m_template->CloseAll();
    m_cursors.clear();
    if (g_app == this)
        g_app = nullptr;
}

QString CWinApp::AppName() const
{
    return m_pszAppName.isEmpty() ? AfxLoadString(AFX_IDS_APP_TITLE) : m_pszAppName;
}

QWidget* CWinApp::GetMainWidget() const
{
    return m_pMainWnd;
}

int CWinApp::Run()
{
    if (!InitInstance())
        return m_exitCode;
    const int code = QApplication::exec();
    if (m_template)
        m_template->CloseAll();
    m_pMainWnd = nullptr;
    return code;
}

void CWinApp::SetRegistryKey(const QString& key)
{
    m_registryKey = key;
    // The next Settings() call builds the object again under the new key. References handed out
    // before this call are dangling afterwards.
    m_settings.reset();
}

QSettings& CWinApp::Settings()
{
    if (m_settings)
        return *m_settings;
    // The file QSettings reads for this key and name. Anything but a regular file there (a
    // FIFO would block the start for good, a folder cannot be read) is left alone: this run
    // keeps its settings in a folder of its own, with a word on standard error.
    const QString organisation =
        m_registryKey.isEmpty() ? QStringLiteral("Unknown Organization") : m_registryKey;
    // With key "K" and name "App" this is K/App.conf under the user's configuration folder. It has
    // to match the file QSettings would open, or the check below tests the wrong one.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QLatin1Char('/') + organisation + QLatin1Char('/') + AppName() +
                         QStringLiteral(".conf");
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate(
                                    "CWinApp", "%1: the settings file %2 is not a regular file; "
                                               "it is ignored.")
                                    .arg(AppName(), file)));
        // QTemporaryDir deletes its folder when it is destroyed, so a member holds it; a local
        // would take the folder away on return.
        m_settingsStandIn = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<QSettings>(
            m_settingsStandIn->filePath(QStringLiteral("settings.conf")), QSettings::NativeFormat);
        return *m_settings;
    }
    m_settings = std::make_unique<QSettings>(m_registryKey, AppName());
    return *m_settings;
}

bool CWinApp::RemoveSettings()
{
    const QString file = Settings().fileName();
    // Destroying QSettings writes out pending changes, so it has to go before the file is removed,
    // or the file could come back. The path is read first because that needs the live object.
    m_settings.reset();
    if (QFileInfo::exists(file) && !QFile::remove(file))
        return false;
    // The folder of the registry key goes too once nothing else is kept in it.
    QDir().rmdir(QFileInfo(file).absolutePath());
    return true;
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles)
{
    // With zero or less m_recentFiles stays null: paths are not recorded and the recent file menu
    // is disabled.
    if (maxRecentFiles > 0) {
        m_recentFiles = std::make_unique<CRecentFileList>(
            maxRecentFiles, QStringLiteral("Recent File List"), QStringLiteral("File%1"), 30);
        m_recentFiles->ReadList(Settings());
    }
    // Read for completeness; print preview shows one page.
    GetProfileInt(QStringLiteral("Settings"), QStringLiteral("PreviewPages"), 1);
}

int CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    // The default applies only to a missing entry; stored text that is no number, such as "abc",
    // gives 0.
    return Settings().value(section + QLatin1Char('/') + entry, defaultValue).toInt();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    m_template = std::move(docTemplate);
}

void CWinApp::UseCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNameFromBytes(argv[i]);
    m_arguments = arguments;
}

QStringList CWinApp::CommandLine() const
{
    return m_arguments ? *m_arguments : QCoreApplication::arguments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    QStringList arguments = CommandLine();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    info.ParseArguments(arguments);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    if (!m_template)
        return nullptr;
    CDocument* document = m_template->OpenDocumentFile(path);
    // Done even when the open failed, provided the template has a frame, and left alone once it is
    // set.
    if (m_pMainWnd == nullptr)
        m_pMainWnd = m_template->GetFrame();
    return document;
}

// TRUE means that the event loop should run. Printing and the two registration commands return
// FALSE even when they succeed, so FALSE alone is no error; failed opens and a missing printer
// also set m_exitCode to 1.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:
        // No other program talks to this one: a DDE start is an ordinary start.
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(info.m_strFileName) == nullptr) {
            // Given up while the file was read: the program starts on a new document.
            if (const CDocument* document = m_template ? m_template->GetDocument() : nullptr;
                document != nullptr && document->OpenGivenUp()) {
                OnFileNew();
                return m_pMainWnd != nullptr;
            }
            m_exitCode = 1;
            return FALSE;
        }
        return TRUE;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        if (!m_template || m_template->OpenDocumentFile(info.m_strFileName, FALSE) == nullptr) {
            m_exitCode = 1;
            return FALSE;
        }
        // This branch calls the template directly, so the main window has to be set here: the
        // message box below takes it as parent and the print command is routed through it.
        m_pMainWnd = m_template->GetFrame();
        QPrinterInfo target = info.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                  ? QPrinterInfo::printerInfo(info.m_strPrinterName)
                                  : QPrinterInfo::defaultPrinter();
        if (target.isNull()) {
            const QString message =
                info.m_nShellCommand == CCommandLineInfo::FilePrintTo
                    ? QCoreApplication::translate(
                          "CWinApp",
                          "The printer \"%1\" is not available. The document was not printed.")
                          .arg(info.m_strPrinterName)
                    : QCoreApplication::translate(
                          "CWinApp", "No printer is available. The document was not printed.");
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            m_exitCode = 1;
            return FALSE;
        }
        Printer().setPrinterName(target.printerName());
        m_pMainWnd->RouteCommand(ID_FILE_PRINT_DIRECT, nullptr);
        return FALSE;
    }
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes();
        return FALSE;
    case CCommandLineInfo::AppUnregister: {
        bool removed = UnregisterShellFileTypes();
        // RemoveSettings stands left of && so that it runs even when the shell entries did not all
        // go: with removed false the result stays false, but the settings file is still dealt
        // with.
        removed = RemoveSettings() && removed;
        AfxMessageBox(QCoreApplication::translate(
            "CWinApp",
            removed ? velun::kShellEntriesRemovedMessage : velun::kShellEntriesNotRemovedMessage));
        return FALSE;
    }
    }
    return FALSE;
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (!m_recentFiles)
        return;
    m_recentFiles->Add(path);
    m_recentFiles->WriteList(Settings());
    Settings().sync();
}

QPrinter& CWinApp::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

const QCursor* CWinApp::LoadCursor(UINT id)
{
    if (auto it = m_cursors.find(id); it != m_cursors.end())
        return it->second.get();
    const auto [path, hotSpot] = ResourceTable::Instance().Cursor(id);
    const QPixmap picture(path);
    if (path.isEmpty() || picture.isNull())
        return nullptr;
    auto cursor = std::make_unique<QCursor>(picture, hotSpot.x(), hotSpot.y());
    // The map owns the cursor through a pointer, so the returned address stays good when more
    // cursors are added.
    return (m_cursors[id] = std::move(cursor)).get();
}

void CWinApp::OnFileNew()
{
    if (m_template)
        OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    if (!m_template)
        return;
    const QString filter = m_template->GetDocString(CSingleDocTemplate::filterName);
    // The dialog starts in the folder of the document on show.
    const CDocument* document = m_template->GetDocument();
    const QString folder = document != nullptr && !document->GetPathName().isEmpty()
                               ? QFileInfo(document->GetPathName()).absolutePath()
                               : QString();
    const QString path = AfxAskFileName(GetMainWidget(), false, folder, filter);
    // An empty path must stop here: OpenDocumentFile would take it as a request for a new
    // document.
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CWinApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&Printer(), GetMainWidget());
    dialog.exec();
}

void CWinApp::OnAppExit()
{
    // The window can turn a close event down, and the program then goes on; quit() ends the event
    // loop without asking a main window.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->close();
    else
        QCoreApplication::quit();
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    // The ids run on from ID_FILE_MRU_FILE1, so ID_FILE_MRU_FILE1 + 2 gives index 2, the third
    // entry.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    const QString path = (*m_recentFiles)[index];
    if (path.isEmpty())
        return;
    // Failure alone does not drop the entry: a file that is still there but could not be opened,
    // or whose opening was given up, stays listed. F_OK tests only for existence, and the name
    // goes in as bytes so that names that are not UTF-8 are found too.
    if (OpenDocumentFile(path) == nullptr && ::access(FileNameBytes(path).c_str(), F_OK) != 0) {
        // A file that has gone is dropped from the list.
        m_recentFiles->Remove(index);
        m_recentFiles->WriteList(Settings());
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_recentFiles && m_recentFiles->GetCount() > 0);
}

bool CWinApp::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    // Each row starts with the first and last id it covers: single commands repeat theirs, while
    // the last row spans the recent file entries and has a handler that receives the id.
    static constexpr std::array<CommandEntry<CWinApp>, 5> kCommands{{
        {ID_FILE_NEW, ID_FILE_NEW, &CWinApp::OnFileNew},
        {ID_FILE_OPEN, ID_FILE_OPEN, &CWinApp::OnFileOpen},
        {ID_FILE_PRINT_SETUP, ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup},
        {ID_APP_EXIT, ID_APP_EXIT, &CWinApp::OnAppExit},
        {ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, nullptr, &CWinApp::OnUpdateRecentFileMenu,
         &CWinApp::OnOpenRecentFile},
    }};
    return DispatchCommand<CWinApp>(this, kCommands, id, pUpdate);
}
