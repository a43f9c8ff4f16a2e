/*
 * Wraps a QStatusBar and fills it with one label per id. Create must run before SetIndicators,
 * which builds the labels. Ids and labels are kept in parallel vectors, so an index from
 * CommandToIndex addresses the matching pane in the other methods.
 */
#include "framework/CStatusBar.h"

#include "framework/CFrameWnd.h"

#include <QLabel>
#include <QStatusBar>

BOOL CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT id)
{
    m_statusBar = new QStatusBar(parent);
    m_statusBar->setSizeGripEnabled(true);
    parent->setStatusBar(m_statusBar);
    m_statusBar->setVisible((style & WS_VISIBLE) != 0);
    Attach(parent, id);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Deleting a label also takes it out of the status bar, so calling this again replaces the
    // panes instead of adding to them.
    for (QLabel* pane : m_panes)
        delete pane;
    m_panes.clear();
    m_ids.assign(ids, ids + count);
    for (int i = 0; i < count; ++i) {
        auto* pane = new QLabel(m_statusBar);
        pane->setTextFormat(Qt::PlainText);
        if (ids[i] == ID_SEPARATOR) {
            // An explicit minimum lets the pane shrink below its text, so a long message does not
            // force the window wider.
            pane->setMinimumWidth(1);
            m_statusBar->addWidget(pane, 1);
        } else {
            pane->setFrameShape(QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            // Permanent widgets sit at the right end and are not covered by the status bar's
            // temporary messages.
            m_statusBar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    // If an id occurs twice, the first pane wins.
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == id)
            return static_cast<int>(i);
    }
    return -1;
}

void CStatusBar::SetPaneText(int index, const QString& text)
{
    // The -1 of CommandToIndex is ignored here, so callers may pass its result on unchecked.
    if (index >= 0 && index < static_cast<int>(m_panes.size()))
        m_panes[static_cast<std::size_t>(index)]->setText(text);
}

QString CStatusBar::GetPaneText(int index) const
{
    if (index >= 0 && index < static_cast<int>(m_panes.size()))
        return m_panes[static_cast<std::size_t>(index)]->text();
    return QString();
}

void CStatusBar::SetPaneVisible(int index, bool visible)
{
    if (index >= 0 && index < static_cast<int>(m_panes.size()))
        m_panes[static_cast<std::size_t>(index)]->setVisible(visible);
}

bool CStatusBar::IsPaneVisible(int index) const
{
    // Asks for the pane's own state: isVisible would also be false while the bar or window is
    // hidden.
    return index >= 0 && index < static_cast<int>(m_panes.size()) &&
           !m_panes[static_cast<std::size_t>(index)]->isHidden();
}

QWidget* CStatusBar::GetBarWidget() const
{
    return m_statusBar;
}
