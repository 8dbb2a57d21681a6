#include "cad_entities/curves/RevolutionSweepSections.h"

#include <new>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SectionSampling.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"

namespace {

// Curves other than points.
CurveClass* Curve(EntData* entity) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  return curve && entity->Header.Kind != EntKind::kPoint ? curve : nullptr;
}

}  // namespace

EntData* RevolutionSection(double v, SectionContext* context) {
  CurveClass* profile = Curve(context->inputs[0]);
  CurveClass* axis = Curve(context->inputs[1]);
  Pt3D p, q, t;
  double param = 0;
  if (!profile || !axis || !profile->Evaluate(2, v, &p, nullptr) || !axis->ClosestPoint(1, p, &q, &t, &param))
    return nullptr;
  t = t.Normalized();
  if (Pt3DDistance(p, q) <= context->tolerance) return nullptr;
  double angle = context->value1;
  if (angle < 0) {
    t = -1.0 * t;
    angle = -angle;
  }
  Pt3D x, y;
  Pt3DAxesFromDirection(t, &x, &y);
  auto* arc = new (std::nothrow) CircleClass;
  if (!arc) return nullptr;
  arc->Header.SetSubType(CircleSubType::kCentreStartSweep);
  const Pt3D points[2] = {q, p};
  arc->AssignPoints(points, 2);
  arc->SetNormal(&t);
  arc->SetXAxis(&x);
  arc->SetAngle(angle);
  if (!arc->Regenerate()) {
    delete arc;
    return nullptr;
  }
  return arc;
}

EntData* SweepSection(double v, SectionContext* context) {
  CurveClass* profile = Curve(context->inputs[0]);
  CurveClass* path = Curve(context->inputs[1]);
  Pt3D p, t, s0, planePoint, n{0, 0, 1};
  if (!profile || !path || !path->Evaluate(2, v, &p, &t) || !profile->Evaluate(2, 0, &s0, nullptr)) return nullptr;
  profile->GetPlane(&planePoint, &n);
  const Xform3D place = Xform3D::Multiply(
      Xform3D::Multiply(Xform3D().Translate(-s0.x, -s0.y, -s0.z), Xform3D::FromAxes(n.Normalized(), t.Normalized())),
      Xform3D().Translate(p.x, p.y, p.z));
  return profile->Copy(place);
}

bool BuildRevolutionSections(ASurfClass* surface, SectionSet* set) {
  SectionContext context;
  if (!FetchSectionInputs(surface, LINK_SOR_SURF, 2, &context)) return false;
  context.value1 = surface->RealParams[0];
  context.tolerance = kDefaultSectionTolerance;
  set->fixedMode = 0;
  SampleWith(set, &context, RevolutionSection);
  return true;
}

bool BuildSweepSections(ASurfClass* surface, SectionSet* set) {
  SectionContext context;
  if (!FetchSectionInputs(surface, LINK_SWEEP_SURF, 2, &context)) return false;
  context.tolerance = kDefaultSectionTolerance;
  set->fixedMode = 0;
  SampleWith(set, &context, SweepSection);
  return true;
}
