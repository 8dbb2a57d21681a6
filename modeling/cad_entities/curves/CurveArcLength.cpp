/*
 * Turns the curve into a kernel edge, has the kernel make an arc-length version of it, and
 * converts that edge back to a curve entity.
 */
#include "cad_entities/curves/CurveArcLength.h"

#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/EdgeMakers.h"
#include "kernel/Topology.h"

namespace {

constexpr std::uint8_t kArcLengthDisplayLevel = 2;

}  // namespace

short ArcLengthCurveEntity(EntData* curve, double tolerance, EntData** out) {
  // Cleared before anything can fail, so the caller never reads a stale pointer after a 0.
  if (!out) return 0;
  *out = nullptr;
  kern::BodyPtr edge;
  if (!curve || !MakeAcisCurveBody(curve, edge) || !edge) return 0;
  const kern::Ref first = kern::FirstEdge(*edge);
  kern::BodyPtr even;
  if (first.IsNull() || !kern::ArcLengthEdge(first, tolerance, even).ok() || !even) return 0;
  const kern::Xform identity;
  return EdgeToCurveEntity(kern::FirstEdge(*even), &identity, EdgeCurveMode::kKernelCurveKept,
                           kArcLengthDisplayLevel, out);
}
