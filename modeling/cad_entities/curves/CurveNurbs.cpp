/*
 * Converts between NURBS records, kernel spline edges and value lists. Reading takes the curve's
 * kernel edge, asks the kernel for its B-spline form and copies that out; building runs the
 * record's own check, translates the record with ToKernel and lets the kernel make the edge.
 * TransformSplineEdge goes both ways: it reads the form, moves the poles, builds a second edge and
 * only then swaps it in.
 */
#include "cad_entities/curves/CurveNurbs.h"

#include <memory>

#include "acis/AcisBinding.h"
#include "acis/CurveEdges.h"
#include "acis/KernelWorkFlags.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleNurbs.h"
#include "kernel/CurveEval.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Picks.h"
#include "math/Xform3D.h"

namespace {

// Counts are stored as 16-bit values.
constexpr std::size_t kMostRecordItems = 32767;
// The kernel's code for an edge whose curve is a spline.
constexpr int kKernelSplineCurve = 11;

// Copies without checking anything, so the callers run record.Problem() first. The weights go
// across whatever the rational flag says.
kern::NurbsCurve ToKernel(const NurbData& record) {
  kern::NurbsCurve curve;
  curve.degree = record.degree;
  curve.rational = record.rational != 0;
  for (const Pt3D& p : record.controlPoints) curve.poles.push_back(kern::Pt{p.x, p.y, p.z});
  curve.weights = record.weights;
  curve.knots = record.knots;
  return curve;
}

// The edge's B-spline with the edge's working range; false without an
// edge, without a B-spline or with counts that do not fit a record.
bool SplineOfEdge(const kern::Ref& edge, kern::NurbsCurve& form, double& start, double& end) {
  // The range is read before the form, so start and end may already be written when the answer is
  // false. A form with 32767 poles passes, one with 32768 does not.
  if (edge.kind != kern::RefKind::Edge || !kern::EdgeWorkingRange(edge, start, end).ok() ||
      !kern::NurbsOfEdge(edge, form).ok() || form.knots.empty())
    return false;
  return form.poles.size() <= kMostRecordItems && form.knots.size() <= kMostRecordItems;
}

}  // namespace

// The kernel is asked only when the record's own check finds nothing, so the record's text wins
// when both would object.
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
  // *why is written only on failure; after a success it still holds what the caller had in it.
  if (!made.ok() && why) *why = made.text;
  return made.ok() ? 1 : 0;
}

short CurveEntityToNurbData(EntData* curve, NurbData* out, short trimmed) {
  if (!out) return 0;
  out->Clear();
  // Stays in scope to the end of the function because GetCurveEdge below may have to build the
  // edge.
  const QuietKernelWork quiet(true);
  // A circle's own rational form: its kernel edge is the exact circle, whose
  // spline form the kernel gives as a periodic one.
  if (const auto* circle = dynamic_cast<const CircleClass*>(curve)) return CircleToNurbData(*circle, out);
  const kern::Ref edge = GetCurveEdge(curve);
  kern::NurbsCurve form;
  double start = 0, end = 0;
  if (!SplineOfEdge(edge, form, start, end)) return 0;
  out->degree = static_cast<std::int16_t>(form.degree);
  out->rational = form.rational ? 1 : 0;
  for (const kern::Pt& p : form.poles) out->controlPoints.push_back(Pt3D{p.x, p.y, p.z});
  out->weights = form.weights;
  out->knots = form.knots;
  // Only the value 1 selects the knot ends; 2, for example, gives the working range just as 0
  // does.
  out->paramStart = trimmed == 1 ? form.knots.front() : start;
  out->paramEnd = trimmed == 1 ? form.knots.back() : end;
  return 1;
}

short CurveEntityToSplineLists(EntData* curve, short* degree, short* rational, zolList** controlPoints,
                               zolList** weights, zolList** knots) {
  if (!degree || !rational || !controlPoints || !weights || !knots) return 0;
  *degree = *rational = 0;
  *controlPoints = *knots = nullptr;
  kern::NurbsCurve form;
  double start = 0, end = 0;
  if (!SplineOfEdge(GetCurveEdge(curve), form, start, end)) return 0;
  const int count = static_cast<int>(form.poles.size());
  // The lists stay owned here until every Add has succeeded, so a failure halfway frees them and
  // the caller's outs remain null.
  auto poles = std::make_unique<zolList>(static_cast<int>(sizeof(Pt3D)), count);
  auto knotList = std::make_unique<zolList>(static_cast<int>(sizeof(double)), static_cast<int>(form.knots.size()));
  auto weightList = form.rational ? std::make_unique<zolList>(static_cast<int>(sizeof(double)), count) : nullptr;
  for (double k : form.knots)
    if (!knotList->Add(&k)) return 0;
  for (int i = 0; i < count; ++i) {
    const Pt3D q{form.poles[i].x, form.poles[i].y, form.poles[i].z};
    if (!poles->Add(&q) || (weightList && !weightList->Add(&form.weights[i]))) return 0;
  }
  *degree = static_cast<short>(form.degree);
  *rational = form.rational ? 1 : 0;
  *controlPoints = poles.release();
  *knots = knotList.release();
  if (weightList) *weights = weightList.release();
  return 1;
}

short GetCurveEntityDegree(EntData* curve, short* degree) {
  if (degree) *degree = 0;
  const kern::Ref edge = GetCurveEdge(curve);
  kern::NurbsCurve form;
  // The kernel can give a spline form for a circle too, so the kind of the edge's curve is tested
  // before the form is asked for.
  if (kern::EdgeCurveKind(edge) != kKernelSplineCurve || !kern::NurbsOfEdge(edge, form).ok()) return 0;
  if (degree) *degree = static_cast<short>(form.degree);
  return 1;
}

short TransformSplineEdge(EntData* curve, const Xform3D* xform) {
  // Only entities that hold a bound body can take the new edge.
  const kern::Ref edge = xform && curve && curve->KernelBodySlot() ? GetCurveEdge(curve) : kern::Ref{};
  kern::NurbsCurve form;
  if (edge.kind != kern::RefKind::Edge || !kern::NurbsOfEdge(edge, form).ok()) return 0;
  // An affine map of a NURBS curve is the same map of its poles, so weights, knots and degree stay
  // as they are. A shift by (1, 0, 0) takes the pole (2, 3, 0) to (3, 3, 0).
  for (kern::Pt& pole : form.poles) {
    Pt3D moved;
    Xform3D::TransformPoint(&moved, Pt3D{pole.x, pole.y, pole.z}, *xform);
    pole = kern::Pt{moved.x, moved.y, moved.z};
  }
  kern::BodyPtr made;
  // The new edge must exist before the old one is given up. release() then hands the body over as
  // a raw pointer, so it is no longer freed here.
  if (!kern::EdgeFromNurbs(form, made).ok() || !made) return 0;
  return ReplaceAcisEntity(curve, made.release(), 0);
}
