#pragma once

#include "framework/CCmdTarget.h"
#include "framework/CCommandLineInfo.h"
#include "framework/CRecentFileList.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;
class QCursor;
class QPrinter;
class QSettings;
class QWidget;

// The application: start-up, the document template, the recent files and settings, and the
// application-wide commands (New, Open, Print Setup, recent files, Exit). One instance per
// program, created after the QApplication and destroyed before it.
class QTemporaryDir;

class CWinApp : public CCmdTarget {
public:
    // Without a name the application takes its name from the title string (57344).
    explicit CWinApp(QString appName = QString());
    ~CWinApp() override;

    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up; FALSE ends the program with ExitCode().
    virtual BOOL InitInstance() { return TRUE; }
    // Runs InitInstance and then the event loop; returns the program's exit code.
    int Run();
    int ExitCode() const { return m_exitCode; }

    QString AppName() const;
    QWidget* GetMainWidget() const;
    CFrameWnd* m_pMainWnd = nullptr;

    // Settings live under the organisation `key` and the application's name.
    void SetRegistryKey(const QString& key);
    QSettings& Settings();
    // Deletes the file the settings are kept in; false if it stays.
    bool RemoveSettings();
    void LoadStdProfileSettings(int maxRecentFiles = 4);
    int GetProfileInt(const QString& section, const QString& entry, int defaultValue);

    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_template.get(); }

    // The command line as the system gave it (after QApplication took its own options):
    // names whose bytes are not UTF-8 reach the documents whole (FileNames.h). Without it,
    // ParseCommandLine reads QCoreApplication::arguments().
    void UseCommandLine(int argc, char** argv);
    // The program's name and arguments.
    QStringList CommandLine() const;
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the command line; FALSE when the program is to end now.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // Desktop integration of the document type; the application supplies it.
    virtual void RegisterShellFileTypes() {}
    // True when everything was removed.
    virtual bool UnregisterShellFileTypes() { return true; }

    CDocument* OpenDocumentFile(const QString& path);
    void AddToRecentFileList(const QString& path);
    const CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }

    // The printer settings shared by Print Setup and printing.
    QPrinter& Printer();

    // A cursor resource; the application keeps it until it ends. Null for an unknown id.
    const QCursor* LoadCursor(UINT id);

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

protected:
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void SetExitCode(int code) { m_exitCode = code; }

private:
    QString m_pszAppName;
    QString m_registryKey;
    std::unique_ptr<QSettings> m_settings;
    // Holds the settings of this run when the settings file cannot be used.
    std::unique_ptr<QTemporaryDir> m_settingsStandIn;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CSingleDocTemplate> m_template;
    std::unique_ptr<QPrinter> m_printer;
    std::optional<QStringList> m_arguments;
    std::map<UINT, std::unique_ptr<QCursor>> m_cursors;
    int m_exitCode = 0;
};
