#pragma once
// Kernel edges of curve entities.
#include "kernel/Body.h"

class EntData;

// The edge of the curve entity's body (its first edge when the body has
// several); null when the entity has no body.
kern::Ref GetCurveEdge(EntData* curve);
