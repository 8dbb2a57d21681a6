#include "cad_entities/curves/ConicSections.h"

#include <array>
#include <cstdint>
#include <memory>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SectionSampling.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceClosestPoint.h"
#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr int kEqualSteps = 50;
constexpr double kHoldLineTolerance = 0.001;

// The plane standing across the spine at a section parameter.
struct SpinePlane {
  Pt3D point;
  Pt3D normal;
};

bool SpineAt(EntData* spine, double v, SpinePlane* plane) {
  if (!CurveClass::Evaluate(spine, v, 2, &plane->point, &plane->normal)) return false;
  plane->normal = plane->normal.Normalized();
  return plane->normal.Length() > 0.5;
}

// Where the plane cuts the curve, the cut nearest the spine point.
bool Cut(EntData* curve, const SpinePlane& plane, Pt3D* out) {
  std::array<Pt3D, kCurveSectionRoom> hits;
  short count = kSpineCutRoom;
  if (!CurvePointQuery(curve, &plane.point, &plane.normal, hits.data(), &count) || count < 1) return false;
  Pt3DNearestInArray(plane.point, hits.data(), count, out);
  return true;
}

// The point of the curve at v.
bool ConicSectionsPointAt(EntData* curve, double v, Pt3D* point) {
  Pt3D tangent;
  return CurveClass::Evaluate(curve, v, 2, point, &tangent);
}

bool RhoAt(EntData* law, double v, double* rho) {
  Pt3D p;
  if (!ConicSectionsPointAt(law, v, &p)) return false;
  *rho = p.z / kRhoLawScale;
  return true;
}

// The line through p along d meets the line through q along e.
bool ConicSectionsLinesMeet(const Pt3D& p, const Pt3D& d, const Pt3D& q, const Pt3D& e, Pt3D* out) {
  const Pt3D ends[4] = {p, p + d, q, q + e};
  double params[2] = {0, 0};
  if (!Pt3DSegmentIntersect(ends, out, params, 0, 1)) return false;
  Pt3D foot;
  Pt3DFootOnLine(*out, q, q + e, &foot);
  return Pt3DDistance(*out, foot) <= kApexLinesMeet;
}

// The conic from a to b with its apex c, or the line from a to b when the
// three lie on one line.
EntData* ApexConic(const Pt3D& a, const Pt3D& b, const Pt3D& c, double rho) {
  if (Pt3DCollinear(a, b, c)) return LineClass::ConstructFromTwoPoints(a, b);
  // A rho on or beyond the bounds makes no arc; the conic's own limits hold.
  ClampRho(&rho, 1);
  const Pt3D points[3] = {a, b, c};
  return CreateConicFromApex(points, rho);
}

struct BlendInputs {
  int rail1, rail2, surface1, surface2, law, spine;
};

EntData* BlendSection(double v, SectionContext* context, const BlendInputs& at) {
  const auto& in = context->inputs;
  SpinePlane plane;
  double rho = 0;
  Pt3D a, b, n1, n2, c;
  if (!SpineAt(in[at.spine], v, &plane) || !RhoAt(in[at.law], v, &rho)) return nullptr;
  if (!Cut(in[at.rail1], plane, &a) || !Cut(in[at.rail2], plane, &b)) return nullptr;
  if (!SurfaceClosestPointNormal(in[at.surface1], a, &a, &n1) ||
      !SurfaceClosestPointNormal(in[at.surface2], b, &b, &n2))
    return nullptr;
  if (!ConicSectionsLinesMeet(a, Pt3DCross(n1, plane.normal), b, Pt3DCross(n2, plane.normal), &c)) return nullptr;
  if (!(Pt3DDistance(a, b) > context->tolerance)) return nullptr;
  return ApexConic(a, b, c, rho);
}

// On the face of the surface with the id: the point nearest p, and the
// face's point and normal at its parameters.
bool OnFace(EntData* surface, double faceNumber, const Pt3D& p, Pt3D* nearest, Pt3D* point, Pt3D* normal) {
  double u = 0, v = 0;
  int face = static_cast<int>(faceNumber);
  return ClosestPointOnEntityFaces(surface, p, nearest, &u, &v, &face) &&
         EvaluateEntityFace(surface, face, u, v, point, normal);
}

void SampleFamily(SectionSet* set, SectionContext* context, SectionGenerator generator, bool equalSteps) {
  set->fixedMode = equalSteps ? 1 : 0;
  set->fixedCount = equalSteps ? kEqualSteps : 0;
  SampleWith(set, context, generator);
}

// The inputs of the link kind and the surface's tolerance; then the family
// sampled.
bool Sample(ASurfClass* surface, SectionSet* set, std::uint8_t linkKind, int count, SectionGenerator generator,
            bool equalSteps) {
  SectionContext context;
  if (!FetchSectionInputs(surface, linkKind, count, &context)) return false;
  context.tolerance = SectionTolerance(surface);
  SampleFamily(set, &context, generator, equalSteps);
  return true;
}

}  // namespace

EntData* RhoConicSection(double v, SectionContext* context) {
  const auto& in = context->inputs;
  SpinePlane plane;
  double rho = 0;
  Pt3D a, b, c;
  if (!RhoAt(in[2], v, &rho) || !SpineAt(in[4], v, &plane)) return nullptr;
  if (!Cut(in[0], plane, &a) || !Cut(in[1], plane, &b) || !Cut(in[3], plane, &c)) return nullptr;
  if (!(Pt3DDistance(a, b) > context->tolerance)) return nullptr;
  return ApexConic(a, b, c, rho);
}

