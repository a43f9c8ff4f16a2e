#pragma once

#include <QString>

class Link;

// What the canvas writes beside each link ("Bobot Link" in the View menu): nothing (the
// default), the link's label ("120 km, 64 kbps") or its weight, distance over speed, as a
// number. The view keeps the choice in the settings.
enum class LinkLabelStyle { None, Label, Weight };

// The text for `link` in that style; empty for None. The weight is written in the shortest
// decimal that reads back as the stored single-precision value, with a decimal comma.
QString LinkLabelText(const Link& link, LinkLabelStyle style);

// The choice kept in the settings.
LinkLabelStyle LoadLinkLabelStyle();
// The View menu's two entries, each kept in the settings at once: "Bobot Link" shows or hides
// the texts, in the form last chosen; "Bobot sebagai Angka" switches between label and
// number, and shows the texts if they were hidden.
LinkLabelStyle ToggleLinkLabels(LinkLabelStyle current);
LinkLabelStyle ToggleLinkWeightNumbers(LinkLabelStyle current);
