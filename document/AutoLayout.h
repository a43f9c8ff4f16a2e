#pragma once

#include "LayoutProblem.h"

// Graphviz's layout engines behind a LayoutFunction: neato for networks up to a few hundred
// routers and for any network where some routers keep their place, sfdp for larger ones.
// The engines start from a fixed seed, so the same input gives the same places; afterwards
// routers are moved apart by the least amount until no two boxes overlap (fixed routers
// stay). Without fixed routers the top left centre lands on `origin`. Graphviz keeps global
// state, so calls are serialised; any thread may call.
std::vector<LayoutPoint> AutoLayout(const LayoutInput& input, LayoutPoint origin = {60, 60});
