/*
 * Passes the question about a line's source edge to one installed function, and answers 0 with
 * cleared outputs while none is installed.
 */
#include "drafting/AuxViewSourceCurve.h"

#include "math/pt3d.h"

namespace {
AuxViewSourceEdgeFn gQuery = nullptr;
}  // namespace

void SetAuxViewSourceEdgeQuery(AuxViewSourceEdgeFn fn) { gQuery = fn; }

int AuxViewSourceEdgeData(const EntData* line, Pt3D* centre, double* radius, Pt3D* normal, double* sweep) {
  if (centre) *centre = Pt3D();
  if (normal) *normal = Pt3D();
  if (radius) *radius = 0;
  if (sweep) *sweep = 0;
  return gQuery ? gQuery(line, centre, radius, normal, sweep) : 0;
}
