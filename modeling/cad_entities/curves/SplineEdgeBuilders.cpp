// Kernel edges of splines and of B-splines by their construction form.
#include <array>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/SplineClass.h"
#include "kernel/EdgePieces.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"

namespace {

using Span = std::array<Pt3D, 4>;

kern::Pt SplineEdgeBuildersToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

// A span whose four points coincide makes no curve.
bool Degenerate(const Span& span) {
  for (int i = 1; i < 4; ++i)
    if (Pt3DDistance(span[0], span[static_cast<std::size_t>(i)]) > 1e-9) return false;
  return true;
}

// The cubic Bezier spans joined in order into one B-spline edge, each span
// one knot interval; failed spans are left out. Nothing is reported.
short BezierChainEdge(const std::vector<Span>& spans, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  kern::NurbsCurve form;
  form.degree = 3;
  for (const Span& span : spans) {
    if (Degenerate(span)) continue;
    const double k = form.poles.empty() ? 0.0 : form.knots.back();
    if (form.poles.empty()) {
      form.poles.push_back(SplineEdgeBuildersToKern(span[0]));
      form.knots.assign(4, 0.0);
    } else {
      form.knots.resize(form.knots.size() - 1);
    }
    for (int i = 1; i < 4; ++i) form.poles.push_back(SplineEdgeBuildersToKern(span[static_cast<std::size_t>(i)]));
    form.knots.insert(form.knots.end(), 3, k + 1);
    form.knots.push_back(k + 1);
  }
  if (form.poles.empty()) return 0;
  kern::BodyPtr made;
  const kern::Outcome outcome = kern::EdgeFromNurbs(form, made);
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire, false);
}

}  // namespace

short MakeAcisSplineEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* spline = dynamic_cast<SplineClass*>(entity);
  if (!spline || !spline->HasPoints()) return 0;
  const int n = spline->ThroughCount();
  if (static_cast<int>(spline->slopes.size()) < n) return 0;
  const Pt3D* p = spline->Pts;
  std::vector<Span> spans;
  for (int i = 0; i + 1 < n; ++i) {
    const double m = spline->slopes[static_cast<std::size_t>(i + 1)].inLength;
    spans.push_back({p[i], p[n + i], SplineClass::SlopeVector(p[i + 1], p[n + i + 1], m), p[i + 1]});
  }
  return BezierChainEdge(spans, makeWire, edge, wire);
}

short MakeAcisBezierEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  // The last two defining points are the chain's slope handles.
  const int n = entity ? entity->NumDefPts - 2 : 0;
  if (!entity || !entity->Header.IsSubType(BSplSubType::kBezierChain) || !entity->HasPoints() || n <= 3) return 0;
  const Pt3D* p = entity->Pts;
  std::vector<Span> spans;
  for (int i = 0; i + 3 < n; i += 3) spans.push_back({p[i], p[i + 1], p[i + 2], p[i + 3]});
  return BezierChainEdge(spans, makeWire, edge, wire);
}

short MakeAcisControlPointEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* spline = dynamic_cast<BSplClass*>(entity);
  if (!spline || !spline->HasPoints()) return 0;
  // The stored degree, knots and weights (S4 10), else a clamped uniform
  // cubic (lower with fewer than four points); stored data that does not
  // fit the points falls back to the uniform form.
  NurbData form;
  if (!spline->Header.IsSubType(BSplSubType::kControlPoints) || !spline->BuildNurbData(&form)) return 0;
  kern::BodyPtr made;
  if (!MakeNurbDataEdge(form, made) || !made) return 0;
  return FinishCurveEdge({}, std::move(made), makeWire, edge, wire);
}

short MakeAcisCubicEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* spline = dynamic_cast<BSplClass*>(entity);
  if (!spline || !spline->HasPoints()) return 0;
  const int n = spline->NumDefPts;
  if (n - 2 < 2) return 0;
  const Pt3D* p = spline->Pts;
  std::vector<kern::Pt> through;
  for (int i = 0; i < n - 2; ++i) through.push_back(SplineEdgeBuildersToKern(p[i]));
  const auto flag = [&](std::size_t i) { return i < spline->slopeStatus.size() && spline->slopeStatus[i] != 0; };
  const Pt3D startDir = p[n - 2] - p[0], endDir = p[n - 1] - p[n - 3];
  if ((flag(0) && startDir.Length() < 1e-14) || (flag(1) && endDir.Length() < 1e-14)) return 0;
  for (int i = 1; i < n - 2; ++i)
    if (Pt3DDistance(p[i - 1], p[i]) <= 1e-9) return 0;
  const kern::Pt start = SplineEdgeBuildersToKern(startDir), end = SplineEdgeBuildersToKern(endDir);
  kern::BodyPtr made;
  const kern::Outcome outcome =
      kern::InterpolatedEdge(through, flag(0) ? &start : nullptr, flag(1) ? &end : nullptr, made);
  return FinishCurveEdge(outcome, std::move(made), makeWire, edge, wire);
}

short MakeAcisOwnSplineEdge(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  auto* spline = dynamic_cast<BSplClass*>(entity);
  // The edge the curve keeps stays the curve's: it is made only when the
  // curve has none, and a copy of it is handed out.
  if (!spline || !spline->MakeKernelEdge()) return 0;
  const std::vector<kern::Ref> edges = kern::Edges(*spline->kernelEntity);
  kern::BodyPtr copy;
  if (edges.empty() || !kern::EdgeCopy(edges.front(), copy).ok() || !copy) return 0;
  return FinishCurveEdge({}, std::move(copy), makeWire, edge, wire);
}
