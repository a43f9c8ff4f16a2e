#pragma once

#include "../support/AppHarness.h"

#include "framework/CommandIds.h"
#include "model/Network.h"
#include "resources/Resource.h"

#include <QImage>

// The running editor with helpers to draw the view and find pixels of the drawn routers.
class ViewHarness : public AppHarness {
public:
    void SetUp() override
    {
        AppHarness::SetUp();
        ASSERT_TRUE(Start());
        Frame()->resize(800, 600);
        Frame()->show();
        QCoreApplication::processEvents();
    }

    // What OnDraw puts on a screen or printer target.
    QImage Render(bool printing = false)
    {
        const int scale = printing ? 10 : 1;
        QImage image(View()->width() * scale, View()->height() * scale, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        CDC dc;
        dc.AttachImage(&image);
        dc.m_bPrinting = printing;
        View()->OnDraw(&dc);
        return image;
    }

    // A point of the outline ring of the selected-router mask, relative to the picture's
    // top-left corner.
    QPoint RingOffset() const
    {
        const QImage mask =
            app->m_bmpMaskSelected.GetImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (mask.pixel(x, y) == qRgb(0, 255, 0))
                    return {x, y};
        return {-1, -1};
    }

    // The colour drawn at the router's ring point: white for an ordinary router, green for a
    // selected or on-route one, red for a route endpoint.
    QRgb RingColour(const QImage& image, const Router* r, int scale = 1) const
    {
        const QPoint offset = RingOffset();
        const int x = r->m_x - app->m_routerHalfWidth + offset.x();
        const int y = r->m_y - app->m_routerHalfHeight + offset.y();
        return image.pixel(x * scale, y * scale) & 0xFFFFFF;
    }

    Router* Add(const char* name, int x, int y) { return Net().AddRouter(name, x, y); }
    void Join(Router* a, Router* b, int distance, int speed = 10)
    {
        Net().m_links.AddLink(a, b, speed, distance);
    }
};

inline constexpr QRgb kWhite = 0xFFFFFF;
inline constexpr QRgb kGreen = 0x00FF00;
inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kBlack = 0x000000;
