/*
 * Builds a temporary kernel body from each curve, lets the kernel fillet their first edges near
 * the picks, and turns the resulting edge back into a curve entity.
 */
#include "cad_entities/curves/CurveFillets.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "kernel/CurveFillet.h"
#include "kernel/Topology.h"

short CurveFillet(EntData* first, EntData* second, double radius, const Pt3D* firstPick, const Pt3D* secondPick,
                  EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  if (!first || !second || !firstPick || !secondPick) return 0;
  // These bodies own the edges that the refs below point into, so they must live until the arc has
  // been converted.
  kern::BodyPtr a, b, arc;
  if (!MakeAcisCurveBody(first, a) || !a || !MakeAcisCurveBody(second, b) || !b) return 0;
  const kern::Ref ea = kern::FirstEdge(*a), eb = kern::FirstEdge(*b);
  if (ea.IsNull() || eb.IsNull()) return 0;
  const kern::Pt pa{firstPick->x, firstPick->y, firstPick->z}, pb{secondPick->x, secondPick->y, secondPick->z};
  if (!kern::CurveFillet(ea, eb, radius, pa, pb, arc).ok() || !arc) return 0;
  return EdgeToCurveEntity(kern::FirstEdge(*arc), nullptr, EdgeCurveMode::kBSplineOrKernelCurve,
                           first->Header.DisplayLevel, out);
}
