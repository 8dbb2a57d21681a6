#pragma once
// The bodies into the STEP writer's model: each shape a part of its own, with
// its colours and those of its faces and edges, in one transfer and in time
// linear in the shapes.
#include <STEPControl_Writer.hxx>

#include <vector>

#include "kernel/Body.h"

namespace kern::detail {

// Each body's shape as a part of the writer's model (a compound is a shape,
// no assembly); how many bodies had a shape to write.
int TransferBodies(STEPControl_Writer& writer, const std::vector<const Body*>& bodies);

// The colours of the bodies transferred, as styled items of what the
// transfer made of their shapes, faces and edges: one presentation for each
// part, sharing the styles of each colour.
void WriteBodyColours(STEPControl_Writer& writer, const std::vector<const Body*>& bodies);

}  // namespace kern::detail
