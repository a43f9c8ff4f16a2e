/*
 * Turns a dialog template into a dock widget without title bar, fixed to one edge of the frame.
 * Create comes first: until it succeeds, GetBarWidget returns null and GetDlgItem finds nothing.
 */
#include "framework/CDialogBar.h"

#include "framework/CFrameWnd.h"
#include "framework/DialogTemplate.h"

#include <QDockWidget>
#include <QHBoxLayout>

BOOL CDialogBar::Create(CFrameWnd* parent, UINT templateId, DWORD style, UINT id)
{
    const DialogTemplate* dialog = DialogTemplates::Instance().Find(templateId);
    // Checked before any widget exists, so an unknown template leaves the bar and the frame
    // unchanged.
    if (dialog == nullptr)
        return FALSE;
    m_dock = new QDockWidget(parent);
    // The id makes the name distinct, as in "panel5" for 5; QMainWindow tells docks apart by
    // object name when it saves its layout.
    m_dock->setObjectName(QStringLiteral("panel%1").arg(id));
    m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // No title bar: an empty widget whose layout gives it a real size of nothing.
    auto* noTitle = new QWidget(m_dock);
    auto* noTitleLayout = new QHBoxLayout(noTitle);
    noTitleLayout->setContentsMargins(0, 0, 0, 0);
    m_dock->setTitleBarWidget(noTitle);
    auto* content = new QWidget(m_dock);
    m_controls = BuildControls(*dialog, content);
    // As wide as the template, as tall as the frame allows.
    content->setFixedWidth(content->width());
    content->setMinimumHeight(0);
    content->setMaximumHeight(QWIDGETSIZE_MAX);
    m_dock->setWidget(content);

    // The right edge is the fallback when no other alignment bit is set. CBRS_TOP is 0x2800, whose
    // 0x2000 bit selects the top.
    Qt::DockWidgetArea area = Qt::RightDockWidgetArea;
    if (style & CBRS_ALIGN_LEFT)
        area = Qt::LeftDockWidgetArea;
    else if (style & CBRS_ALIGN_TOP)
        area = Qt::TopDockWidgetArea;
    else if (style & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomDockWidgetArea;
    m_dock->setAllowedAreas(area);
    parent->addDockWidget(area, m_dock);
    m_dock->setVisible((style & WS_VISIBLE) != 0);
    Attach(parent, id);
    return TRUE;
}

QWidget* CDialogBar::GetDlgItem(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QWidget* CDialogBar::GetBarWidget() const
{
    return m_dock;
}
