/*
 * Turns a power-of-two speed and a pause into a number of animation steps per timer tick, and
 * handles the menu commands that change them. The commands go through SetExponent and SetPaused,
 * which change the state and then refresh the status bar. The exponent is saved in the settings,
 * the pause is not.
 */
#include "view/PacketSpeed.h"

#include "framework/CommandIds.h"
#include "resources/Resource.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CWinApp.h"
#include "view/CVelunView.h"

#include <QCoreApplication>
#include <QSettings>

#include <algorithm>
#include <array>

namespace {
const QString kSpeedSetting = QStringLiteral("Settings/PacketSpeed");
} // namespace

PacketSpeed::PacketSpeed(CVelunView& view) : m_view(view) {}

void PacketSpeed::Load()
{
    // A saved number out of range is clamped, and text that is no number reads as 0, which is x1.
    if (CWinApp* app = AfxGetApp())
        m_exponent =
            std::clamp(app->Settings().value(kSpeedSetting, 0).toInt(), kSlowest, kFastest);
    ShowSpeed();
}

int PacketSpeed::StepsForTick()
{
    // Returning before the count below keeps the ticks already waited through a pause.
    if (m_paused)
        return 0;
    if (m_exponent >= 0)
        return 1 << m_exponent;
    // At exponent -2 the limit is 1 << 2 = 4: three ticks give no step, the fourth gives one and
    // restarts the count.
    if (++m_waited < (1 << -m_exponent))
        return 0;
    m_waited = 0;
    return 1;
}

void PacketSpeed::SetExponent(int exponent)
{
    m_exponent = std::clamp(exponent, kSlowest, kFastest);
    // Ticks waited at the old speed must not count at the new one: 10 waited at x1/16 would
    // already exceed the 2 needed at x1/2.
    m_waited = 0;
    if (CWinApp* app = AfxGetApp())
        app->Settings().setValue(kSpeedSetting, m_exponent);
    ShowSpeed();
}

void PacketSpeed::SetPaused(bool paused)
{
    m_paused = paused;
    ShowSpeed();
}

QString PacketSpeed::SpeedText(int exponent)
{
    if (exponent >= 0)
        return QStringLiteral("\u00d7%1").arg(1 << exponent);
    return QStringLiteral("\u00d71/%1").arg(1 << -exponent);
}

void PacketSpeed::ShowSpeed()
{
    auto* frame = dynamic_cast<CFrameWnd*>(m_view.window());
    auto* bar = frame != nullptr
                    ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR))
                    : nullptr;
    const int pane = bar != nullptr ? bar->CommandToIndex(ID_INDICATOR_SPEED) : -1;
    if (pane < 0)
        return;
    // Stays empty at x1 without a pause, which hides the pane below.
    QString text;
    if (m_paused)
        text = QCoreApplication::translate("PacketSpeed", "Paket dijeda, %1")
                   .arg(SpeedText(m_exponent));
    else if (m_exponent != 0)
        text = QCoreApplication::translate("PacketSpeed", "Paket %1").arg(SpeedText(m_exponent));
    bar->SetPaneText(pane, text);
    bar->SetPaneVisible(pane, !text.isEmpty());
}

void PacketSpeed::OnPause()
{
    SetPaused(!m_paused);
}

void PacketSpeed::OnFaster()
{
    // A step past either end is clamped in SetExponent, so 4 + 1 stays 4.
    SetExponent(m_exponent + 1);
}

void PacketSpeed::OnSlower()
{
    SetExponent(m_exponent - 1);
}

void PacketSpeed::OnUpdatePause(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_view.m_animating);
    pCmdUI->SetCheck(m_paused);
}

void PacketSpeed::OnUpdateFaster(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_exponent < kFastest);
}

void PacketSpeed::OnUpdateSlower(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_exponent > kSlowest);
}

bool PacketSpeed::OnCmdMsg(UINT id, CCmdUI* pUpdate)
{
    using P = PacketSpeed;
    static constexpr std::array<CommandEntry<P>, 3> kCommands{{
        {ID_ANIMATION_PAUSE, ID_ANIMATION_PAUSE, &P::OnPause, &P::OnUpdatePause},
        {ID_ANIMATION_FASTER, ID_ANIMATION_FASTER, &P::OnFaster, &P::OnUpdateFaster},
        {ID_ANIMATION_SLOWER, ID_ANIMATION_SLOWER, &P::OnSlower, &P::OnUpdateSlower},
    }};
    return DispatchCommand<P>(this, kCommands, id, pUpdate);
}
