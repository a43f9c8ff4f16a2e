#pragma once

#include "framework/CCmdTarget.h"

#include <QString>

#include <vector>

class CArchive;
class CSingleDocTemplate;
class CView;

// Content of a document file that the document refuses; `m_message` is what the user sees.
class CDocumentLoadError {
public:
    explicit CDocumentLoadError(QString message) : m_message(std::move(message)) {}
    QString m_message;
};

// A document: its file's path and title, the modified flag, and the standard New, Open, Save
// and Save As behaviour around Serialize. Created by its document template, which it must not
// outlive; it does not own its views.
class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override = default;

    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const QString& path);
    // Saving runs beside the main window when there is one: the user may give it up with Esc,
    // which leaves the file and the document as they were and returns FALSE.
    virtual BOOL OnSaveDocument(const QString& path);
    // The status bar's text while a save into `path` takes long; none by default.
    virtual QString SavingText(const QString& path) const;
    // Writes to a storing archive or reads from a loading one. May throw CArchiveException
    // or CDocumentLoadError while loading.
    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents() {}

    // Offers to save a modified document; FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();

    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified != FALSE; }
    BOOL IsModified() const { return m_bModified ? TRUE : FALSE; }

    const QString& GetPathName() const { return m_strPathName; }
    // Sets the path, takes the title from the file name, and adds it to the recent files.
    virtual void SetPathName(const QString& path, BOOL addToRecentFiles = TRUE);
    void ClearPathName() { m_strPathName.clear(); }
    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);

    void AddView(CView* view);
    // Tells every view but `sender` that the document changed; `hint` says how.
    void UpdateAllViews(CView* sender, long hint = 0);
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }

    // Save (without a path: as Save As) and Save As; FALSE when not saved.
    BOOL DoSave(const QString& path, BOOL replace = TRUE);
    BOOL DoFileSave();

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

    // Whether the last OnOpenDocument that did not open its file was given up by the user
    // while reading it (nothing changed, nothing to tell) rather than failing.
    bool OpenGivenUp() const { return m_bOpenGivenUp; }

    CSingleDocTemplate* m_pDocTemplate = nullptr;

protected:
    void OnFileSave();
    void OnFileSaveAs();
    // Set by OnOpenDocument: see OpenGivenUp.
    void SetOpenGivenUp(bool givenUp) { m_bOpenGivenUp = givenUp; }

private:
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    bool m_bOpenGivenUp = false;
    std::vector<CView*> m_views;
};
