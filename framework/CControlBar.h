#pragma once

#include "framework/Afx.h"

class CFrameWnd;
class QWidget;

// Styles of control bars, combined with |.
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0080;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

// A bar along an edge of the frame (toolbar, status bar, panel). The Qt widget belongs to
// the frame once created; the bar object belongs to the frame class that declares it.
class CControlBar {
public:
    virtual ~CControlBar() = default;

    virtual QWidget* GetBarWidget() const = 0;
    UINT GetDlgCtrlID() const { return m_id; }

    void ShowWindow(int command);
    BOOL IsWindowVisible() const;

protected:
    void Attach(CFrameWnd* frame, UINT id);
    CFrameWnd* m_frame = nullptr;
    UINT m_id = 0;
};
