/*
 * Builds a QToolBar from style bits and fills it from a toolbar resource. CreateEx must come
 * first: it makes the Qt toolbar and attaches it to the frame, whose command actions LoadToolBar
 * then uses as buttons. Each action gets its picture cut from one bitmap strip, so a button and
 * any other user of that action share icon and state.
 */
#include "framework/CToolBar.h"

#include "framework/CFrameWnd.h"
#include "framework/DialogTemplate.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolBar>

BOOL CToolBar::CreateEx(CFrameWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    m_toolBar = new QToolBar(parent);
    // QMainWindow identifies toolbars by object name when it saves and restores their layout, so
    // the name is built from the bar's id.
    m_toolBar->setObjectName(QStringLiteral("toolbar%1").arg(id));
    m_toolBar->setMovable((style & CBRS_GRIPPER) != 0);
    m_toolBar->setFloatable((style & CBRS_SIZE_DYNAMIC) != 0);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Flat buttons are the toolbar default here; a raised look would need a style sheet.
    (void)controlStyle;
    // Top is the fallback; if several alignment bits are set, bottom wins over left and left over
    // right.
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (style & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomToolBarArea;
    else if (style & CBRS_ALIGN_LEFT)
        area = Qt::LeftToolBarArea;
    else if (style & CBRS_ALIGN_RIGHT)
        area = Qt::RightToolBarArea;
    parent->addToolBar(area, m_toolBar);
    m_toolBar->setVisible((style & WS_VISIBLE) != 0);
    Attach(parent, id);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const ToolbarResource* resource = ResourceTable::Instance().Toolbar(resourceId);
    if (resource == nullptr || m_toolBar == nullptr)
        return FALSE;
    // The loop below reads each pixel as a 32-bit QRgb and needs an alpha channel to clear, hence
    // the conversion.
    QImage strip = LoadBitmapResource(resource->bitmapId).convertToFormat(QImage::Format_ARGB32);
    // The strip's light grey is the button face: let the toolbar's own face show through.
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            // The mask ignores alpha: 0xFFC0C0C0 becomes 0xC0C0C0 and matches. Writing 0 makes the
            // pixel fully transparent, wherever in a picture that grey occurs.
            if ((line[x] & 0xFFFFFF) == 0xC0C0C0)
                line[x] = 0;
        }
    }
    m_toolBar->setIconSize(QSize(resource->buttonWidth, resource->buttonHeight));
    // Counts pictures, not entries, because separators have none in the strip. For buttons {A, 0,
    // B} of width 16, B is cut at x = 16, not 32.
    int image = 0;
    for (UINT id : resource->buttons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_frame->CommandAction(id);
        const QImage picture = strip.copy(image * resource->buttonWidth, 0, resource->buttonWidth,
                                          resource->buttonHeight);
        action->setIcon(QIcon(QPixmap::fromImage(picture)));
        m_toolBar->addAction(action);
        ++image;
    }
    return TRUE;
}

void CToolBar::EnableDocking(DWORD alignment)
{
    // Starts empty, so only the sides named in alignment are allowed; this replaces Qt's default
    // of all four.
    Qt::ToolBarAreas areas;
    if (alignment & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (alignment & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    if (alignment & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (alignment & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    m_toolBar->setAllowedAreas(areas);
}

QWidget* CToolBar::GetBarWidget() const
{
    return m_toolBar;
}
