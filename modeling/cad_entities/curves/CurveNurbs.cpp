#include "cad_entities/curves/CurveNurbs.h"

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleNurbs.h"
#include "kernel/NurbsCurve.h"
#include "math/Xform3D.h"

namespace {

kern::NurbsCurve ToKernel(const NurbData& record) {
  kern::NurbsCurve curve;
  curve.degree = record.degree;
  curve.rational = record.rational != 0;
  for (const Pt3D& p : record.controlPoints) curve.poles.push_back(kern::Pt{p.x, p.y, p.z});
  curve.weights = record.weights;
  curve.knots = record.knots;
  return curve;
}

}  // namespace

std::string NurbDataProblem(const NurbData& record) {
  std::string problem = record.Problem();
  return problem.empty() ? kern::NurbsProblem(ToKernel(record)) : problem;
}

short MakeNurbDataEdge(const NurbData& record, kern::BodyPtr& out, std::string* why) {
  const std::string problem = record.Problem();
  if (!problem.empty()) {
    if (why) *why = problem;
    return 0;
  }
  // The kernel checks the form it is given before it builds anything.
  const kern::Outcome made = kern::EdgeFromNurbs(ToKernel(record), out);
  if (!made.ok() && why) *why = made.text;
  return made.ok() ? 1 : 0;
}

short CurveEntityToNurbData(EntData* curve, NurbData* out, short trimmed) {
  if (!out) return 0;
  out->Clear();
  // A circle's own rational form: its kernel edge is the exact circle, whose
  // spline form the kernel gives as a periodic one.
  if (const auto* circle = dynamic_cast<const CircleClass*>(curve)) return CircleToNurbData(*circle, out);
  const kern::Ref edge = GetCurveEdge(curve);
  kern::NurbsCurve form;
  if (edge.kind != kern::RefKind::Edge || !kern::NurbsOfEdge(edge, form).ok()) return 0;
  // Counts are stored as 16-bit values.
  if (form.poles.size() > 32767 || form.knots.size() > 32767) return 0;
  out->degree = static_cast<std::int16_t>(form.degree);
  out->rational = form.rational ? 1 : 0;
  for (const kern::Pt& p : form.poles) out->controlPoints.push_back(Pt3D{p.x, p.y, p.z});
  out->weights = form.weights;
  out->knots = form.knots;
  if (trimmed == 1 && !out->knots.empty()) {
    out->paramStart = out->knots.front();
    out->paramEnd = out->knots.back();
  } else {
    out->paramStart = 0;
    out->paramEnd = 1;
  }
  return 1;
}

short TransformSplineEdge(EntData* curve, const Xform3D* xform) {
  // Only entities that hold a bound body can take the new edge.
  const kern::Ref edge = xform && curve && curve->KernelBodySlot() ? GetCurveEdge(curve) : kern::Ref{};
  kern::NurbsCurve form;
  if (edge.kind != kern::RefKind::Edge || !kern::NurbsOfEdge(edge, form).ok()) return 0;
  for (kern::Pt& pole : form.poles) {
    Pt3D moved;
    Xform3D::TransformPoint(&moved, Pt3D{pole.x, pole.y, pole.z}, *xform);
    pole = kern::Pt{moved.x, moved.y, moved.z};
  }
  kern::BodyPtr made;
  if (!kern::EdgeFromNurbs(form, made).ok() || !made) return 0;
  return ReplaceAcisEntity(curve, made.release(), 0);
}
