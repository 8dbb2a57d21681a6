#pragma once
// Scratch points of the polygon queries, so that they need no allocation;
// outlines handled through it are limited to its size.
#include "math/pt3d.h"

constexpr int kScratchPointCount = 4000;

Pt3D* MathScratchPoints();
