#pragma once
// Curvature combs of a kernel surface along its edge and isoline curves:
// at each sample a tooth along the surface's curvature vector, scaled by
// the application's comb scale, and a polyline through the tooth tips.
#include <vector>

class ASurfClass;

// The most samples a comb takes along one curve.
constexpr int kCombMostSamples = 4000;

// The curve parameters i / (n - 1) of a comb of n = min(density, 4000)
// samples; none when fewer than two samples are asked for.
std::vector<double> CombParameters(double density);

// The combs of every edge and isoline curve of the surface, with the
// application context's sample count and scale; nothing without a
// context, a body or a drawing service.
void DrawSurfaceCombs(ASurfClass& surface);
