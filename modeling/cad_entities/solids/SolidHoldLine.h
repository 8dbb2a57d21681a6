#pragma once
// The hold-line fillet (subtype 235, option 3 = 21): the rounding of the
// first record's edge ends on a curve drawn on one of the edge's faces (the
// feature's second parent) and touches the other face. The edge is sampled;
// at each sample the radius whose circle starts on the hold line and touches
// the other face is solved, and the edge is rounded with a radius through
// the samples.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"
#include "kernel/VariableFillet.h"
#include "math/pt3d.h"

class SolidClass;
class EntData;

inline constexpr std::uint32_t kHoldLineNoGuideText = 8839;
inline constexpr std::uint32_t kHoldLineSamplesText = 8840;
inline constexpr std::uint32_t kHoldLineQueryText = 8841;

// The points where a curve entity crosses the plane through the point with
// the normal. The curve library answers it; the program installs it at
// start-up. Without it hold-line fillets cannot be made.
using GuideCrossingsFn = bool (*)(EntData* curve, const Pt3D& planePoint, const Pt3D& planeNormal,
                                  std::vector<Pt3D>& out);
void SetGuideCrossingsHook(GuideCrossingsFn fn);

// Samples along the edge (fractions k / 20) and how close a solved radius
// must come.
inline constexpr int kHoldLineSamples = 21;
inline constexpr double kHoldLineRadiusError = 0.01;

// One sample: the radius at the fraction along the edge; false when the
// guide does not cross the plane there or no radius fits within the error.
// The hold face (-1 until found) is fixed by the first sample that finds one.
bool HoldLineSample(const kern::Ref& edge, EntData* guide, double fraction, int& holdFace, double& radius);

// The radius points of the samples at `samples` even fractions along the
// edge (at least two) that find a radius, added to the points; false on the
// user's interrupt.
bool HoldLinePoints(const kern::Ref& edge, EntData* guide, int samples, std::vector<kern::RadiusPoint>& points);

// Rounds the body (replaced on success). Fails without a guide or its
// query, with fewer than two usable samples, or when the rounding fails; the
// user's interrupt returns the interrupt.
kern::Outcome HoldLineFillet(SolidClass* feature, EntData* guide, kern::BodyPtr& body);
