/*
 * Creates the document and its frame on the first open, then loads every later file into that same
 * pair. OpenDocumentFile drives it: it offers to save changes, then starts a new document or reads
 * a file, and refreshes the view and title only once the content is in place. A failed open either
 * restores the earlier path, title and modified flag or falls back to an untitled document.
 */
#include "framework/CSingleDocTemplate.h"

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CView.h"
#include "framework/Resources.h"

#include <QCoreApplication>

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentFactory document,
                                       FrameFactory frame, ViewFactory view)
    : m_resourceId(resourceId), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    CloseAll();
}

void CSingleDocTemplate::CloseAll()
{
    // The frame holds a plain pointer to the document, so the document must outlive it.
    m_frame.reset();
    m_document.reset();
}

QString CSingleDocTemplate::GetDocString(DocStringIndex index) const
{
    // Fields count from 0, so docName takes the text between the first and second newline. A
    // missing field gives an empty string.
    return ResourceTable::Instance().String(m_resourceId).section(QLatin1Char('\n'), index, index);
}

bool CSingleDocTemplate::CreateDocumentAndFrame()
{
    m_document = m_makeDocument();
    // Set before LoadFrame, so the document already knows its template while the frame and view
    // are being built.
    m_document->m_pDocTemplate = this;
    m_frame = m_makeFrame();
    if (!m_frame->LoadFrame(m_resourceId, m_document.get(), m_makeView)) {
        AfxMessageBox(
            QCoreApplication::translate("CSingleDocTemplate", "Failed to create empty document."),
            MB_ICONEXCLAMATION);
        // With both pointers null again, the next OpenDocumentFile retries the creation instead of
        // reusing a half-built pair.
        m_frame.reset();
        m_document.reset();
        return false;
    }
    return true;
}

void CSingleDocTemplate::SetDefaultTitle()
{
    QString title = GetDocString(docName);
    if (title.isEmpty())
        title = QCoreApplication::translate("CSingleDocTemplate", "Untitled");
    m_document->SetTitle(title);
}

void CSingleDocTemplate::InitialUpdateFrame(BOOL makeVisible)
{
    // The view gets its first update before the window is shown; a frame already on screen is not
    // shown again.
    if (CView* view = m_frame->GetActiveView())
        view->OnInitialUpdate();
    m_frame->OnUpdateFrameTitle();
    if (makeVisible && !m_frame->isVisible())
        m_frame->show();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path, BOOL makeVisible)
{
    if (!m_document) {
        if (!CreateDocumentAndFrame())
            return nullptr;
    } else if (!m_document->SaveModified()) {
        // Refusing here leaves the current document untouched, since nothing has been changed yet.
        return nullptr;
    }

    if (path.isEmpty()) {
        SetDefaultTitle();
        if (!m_document->OnNewDocument())
            return nullptr;
        InitialUpdateFrame(makeVisible);
        return m_document.get();
    }

    const QString oldPath = m_document->GetPathName();
    const QString oldTitle = m_document->GetTitle();
    const BOOL oldModified = m_document->IsModified();
    // Cleared so that the flag can tell two failures apart below: if it is set after a failed
    // open, reading had already altered the document. The old value is kept in oldModified for the
    // other case.
    m_document->SetModifiedFlag(FALSE);
    if (!m_document->OnOpenDocument(path)) {
        if (m_document->IsModified()) {
            // The file failed while being read: what was read is not kept.
            SetDefaultTitle();
            m_document->OnNewDocument();
            InitialUpdateFrame(makeVisible);
        } else {
            // The file could not be opened at all: the document is as it was.
            m_document->SetModifiedFlag(oldModified);
            if (oldPath.isEmpty())
                m_document->ClearPathName();
            else
                m_document->SetPathName(oldPath, FALSE);
            // Comes after the path calls, so the saved title stands whatever they did to it.
            m_document->SetTitle(oldTitle);
        }
        return nullptr;
    }
    m_document->SetPathName(path);
    InitialUpdateFrame(makeVisible);
    return m_document.get();
}