EntData* ShoulderConicSection(double v, SectionContext* context) {
  const auto& in = context->inputs;
  SpinePlane plane;
  Pt3D points[4];
  if (!SpineAt(in[4], v, &plane)) return nullptr;
  // Start, end, apex (the slope control) and shoulder, in the conic's order.
  if (!Cut(in[0], plane, &points[0]) || !Cut(in[1], plane, &points[1]) || !Cut(in[2], plane, &points[3]) ||
      !Cut(in[3], plane, &points[2]))
    return nullptr;
  if (!(Pt3DDistance(points[0], points[1]) > context->tolerance)) return nullptr;
  // A shoulder that makes no arc leaves the conic without an edge.
  std::unique_ptr<ConicClass> conic(CreateConicEntity(points));
  return conic && conic->kernelEntity ? conic.release() : nullptr;
}

EntData* FrameConicSection(double v, SectionContext* context) {
  const auto& in = context->inputs;
  SpinePlane plane;
  double rho = 0;
  Pt3D x, y, a, b, c;
  if (!RhoAt(in[2], v, &rho) || !SpineAt(in[3], v, &plane)) return nullptr;
  Pt3DAxesFromDirection(plane.normal, &x, &y);
  if (!Cut(in[0], plane, &a) || !Cut(in[1], plane, &b)) return nullptr;
  if (Pt3DDistance(a, b) < context->tolerance) return nullptr;
  if (!ConicSectionsLinesMeet(a, x, b, y, &c)) return nullptr;
  return ApexConic(a, b, c, rho);
}

EntData* RuledRailSection(double v, SectionContext* context) {
  const auto& in = context->inputs;
  SpinePlane plane;
  Pt3D a, b;
  if (!SpineAt(in[3], v, &plane) || !Cut(in[0], plane, &a) || !Cut(in[1], plane, &b)) return nullptr;
  if (Pt3DDistance(a, b) < context->tolerance) return nullptr;
  return LineClass::ConstructFromTwoPoints(a, b);
}

EntData* EdgeBlendSection(double v, SectionContext* context) {
  return BlendSection(v, context, {.rail1 = 4, .rail2 = 5, .surface1 = 0, .surface2 = 1, .law = 2, .spine = 3});
}

EntData* CurveBlendSection(double v, SectionContext* context) {
  return BlendSection(v, context, {.rail1 = 0, .rail2 = 1, .surface1 = 2, .surface2 = 3, .law = 4, .spine = 5});
}

EntData* HoldLineSection(double v, SectionContext* context) {
  const auto& in = context->inputs;
  Pt3D p, f1, s1, n1, f2, s2, n2, offset, across, c;
  if (!ConicSectionsPointAt(in[0], v, &p) || !OnFace(in[1], context->value2, p, &f1, &s1, &n1))
    return nullptr;
  Pt3DScaleTo(&offset, n1, context->value1);
  const Pt3D m = f1 + offset;
  if (!OnFace(in[2], context->value3, m, &f2, &s2, &n2)) return nullptr;
  Pt3DPlaneNormal(&across, s1, m, s2);
  if (!ConicSectionsLinesMeet(s1, Pt3DCross(across, m - s1), s2, Pt3DCross(across, m - s2), &c)) return nullptr;
  return ApexConic(s1, s2, c, kHoldLineRho);
}

bool BuildRhoConicSections(ASurfClass* surface, SectionSet* set) {
  return Sample(surface, set, LINK_POLY_SURF, 5, RhoConicSection, true);
}

bool BuildShoulderConicSections(ASurfClass* surface, SectionSet* set) {
  return Sample(surface, set, LINK_POLY_SURF, 5, ShoulderConicSection, false);
}

bool BuildFrameConicSections(ASurfClass* surface, SectionSet* set) {
  return Sample(surface, set, LINK_POLY_SURF, 4, FrameConicSection, true);
}

bool BuildRuledRailSections(ASurfClass* surface, SectionSet* set) {
  return Sample(surface, set, LINK_POLY_SURF, 4, RuledRailSection, true);
}

bool BuildCurveBlendSections(ASurfClass* surface, SectionSet* set) {
  return Sample(surface, set, LINK_POLY_SURF, 6, CurveBlendSection, true);
}

bool BuildEdgeBlendSections(ASurfClass* surface, SectionSet* set) {
  SectionContext context;
  if (!FetchSectionInputs(surface, LINK_POLY_SURF, 4, &context)) return false;
  context.inputs[4] = FindSurfaceEdgeCurve(context.inputs[0], static_cast<std::int32_t>(surface->RealParams[2]));
  context.inputs[5] = FindSurfaceEdgeCurve(context.inputs[1], static_cast<std::int32_t>(surface->RealParams[3]));
  if (!context.inputs[4] || !context.inputs[5]) return false;
  context.value1 = surface->RealParams[2];
  context.value2 = surface->RealParams[3];
  context.tolerance = SectionTolerance(surface);
  SampleFamily(set, &context, EdgeBlendSection, true);
  return true;
}

bool BuildHoldLineSections(ASurfClass* surface, SectionSet* set) {
  SectionContext context;
  if (!FetchSectionInputs(surface, LINK_SURFACE_HOLDLINE, 3, &context)) return false;
  context.value1 = surface->RealParams[0];
  context.value2 = surface->RealParams[2];
  context.value3 = surface->RealParams[3];
  context.tolerance = kHoldLineTolerance;
  SampleFamily(set, &context, HoldLineSection, false);
  return true;
}
