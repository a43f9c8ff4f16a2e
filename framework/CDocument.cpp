/*
 * Carries out New, Open, Save and Save As around the virtual Serialize, with whole files held in
 * memory. Opening reads the file before it clears the old content; saving turns the document into
 * bytes before it touches the disk. The save commands and SaveModified all end in DoSave, which
 * settles the file name, calls OnSaveDocument and takes over the new path on success. The modified
 * flag ties these together: it is cleared only after a complete load or save, and SaveModified
 * asks the user while it is set.
 */
#include "framework/CDocument.h"

#include "framework/BackgroundWork.h"
#include "framework/CArchive.h"
#include "framework/CFrameWnd.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CommandIds.h"
#include "framework/FileErrorText.h"
#include "framework/FileNames.h"
#include "framework/SafeFile.h"
#include "framework/UserPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <array>
#include <functional>
#include <new>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace {

// Shows the wait cursor for the life of the object.
class WaitCursor {
public:
    // Only a QGuiApplication has a cursor, so under a plain QCoreApplication both constructor and
    // destructor do nothing.
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
    // Override cursors form a stack in Qt, so a copy would restore once too often.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // With an empty path, the next Save asks for a file name.
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const QString& path)
{
    const std::string localPath = FileNameBytes(path);
    std::string bytes;
    // Reading comes before DeleteContents, so a file that cannot be read leaves the current
    // document and its flag untouched.
    if (const FileStatus status = ReadRegularFile(localPath, bytes); !status.ok()) {
        AfxMessageBox(FileErrorText(status, path, false), MB_ICONEXCLAMATION);
        return FALSE;
    }

    WaitCursor wait;
    DeleteContents();
    SetModifiedFlag(TRUE); // until the whole file has been read
    // An empty file counts as an empty document: Serialize is not called and the load succeeds.
    if (!bytes.empty()) {
        std::istringstream in(std::move(bytes), std::ios::binary);
        QString failure;
        try {
            CArchive ar(in);
            Serialize(ar);
        } catch (const CArchiveException& e) {
            failure = ArchiveErrorText(e.m_cause);
        } catch (const CDocumentLoadError& e) {
            failure = e.m_message;
        } catch (const std::bad_alloc&) {
            failure = ArchiveErrorText(CArchiveException::genericException);
        }
        if (!failure.isEmpty()) {
            // The reason as the framework words it, and the file it is about.
            AfxMessageBox(failure, MB_ICONEXCLAMATION, QDir::toNativeSeparators(path));
            // The old content is already cleared here and the flag stays TRUE, so the partly read
            // document counts as modified.
            return FALSE;
        }
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {
// How the work of a save ended, when it was not given up.
struct SaveOutcome {
    bool serialized = false; // the document became bytes
    FileStatus status;       // how writing them went
};
} // namespace

BOOL CDocument::OnSaveDocument(const QString& path)
{
    WaitCursor wait;
    // The bytes are written beside the old file and renamed over it only once every byte is
    // on the disk; otherwise the old file stays as it was.
    const std::string localPath = FileNameBytes(path);
    const std::function<SaveOutcome(WorkControl&)> save = [this, &localPath](WorkControl&) {
        SaveOutcome outcome;
        std::ostringstream out(std::ios::binary);
        try {
            CArchive ar(out);
            Serialize(ar);
            // Moves the archive's buffered bytes into the stream before it is read below. Inside
            // the try, a failure here counts as not serialized.
            ar.Flush();
        } catch (const WorkCancelled&) {
            // Passed on so that giving up is not mistaken for a failure by the handler below,
            // which would lead to an error message.
            throw;
        } catch (...) {
            return outcome;
        }
        outcome.serialized = true;
        // The last check before the disk is involved, so a save given up during Serialize ends
        // without starting to write.
        StopIfCancelled();
        outcome.status = WriteFileReplacing(localPath, std::move(out).str());
        return outcome;
    };

    // Beside the window, which keeps drawing and takes no input but Esc meanwhile, so the
    // document stays as it is. Given up, nothing is saved and nothing is told.
    CFrameWnd* frame = m_pDocTemplate != nullptr ? m_pDocTemplate->GetFrame() : nullptr;
    // Empty means the save was given up; a save that failed comes back as a SaveOutcome that says
    // at which step.
    std::optional<SaveOutcome> saved;
    if (frame != nullptr) {
        saved = RunStoppable<SaveOutcome>(*frame, SavingText(path), save);
    } else {
        WorkControl control; // without a window nothing gives the save up
        saved = save(control);
    }
    if (!saved)
        return FALSE;
    const SaveOutcome& outcome = *saved;
    if (!outcome.serialized) {
        AfxMessageBox(QCoreApplication::translate("CDocument", "Failed to save document."),
                      MB_ICONEXCLAMATION, QDir::toNativeSeparators(path));
        return FALSE;
    }
    if (!outcome.status.ok()) {
        AfxMessageBox(FileErrorText(outcome.status, path, true), MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reached only when the file was written; every earlier return leaves the flag set, so the
    // user is asked again before the changes are lost.
    SetModifiedFlag(FALSE);
    return TRUE;
}

QString CDocument::SavingText(const QString&) const
{
    return {};
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // A document with the path /home/a/notes.txt is asked about as "notes.txt", one never saved by
    // its title.
    const QString name =
        m_strPathName.isEmpty() ? m_strTitle : QFileInfo(m_strPathName).fileName();
    switch (
        AfxMessageBox(QCoreApplication::translate("CDocument", "Save changes to %1?").arg(name),
                      MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // Yes lets the caller go on only if the save worked. No falls to the default case, and the
        // changes may be dropped.
        return DoFileSave();
    default:
        return TRUE;
    }
}

void CDocument::SetPathName(const QString& path, BOOL addToRecentFiles)
{
    // Made absolute so that the stored path still names the same file after the working directory
    // changes.
    m_strPathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentFiles && AfxGetApp() != nullptr)
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    // The title can be set before the template has a window; the frame reads it when it next
    // updates its own title.
    if (m_pDocTemplate != nullptr && m_pDocTemplate->GetFrame() != nullptr)
        m_pDocTemplate->GetFrame()->OnUpdateFrameTitle();
}

void CDocument::AddView(CView* view)
{
    m_views.push_back(view);
}

void CDocument::UpdateAllViews(CView* sender, long hint)
{
    for (CView* view : m_views) {
        // The sender is passed over because it made the change; with a null sender every view is
        // updated.
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

BOOL CDocument::DoSave(const QString& path, BOOL replace)
{
    QString target = path;
    // An empty path means that the user is asked for a name; a given path is used as it stands.
    if (target.isEmpty()) {
        const QString filterName =
            m_pDocTemplate ? m_pDocTemplate->GetDocString(CSingleDocTemplate::filterName)
                           : QString();
        const QString extension = m_pDocTemplate
                                      ? m_pDocTemplate->GetDocString(CSingleDocTemplate::filterExt)
                                      : QString();
        QString suggestion = m_strPathName.isEmpty() ? m_strTitle : m_strPathName;
        // With the extension ".txt", the title "Report" is suggested as "Report.txt", while "v1.2"
        // has a dot and stays as it is.
        if (m_strPathName.isEmpty() && !extension.isEmpty() && !suggestion.contains('.'))
            suggestion += extension;
        target = AfxAskFileName(AfxGetApp() ? AfxGetApp()->GetMainWidget() : nullptr, true,
                                suggestion, filterName);
        if (target.isEmpty())
            return FALSE;
        // A name typed without a suffix gets the document's extension; "notes.dat" keeps its own.
        if (!extension.isEmpty() && QFileInfo(target).suffix().isEmpty())
            target += extension;
    }
    if (!OnSaveDocument(target))
        return FALSE;
    // With replace FALSE the document keeps its former path and title after the write.
    if (replace)
        SetPathName(target);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.isEmpty())
        return DoSave(QString());
    // A read-only file is never replaced: the user hears why and may save under another name.
    const std::string localPath = FileNameBytes(m_strPathName);
    // The F_OK test separates a missing file from one that refuses writing: a missing file goes on
    // to the normal save, which can create it again.
    if (IsReadOnlyFile(localPath) ||
        (::access(localPath.c_str(), F_OK) == 0 && ::access(localPath.c_str(), W_OK) != 0)) {
        const QString reason = FileErrorText(FileStatus(0, false, true), m_strPathName, true);
        if (AfxMessageBox(QCoreApplication::translate("CDocument", "%1\n\nSave it under "
                                                                   "another name?")
                              .arg(reason),
                          MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return FALSE;
        // The path is still set, so DoSave offers it as the suggestion in the file dialog.
        return DoSave(QString());
    }
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(QString());
}

bool CDocument::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    static constexpr std::array<CommandEntry<CDocument>, 2> kCommands{{
        {ID_FILE_SAVE, ID_FILE_SAVE, &CDocument::OnFileSave},
        {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs},
    }};
    return DispatchCommand<CDocument>(this, kCommands, id, pUpdate);
}
