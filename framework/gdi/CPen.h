#pragma once

#include "framework/gdi/CGdiObject.h"
#include "framework/gdi/GdiTypes.h"

// A pen: style (PS_SOLID or PS_DOT), width in pixels and colour. It owns only that
// description; a CDC copies it when the pen is selected, so a pen may be destroyed while a
// context still has it selected (the context keeps drawing with the copy).
class CPen : public CGdiObject {
public:
    CPen() = default;
    // Creates the pen at once; see CreatePen.
    CPen(int style, int width, COLORREF color);

    // Describes the pen. A width of 0 or 1 gives a one-pixel line; the dotted style applies
    // only to such pens (wider ones are solid). False, leaving the pen as it was, for an
    // unknown style or a negative width.
    bool CreatePen(int style, int width, COLORREF color);

    bool DeleteObject() override;
    bool IsCreated() const override { return m_created; }

    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

private:
    bool m_created = false;
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(0, 0, 0);
};
