#pragma once

#include "view/CanvasScene.h"

#include <QColor>
#include <QString>

#include <functional>

class Link;
class RoutingStepper;

// The looks of the routing computation taken step by step, as marks of the scene. Each state
// differs in the ring's shape as well as its colour, so that it reads without colour too:
//   the source      a double ring (two thin lines), vermilion;
//   settled         a thick solid ring, blue;
//   frontier        a thin dashed ring, orange.
// Every reached router carries its tentative cost in a small label beside its box (right of
// it, else left, above or below, where no other router stands). A cost the last step lowered
// reads "↓cost" in vermilion on a light vermilion ground; one reached over fewer links at the
// same cost reads "*cost" likewise. The links the last step relaxed are drawn thick in
// vermilion, the link the last settled router came over thick in blue; once every reachable
// router is settled, the shortest-path tree's links are drawn thick in blue instead.
namespace StepLook {
inline const QColor kSource(213, 94, 0);
inline const QColor kSettled(0, 114, 178);
inline const QColor kFrontier(230, 159, 0);
inline const QColor kRelaxed(213, 94, 0);
inline const QColor kTree(0, 114, 178);
inline const QColor kCostGround(255, 255, 230);
inline const QColor kImprovedGround(255, 222, 200);
inline const QColor kImprovedText(170, 60, 0);
inline constexpr int kSettledWidth = 4;
inline constexpr int kFrontierWidth = 2;
inline constexpr int kSourceWidth = 2;
inline constexpr int kLinkWidth = 3;
} // namespace StepLook

// Adds the steps' looks to `scene` (whose network the steps run on); nothing when the steps
// are no longer valid. The cost labels keep their size on screen; they are placed for `zoom`
// (screen pixels per network unit) clear of other routers and of the labels already there.
void AddStepLooks(CanvasScene& scene, const RoutingStepper& steps, double zoom = 1.0);

// The text a reached router's label shows: its tentative cost as the trace writes it, marked
// when the last step lowered it ("↓") or reached it over fewer links at the same cost ("*").
QString StepCostText(const RoutingStepper& steps, const Router* router);

// Adds the text `text` gives for each link (none when empty) at the link's middle, in a size
// that stays the same on screen, moved along the link, or off it, where it would cover a
// router's box or a label already placed at `zoom` (screen pixels per network unit).
void AddLinkLabels(CanvasScene& scene, const std::function<QString(const Link&)>& text,
                   double zoom);

// The area a router's box covers in network units, and a label's area for a text, both as
// AddStepLooks and AddLinkLabels reckon them (the text's size estimated from its length).
QRect RouterBox(const CanvasScene& scene, const Router* router);
QSize EstimatedTextSize(const QString& text);
