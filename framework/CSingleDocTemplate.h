#pragma once

#include "framework/CCmdTarget.h"

#include <QString>

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;
class QWidget;

// Binds the one document, the main frame and the view of the program: creates them for
// the first New or Open and reuses them for every later one. Owns the document and the
// frame (which owns the view).
class CSingleDocTemplate : public CCmdTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<CView*(QWidget* parent)>;

    // Fields of the document-type string (resource id), separated by newlines.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                       ViewFactory view);
    ~CSingleDocTemplate() override;

    template <class Doc, class Frame, class View>
    static std::unique_ptr<CSingleDocTemplate> Create(UINT resourceId)
    {
        return std::make_unique<CSingleDocTemplate>(
            resourceId, [] { return std::make_unique<Doc>(); },
            [] { return std::make_unique<Frame>(); },
            [](QWidget* parent) { return new View(parent); });
    }

    // A new document (empty path) or the file at `path`; null when it did not succeed.
    // After a file that failed while being read, a new untitled document takes its place.
    CDocument* OpenDocumentFile(const QString& path, BOOL makeVisible = TRUE);

    QString GetDocString(DocStringIndex index) const;
    UINT GetResourceId() const { return m_resourceId; }
    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }

    // Tears down the frame before the document, as the program ends.
    void CloseAll();

    // Gives the document the default title of a new one ("Untitled").
    void SetDefaultTitle();

private:
    bool CreateDocumentAndFrame();
    void InitialUpdateFrame(BOOL makeVisible);

    UINT m_resourceId;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};
