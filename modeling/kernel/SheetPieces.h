#pragma once
// Dividing a sheet along cutters into one-face sheets, so that a tool can
// keep some of its pieces and drop the others.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The sheet's faces divided by the cutters, each resulting face a one-face
// sheet of its own in kernel order. Free edges and wires cut along their
// projection onto the sheet in the direction (the viewing direction, so
// that curves seen crossing the sheet cut it); solids and sheets cut along
// their faces' meetings with it. Cutters that miss leave the faces whole.
// The sheet and cutters are never changed; pieces keep the sheet's
// attributes. BadArgument for a zero or non-finite direction, EmptyBody for
// a sheet without faces.
Outcome SplitSheetFaces(const Body& sheet, const std::vector<const Body*>& cutters, const Pt& direction,
                        std::vector<BodyPtr>& out);

}  // namespace kern
