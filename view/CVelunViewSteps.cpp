// The view's step mode ("Langkah Dijkstra") and its link-weight choice: the mode flag and
// its place among the other modes here, the steps themselves in DijkstraStepper.
#include "view/CVelunView.h"

#include "framework/CCmdUI.h"
#include "framework/CommandIds.h"
#include "model/Router.h"
#include "view/DijkstraStepper.h"

// The source router is read from the selection before DropSelection clears it. With a link or
// nothing selected, Begin gets a null source.
void CVelunView::OnStepMode()
{
    if (m_stepMode) {
        EndStepMode(QString(), true);
        return;
    }
    Router* source = m_selected != nullptr && m_selected->GetKind() == "Router"
                         ? static_cast<Router*>(m_selected)
                         : nullptr;
    bool redraw = LeaveModesBut(Mode::Step);
    m_stepMode = true;
    // `|=` does not short-circuit, so the selection is dropped even when leaving another mode
    // already asked for a redraw.
    redraw |= DropSelection();
    m_stepper->Begin(source);
    FinishModeChange(redraw);
}

bool CVelunView::LeaveStepMode()
{
    // The result tells EndStepMode whether there was a mode to end, so that a second call leaves
    // status text and cursor alone.
    if (!m_stepMode)
        return false;
    m_stepMode = false;
    m_stepper->End();
    return true;
}

void CVelunView::EndStepMode(const QString& message, bool redraw)
{
    if (!LeaveStepMode())
        return;
    if (message.isEmpty())
        SetStatusText(AFX_IDS_IDLEMESSAGE);
    else
        SetStatusText(message);
    // Without a redraw only the cursor is brought up to date, and the picture stays as it was
    // until something else draws it.
    if (redraw)
        FinishModeChange(true);
    else
        UpdateCursor();
}

void CVelunView::OnUpdateStepMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_stepMode);
}

void CVelunView::OnLinkWeights()
{
    m_linkLabels = ToggleLinkLabels(m_linkLabels);
    Redraw();
}

void CVelunView::OnLinkWeightNumbers()
{
    m_linkLabels = ToggleLinkWeightNumbers(m_linkLabels);
    Redraw();
}

void CVelunView::OnUpdateLinkWeights(CCmdUI* pCmdUI)
{
    // Checked for every style but None, so this item and the numbers item are both checked while
    // weights show as numbers.
    pCmdUI->SetCheck(m_linkLabels != LinkLabelStyle::None);
}

void CVelunView::OnUpdateLinkWeightNumbers(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_linkLabels == LinkLabelStyle::Weight);
}
