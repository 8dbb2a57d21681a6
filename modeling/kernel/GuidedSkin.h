#pragma once
// Skins through a series of sections that follow guide curves running
// across them.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The skin through the sections (each one chain of curves, the first and
// last at its ends) bent to pass along every guide: the net of the sections
// and the guides (NetSurface), so every guide must cross every section once
// within the tolerance. Along a single guide the sections are carried
// with it and turn as it turns, in frames that do not twist about it: the
// net takes curves beside the guide through other points of the sections
// (their ends, or their quarters round). Closed
// guides close the skin back into its first section. With solid set the
// sections must be closed and, unless the guides close the skin too, the
// end sections flat: they are capped and the skin closed into a solid
// turned outward; else the skin is a sheet.
Outcome GuidedSkinWires(const std::vector<const Body*>& sections, const std::vector<const Body*>& guides,
                        bool solid, double tolerance, BodyPtr& out);

}  // namespace kern
