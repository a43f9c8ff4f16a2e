#include "framework/CView.h"

#include "framework/BackgroundWork.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/FileNames.h"
#include "framework/SafeFile.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtMath>

CClientDC::CClientDC(CView* view) : m_view(view)
{
    AttachImage(&view->WindowSurface());
}

void CClientDC::OnDrawn(const QRect& rect)
{
    const qreal ratio = m_view->WindowSurface().devicePixelRatio();
    if (ratio == 1.0)
        m_view->update(rect);
    else
        m_view->update(
            QRectF(QPointF(rect.topLeft()) / ratio, QSizeF(rect.size()) / ratio).toAlignedRect());
}

CView::CView(QWidget* parent) : QWidget(parent), CWnd(this)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_surface = QImage(1, 1, QImage::Format_RGB32);
    m_surface.fill(Qt::white);
}

CView::~CView()
{
    if (GetCapture() == this)
        ReleaseCapture();
}

void CView::OnInitialUpdate()
{
    Invalidate();
}

void CView::OnUpdate(CView*, long)
{
    Invalidate();
}

void CView::Invalidate()
{
    m_surfaceStale = true;
    update();
}

void CView::paintEvent(QPaintEvent* event)
{
    FitSurface();
    if (m_surfaceStale) {
        m_surfaceStale = false;
        CDC dc;
        dc.AttachImage(&m_surface);
        OnDraw(&dc);
    }
    QPainter painter(this);
    const qreal ratio = m_surface.devicePixelRatio();
    if (ratio == 1.0) {
        painter.drawImage(event->rect(), m_surface, event->rect());
    } else {
        const QRectF area(event->rect());
        painter.drawImage(area, m_surface, QRectF(area.topLeft() * ratio, area.size() * ratio));
    }
}

void CView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitSurface();
}

void CView::FitSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // Whole screen pixels, covering the window (the canvas computes its buffers alike).
    const QSize pixels(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    if (m_surface.size() != pixels || m_surface.devicePixelRatio() != ratio) {
        m_surface = QImage(pixels, QImage::Format_RGB32);
        m_surface.setDevicePixelRatio(ratio);
        m_surface.fill(Qt::white);
        m_surfaceStale = true;
    }
}

namespace {
UINT Flags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

} // namespace

CPoint CView::WindowToDocument(QPointF windowPoint) const
{
    const QPoint p = windowPoint.toPoint();
    return {p.x(), p.y()};
}

void CView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(Flags(event), WindowToDocument(event->position()));
    UpdateCursor();
}

void CView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(Flags(event), WindowToDocument(event->position()));
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(Flags(event), WindowToDocument(event->position()));
    UpdateCursor();
}

void CView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(Flags(event), WindowToDocument(event->position()));
    UpdateCursor();
}

void CView::mouseMoveEvent(QMouseEvent* event)
{
    // A capture lives while the button that took it is held; its release may have gone to
    // another window.
    if (GetCapture() == this && !(event->buttons() & Qt::LeftButton))
        CancelCapture();
    UpdateCursor();
    OnMouseMove(Flags(event), WindowToDocument(event->position()));
}

void CView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    OnMouseLeave();
}

void CView::timerEvent(QTimerEvent* event)
{
    if (!DispatchTimerEvent(event))
        QWidget::timerEvent(event);
}

void CView::UpdateCursor()
{
    if (!OnSetCursor())
        unsetCursor();
}

