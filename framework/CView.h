#pragma once

#include "framework/CWnd.h"
#include "framework/gdi/CDC.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CDocument;
class CView;
class QPrinter;

// Mouse-button state passed to the mouse handlers.
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;

// What one print or preview run is about.
struct CPrintInfo {
    bool m_bPreview = false;
    bool m_bDirect = false; // no print dialog
    QPrinter* m_printer = nullptr;
};

// A page drawn for printing away from the window's thread, as a view hands it to the print
// commands (CView::PreparePrintPage).
struct CPrintPage {
    // The status bar's text while the page is drawn (shown after a moment, with progress).
    QString status;
    // Runs first, on a worker thread: the long part of the drawing, which touches no device
    // and reads the document without changing it. It stops with WorkCancelled when the user
    // gives the work up (Esc).
    std::function<void()> prepare;
    // Then puts the prepared page onto a context for printing: the printer's, on the worker
    // thread, or the preview's page, on the window's thread, as often as the preview asks.
    // Printing to a PDF file it may stop with WorkCancelled as well; elsewhere it runs whole,
    // so it is kept short.
    std::function<void(CDC&)> draw;
};

// A device context that draws straight onto a view's window: into the window surface the
// view shows, which appears at once. Lives for one drawing step.
class CClientDC : public CDC {
public:
    explicit CClientDC(CView* view);

protected:
    void OnDrawn(const QRect& rect) override;

private:
    CView* m_view;
};

// A view: the window inside the frame that shows the document. It keeps a window surface
// (an image the size of the window) that all drawing goes into and that the widget shows;
// painting the window draws the view into it through OnDraw. Owned by its frame; keeps a
// non-owning pointer to its document.
class CView : public QWidget, public CWnd {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_document; }
    void AttachDocument(CDocument* document) { m_document = document; }

    virtual void OnDraw(CDC* pDC) = 0;
    // After every New and Open: redraws the whole view.
    virtual void OnInitialUpdate();
    // The document changed (see CDocument::UpdateAllViews); by default redraws.
    virtual void OnUpdate(CView* sender, long hint);

    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // The pointer went from the window to another one (a bar, a menu) or off it.
    virtual void OnMouseLeave() {}
    // Where a point of the window lies in the view's own coordinates, which the mouse handlers
    // above receive, and back to the window pixel it lies in. The window's pixels themselves
    // unless a view scrolls or zooms.
    virtual CPoint WindowToDocument(QPointF windowPoint) const;
    virtual CPoint DocumentToWindow(CPoint point) const { return point; }
    // Sets the cursor for the view's state; FALSE leaves the window's default cursor.
    virtual BOOL OnSetCursor() { return FALSE; }
    // Asks the view for its cursor again (after its state changed).
    void UpdateCursor();

    // Printing: preparation (the print dialog, or nothing for a direct print), start, end.
    // With a page from PreparePrintPage, start and end are called on the window's thread
    // around the drawing, with the context marked for printing but not yet on the printer.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // The page to print, drawn beside the window in a main window: takes, on the window's
    // thread, what the page shows from the view. Meanwhile the window keeps being drawn and
    // takes no input but Esc, which gives the print or preview up. Nothing (the default) has
    // OnDraw draw the page on the window's thread.
    virtual std::optional<CPrintPage> PreparePrintPage(CPrintInfo* pInfo);
    // The standard print commands: print with the dialog, print without it, preview.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // Prints one page onto `printer` (through PreparePrintPage or OnDraw); false if the
    // printer could not start or the user gave the print up, in which case nothing reached the
    // printer.
    bool PrintTo(QPrinter& printer, bool preview);

    // What the window shows; drawing into it shows at once (through CClientDC). It has one
    // pixel for each pixel of the screen: on a high-density screen more than the window's
    // size, with that device pixel ratio.
    QImage& WindowSurface() { return m_surface; }
    // Redraws the whole view through OnDraw at the next paint.
    void Invalidate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class PrintOutcome { Printed, Failed, GivenUp };
    PrintOutcome PrintPage(QPrinter& printer, bool preview);
    void PrintDocument(bool direct);
    // Makes the window surface match the window's size and the screen's pixel density.
    void FitSurface();

    CDocument* m_document = nullptr;
    QImage m_surface;
    bool m_surfaceStale = true;
};
