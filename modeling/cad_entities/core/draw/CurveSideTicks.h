#pragma once
// Ticks that mark which side of a curve a side-choosing tool has taken:
// ten short lines along the curve, across it towards the side.
#include <cstdint>
#include <utility>
#include <vector>

#include "math/pt3d.h"

class EntData;

// Reverses the side the ticks mark; the side-choosing tools set and clear
// it.
extern std::int16_t gCurveSideFlip;

// The ten ticks of the given length at parameters 0, 1/9, ... 1: from the
// curve's point along side x tangent (the other way when flipped; circles,
// arcs and ellipses the other way round). Empty for an entity that is no
// curve.
std::vector<std::pair<Pt3D, Pt3D>> CurveSideTickLines(EntData* curve, const Pt3D& side, double length);

// Draws them, 0.04 of the current view's model window wide.
void DrawCurveSideTicks(EntData* curve, Pt3D side);
