// Kernel curves remade from other entities: the crossing of two swept
// curves (subtype 5) and the winding start of a helix (subtype 10).
#include <string>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "base/Log.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "kernel/Attributes.h"
#include "kernel/EdgePieces.h"
#include "kernel/Topology.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kSweptTolerance = 0.01;

ACurveSourceServices gServices;

std::string ACurveSourcesDescribe(const ACurveClass& curve) {
  return "kernel curve " + std::to_string(curve.Header.EntityId) + " (subtype " +
         std::to_string(curve.Header.SubType) + ")";
}

// The crossing the section services find, taken out of the curve they make.
kern::Body* SweptCrossingBySlice(EntData* first, const Pt3D& firstDirection, EntData* second,
                                 const Pt3D& secondDirection, double tolerance) {
  EntData* made = nullptr;
  if (SliceSweptCurves(first, second, firstDirection, secondDirection, tolerance, &made) != 1 || !made) {
    delete made;
    return nullptr;
  }
  kern::Body* body = ReleaseAcisEntity(made);
  delete made;
  return body;
}

}  // namespace

void SetACurveSourceServices(const ACurveSourceServices& services) { gServices = services; }

bool ACurveClass::RemakeFromSweptSources() {
  EntData* first = nullptr;
  EntData* second = nullptr;
  // Only a crossing kept linked is remade; without its sources, or not kept
  // linked, it is kept as it is.
  if (S4 != 1 || !LINK_GetPLink(Links, LINK_SWEPT_SOURCE, 1, &first) ||
      !LINK_GetPLink(Links, LINK_SWEPT_SOURCE, 2, &second))
    return kernelEntity != nullptr;
  kern::Body* crossing =
      gServices.sweptCrossing
          ? gServices.sweptCrossing(first, Pt3D{R1, R2, R3}, second, Pt3D{R4, R5, R6}, kSweptTolerance)
          : SweptCrossingBySlice(first, Pt3D{R1, R2, R3}, second, Pt3D{R4, R5, R6}, kSweptTolerance);
  if (!crossing) {
    if (!(DisplayMethod & 1)) Log::Warning(ACurveSourcesDescribe(*this) + ": the swept sources no longer meet");
    return false;
  }
  BindEdge(crossing);
  return true;
}

void ACurveClass::SettleWindingStart() {
  if (!Pts || NumDefPts < 2) return;
  const Pt3D axis = Pts[1] - Pts[0];
  const double length = axis.Length();
  if (!(length > 0) || !(R2 > 0)) return;
  const Pt3D d = (1.0 / length) * axis;
  const double radius = R2 / 2;
  if (NumDefPts == 2) {
    Pt3D across, other;
    if (!Pt3DAxesFromDirection(d, &across, &other)) return;
    const Pt3D points[3] = {Pts[0], Pts[1], Pts[0] + across.WithLength(radius)};
    AssignPoints(points, 3);
  }
  // Onto the plane across the axis at its start, at half the diameter.
  Pt3D start = Pts[2] - Pts[0];
  start = start - Pt3DDot(start, d) * d;
  if (!(start.Length() > 0)) return;
  Pts[2] = Pts[0] + start.WithLength(radius);
}
