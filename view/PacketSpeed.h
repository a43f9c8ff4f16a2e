#pragma once

#include "framework/CCmdTarget.h"

#include <QString>

class CVelunView;

// The pace of the packet on a route: x1 is the packet's own timing (one step of the animation
// per timer tick of 30 ms), faster runs several steps on one tick, slower one step every few
// ticks, from x1/16 to x16 in powers of two; and a pause that holds the packet where it is.
// The speed is kept in the settings; the status bar shows it while it is not x1. Counts the
// animation steps taken, for anyone who wants to know how far the packet has come. Owned by
// the view, whose frame's status bar it writes to.
class PacketSpeed : public CCmdTarget {
public:
    static constexpr int kSlowest = -4;
    static constexpr int kFastest = 4;

    explicit PacketSpeed(CVelunView& view);

    // Takes up the speed kept in the settings.
    void Load();
    // The animation steps to take on this timer tick: 1 at x1, none while paused.
    int StepsForTick();
    // One step of the animation was taken.
    void Stepped() { ++m_steps; }
    long long StepsTaken() const { return m_steps; }

    // The speed as a power of two: -4 (x1/16) to 4 (x16).
    int Exponent() const { return m_exponent; }
    void SetExponent(int exponent);
    bool Paused() const { return m_paused; }
    void SetPaused(bool paused);
    // "×4", "×1/16".
    static QString SpeedText(int exponent);

    bool OnCmdMsg(UINT id, CCmdUI* pUpdate) override;

private:
    void OnPause();
    void OnFaster();
    void OnSlower();
    void OnUpdatePause(CCmdUI* pCmdUI);
    void OnUpdateFaster(CCmdUI* pCmdUI);
    void OnUpdateSlower(CCmdUI* pCmdUI);
    void ShowSpeed();

    CVelunView& m_view;
    int m_exponent = 0;
    bool m_paused = false;
    // Ticks since the last step, at speeds below x1.
    int m_waited = 0;
    long long m_steps = 0;
};
