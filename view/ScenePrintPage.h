#pragma once

#include "framework/CView.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>

struct CanvasScene;
class DrawingResources;
class RouterSprites;

// The canvas as vectors on a printed page, ten printer pixels to a window pixel: the window of
// `window` pixels as `toPrinter` (the window's mapping, ten times as large) shows the scene.
void PaintScalablePage(CDC& dc, const CanvasScene& scene, RouterSprites& sprites,
                       const QTransform& toPrinter, QSize window);

// The printed page of a scene taken now, to be drawn away from the window's thread
// (CView::PreparePrintPage). One to one (at 100 %) it is the window's picture drawn pixel for
// pixel from `origin` with `resources`, which the printer receives ten times as large;
// otherwise vectors through `toPrinter`, with router pictures of its own.
//
// For a print preview (`previewDpi` above 0: the resolution of the printer previewed) the
// vectors are drawn beforehand, away from the window's thread, into a picture of two pixels
// a window pixel, which the preview then shows: it asks for its page on
// the window's thread, whenever it likes. Printed from the preview, the page is vectors again.
CPrintPage MakeScenePrintPage(std::shared_ptr<const CanvasScene> scene,
                              DrawingResources& resources, bool oneToOne, QPoint origin,
                              const QTransform& toPrinter, QSize window, QString status,
                              int previewDpi = 0);