void CView::OnLButtonDown(UINT, CPoint) {}
void CView::OnLButtonUp(UINT, CPoint) {}
void CView::OnLButtonDblClk(UINT, CPoint) {}
void CView::OnRButtonUp(UINT, CPoint) {}
void CView::OnMouseMove(UINT, CPoint) {}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo->m_bDirect || pInfo->m_bPreview)
        return TRUE;
    QPrintDialog dialog(pInfo->m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

std::optional<CPrintPage> CView::PreparePrintPage(CPrintInfo*)
{
    return std::nullopt;
}

namespace {

// The frame whose window waits for a page drawn beside it; null outside a main window.
CFrameWnd* WaitingFrame(QWidget* view)
{
    return dynamic_cast<CFrameWnd*>(view->window());
}

// Draws the long part of the page on a worker thread while the window waits, then runs
// `then` on that thread unless the user gave the page up by then (Esc). `then` may stop as
// well (StopIfCancelled) when `thenStops`; otherwise it runs whole. False when given up.
bool PreparePageBeside(CFrameWnd& frame, const CPrintPage& page,
                       const std::function<void()>& then = {}, bool thenStops = false)
{
    WorkControl control;
    bool finished = false;
    QFuture<void> work = QtConcurrent::run([&] {
        const CurrentWork current(&control);
        try {
            if (page.prepare)
                page.prepare();
            StopIfCancelled();
            if (then) {
                const CurrentWork whole(thenStops ? &control : nullptr);
                then();
            }
            finished = true;
        } catch (const WorkCancelled&) {
        }
    });
    WaitForWork(frame, page.status, work, &control, OnCancel::Stop);
    return finished;
}

// Puts the PDF file written at `written` in the place of `target`, keeping what the target
// file is (see WriteFileReplacing).
bool ReplaceWith(const QString& target, const QString& written)
{
    std::string bytes;
    return ReadRegularFile(FileNameBytes(written), bytes).ok() &&
           WriteFileReplacing(FileNameBytes(target), bytes).ok();
}

} // namespace

bool CView::PrintTo(QPrinter& printer, bool preview)
{
    return PrintPage(printer, preview) == PrintOutcome::Printed;
}

CView::PrintOutcome CView::PrintPage(QPrinter& printer, bool preview)
{
    CPrintInfo info;
    info.m_bPreview = preview;
    info.m_printer = &printer;
    CDC dc;
    dc.m_bPrinting = true;
    // The preview shows the page far smaller than the printer's pixels.
    dc.m_bSmoothStretch = preview;
    CFrameWnd* frame = WaitingFrame(this);
    std::optional<CPrintPage> page;
    if (frame != nullptr)
        page = PreparePrintPage(&info);
    if (!page) {
        if (!dc.AttachDevice(&printer))
            return PrintOutcome::Failed;
        OnBeginPrinting(&dc, &info);
        OnDraw(&dc);
        OnEndPrinting(&dc, &info);
        return dc.DeleteDC() ? PrintOutcome::Printed : PrintOutcome::Failed;
    }

    // The printer is begun only once the page is drawn, and the page then goes out whole: a
    // print given up sends nothing. A PDF printer writes into a file of its own first, which
    // takes the chosen file's place once the page is whole: a print given up at any time
    // before writes nothing there.
    const QString target =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    QTemporaryDir staging;
    if (!target.isEmpty()) {
        if (!staging.isValid())
            return PrintOutcome::Failed;
        printer.setOutputFileName(staging.filePath(QStringLiteral("page.pdf")));
    }
    OnBeginPrinting(&dc, &info);
    bool printed = false;
    const bool whole = PreparePageBeside(
        *frame, *page,
        [&] {
            if (!dc.AttachDevice(&printer))
                return;
            try {
                page->draw(dc);
            } catch (const WorkCancelled&) {
                dc.DeleteDC();
                throw;
            }
            printed = dc.DeleteDC();
            if (printed && !target.isEmpty()) {
                StopIfCancelled();
                printed = ReplaceWith(target, printer.outputFileName());
            }
        },
        !target.isEmpty());
    if (!target.isEmpty())
        printer.setOutputFileName(target);
    OnEndPrinting(&dc, &info);
    if (!whole)
        return PrintOutcome::GivenUp;
    return printed ? PrintOutcome::Printed : PrintOutcome::Failed;
}

void CView::PrintDocument(bool direct)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    QPrinter& printer = app->Printer();
    CPrintInfo info;
    info.m_bDirect = direct;
    info.m_printer = &printer;
    if (!OnPreparePrinting(&info))
        return;
    printer.setFromTo(1, 1);
    // A print given up with Esc fails without a message.
    if (PrintPage(printer, false) == PrintOutcome::Failed)
        MessageBox(QCoreApplication::translate("CView", "The document could not be printed."),
                   QString(), MB_ICONEXCLAMATION);
}

void CView::OnFilePrint()
{
    PrintDocument(false);
}

void CView::OnFilePrintDirect()
{
    PrintDocument(true);
}

void CView::OnFilePrintPreview()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    QPrinter& printer = app->Printer();
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_printer = &printer;
    if (!OnPreparePrinting(&info))
        return;
    // The page is drawn beside the window before the preview opens; given up with Esc, no
    // preview opens. The preview then puts the drawn page on its paper whenever it asks.
    CFrameWnd* frame = WaitingFrame(this);
    std::optional<CPrintPage> page;
    if (frame != nullptr)
        page = PreparePrintPage(&info);
    if (page && !PreparePageBeside(*frame, *page))
        return;
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &page](QPrinter* paper) {
        if (!page) {
            PrintTo(*paper, true);
            return;
        }
        CPrintInfo shown;
        shown.m_bPreview = true;
        shown.m_printer = paper;
        CDC dc;
        dc.m_bPrinting = true;
        dc.m_bSmoothStretch = true;
        OnBeginPrinting(&dc, &shown);
        if (dc.AttachDevice(paper)) {
            page->draw(dc);
            dc.DeleteDC();
        }
        OnEndPrinting(&dc, &shown);
    });
    preview.exec();
}
