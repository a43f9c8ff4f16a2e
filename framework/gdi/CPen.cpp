/*
 * Checks and stores a pen's description: a refused CreatePen changes nothing, so a pen built from
 * bad arguments stays uncreated, and DeleteObject restores the defaults.
 */
#include "framework/gdi/CPen.h"

CPen::CPen(int style, int width, COLORREF color)
{
    CreatePen(style, width, color);
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    if ((style != PS_SOLID && style != PS_DOT) || width < 0) {
        return false;
    }
    m_created = true;
    m_style = style;
    m_width = width;
    m_color = color & 0x00FFFFFF;
    return true;
}

bool CPen::DeleteObject()
{
    const bool had = m_created;
    m_created = false;
    m_style = PS_SOLID;
    m_width = 1;
    m_color = RGB(0, 0, 0);
    return had;
}
