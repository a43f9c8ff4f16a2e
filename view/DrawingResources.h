#pragma once

#include "framework/gdi/CBitmap.h"
#include "framework/gdi/CPen.h"
#include "model/RouterBox.h"

#include <QCursor>

#include <memory>

// The drawing resources the canvas shares with the network's hit tests: the router pictures
// and masks, the router box read from the router picture, the three mode cursors and the
// three pens. A plain value of the drawing layer: the application owns the one instance of
// the running editor and hands it to the canvas; velun-cli loads one of its own, without the
// cursors. Loaded once and unchanged afterwards; whatever reads it (a view, a network asking
// for the router box) must not outlive it.
class DrawingResources : public RouterBoxSource {
public:
    DrawingResources() = default;
    DrawingResources(const DrawingResources&) = delete;
    DrawingResources& operator=(const DrawingResources&) = delete;
    ~DrawingResources() override;

    // Everything: the pictures and pens, then the cursors (those need a window system).
    void Load();
    // The pictures, the router size read from the router picture, and the pens.
    void LoadPictures();
    void LoadCursors();

    int RouterHalfWidth() const override { return m_routerHalfWidth; }
    int RouterHalfHeight() const override { return m_routerHalfHeight; }

    CBitmap m_bmpRouterPrint;
    CBitmap m_bmpRouter;
    CBitmap m_bmpMaskNormal;
    CBitmap m_bmpMaskSelected;
    CBitmap m_bmpMaskEndpoint;
    int m_routerHalfWidth = 0;
    int m_routerHalfHeight = 0;
    int m_routerWidth = 0;
    int m_routerHeight = 0;
    // Null until the cursors are loaded.
    const QCursor* m_curAddRouter = nullptr;
    const QCursor* m_curPickFirst = nullptr;
    const QCursor* m_curPickSecond = nullptr;
    CPen m_penRubberBand;
    CPen m_penLink;
    CPen m_penHighlight;

private:
    std::unique_ptr<QCursor> m_cursors[3];
};
