#pragma once

#include "app/CMainFrame.h"
#include "app/CVelunApp.h"
#include "document/CVelunDoc.h"
#include "framework/UserPrompts.h"
#include "view/CVelunView.h"

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Runs the real application object in a test: message boxes and file dialogs are answered
// from queues and recorded, settings start empty, and files go to a temporary folder.
class AppHarness : public testing::Test {
public:
    void SetUp() override
    {
        QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                  QStringLiteral("Velun"))
            .clear();
        PromptHooks hooks;
        hooks.messageBox = [this](const QString& text, const QString& caption, UINT type) {
            messages.push_back(text);
            captions.push_back(caption);
            types.push_back(type);
            if (answers.empty())
                return (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
        hooks.messageDetail = [this](const QString& detail) { details.push_back(detail); };
        hooks.fileName = [this](bool, const QString& suggestion, const QString& filter) {
            fileFilters.push_back(filter);
            fileSuggestions.push_back(suggestion);
            if (fileNames.empty())
                return QString();
            const QString name = fileNames.front();
            fileNames.pop_front();
            return name;
        };
        AfxSetPromptHooks(hooks);
        app = std::make_unique<CVelunApp>();
    }

    void TearDown() override
    {
        app.reset();
        AfxSetPromptHooks({});
    }

    // Starts the application as with these command-line arguments.
    bool Start(const QStringList& arguments = {})
    {
        CCommandLineInfo info;
        info.ParseArguments(arguments);
        return app->Start(info) != FALSE;
    }

    // A fresh application object, as after a restart.
    void Restart(const QStringList& arguments = {})
    {
        app.reset();
        app = std::make_unique<CVelunApp>();
        Start(arguments);
    }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CVelunDoc* Doc() const { return static_cast<CVelunDoc*>(Frame()->GetActiveDocument()); }
    CVelunView* View() const { return static_cast<CVelunView*>(Frame()->GetActiveView()); }
    Network& Net() const { return Doc()->m_network; }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Enabled and checked state of a command as its menu would show it.
    QAction* UpdatedAction(UINT id) const
    {
        QAction* action = Frame()->CommandAction(id);
        Frame()->UpdateActions({action});
        return action;
    }

    std::unique_ptr<CVelunApp> app;
    QTemporaryDir dir;
    std::vector<QString> messages;
    std::vector<QString> details; // the detail lines of the boxes that had one
    std::vector<QString> captions;
    std::vector<UINT> types;
    std::deque<int> answers;
    std::deque<QString> fileNames;
    std::vector<QString> fileFilters;
    std::vector<QString> fileSuggestions; // where each file dialog starts
};
