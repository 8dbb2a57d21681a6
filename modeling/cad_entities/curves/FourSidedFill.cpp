#include "cad_entities/curves/FourSidedFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "acis/AcisReport.h"
#include "base/IString.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveChain.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/Xform3D.h"

namespace {

constexpr double kChainTolerance = 0.001;

EntData* FourSidedFillAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

// Copies of the boundary curves the inputs give: a curve input itself, a
// kernel surface input its edge curve of the id in the input's RealParams
// entry (nothing when no edge has it). False for a surface input past the
// entries RealParams holds.
bool GatherFillBoundary(ASurfClass* fill, zolList* inputs, std::vector<std::unique_ptr<EntData>>* out) {
  Xform3D identity;
  identity.SetIdentity();
  for (int i = 0; i < inputs->Count(); ++i) {
    EntData* input = FourSidedFillAt(inputs, i);
    if (!input) continue;
    EntData* curve = nullptr;
    if (CurveClass::IsCurve(input)) {
      curve = input;
    } else if (input->Header.Kind == EntKind::kKernelSurface) {
      if (i >= kFillNamedInputs) return false;
      const double id = fill->RealParams[static_cast<std::size_t>(i)];
      if (std::isfinite(id) && std::fabs(id) < 2e9) curve = FindSurfaceEdgeCurve(input, static_cast<std::int32_t>(id));
    }
    if (!curve) continue;
    if (EntData* copy = curve->Copy(identity)) out->emplace_back(copy);
  }
  return true;
}

// Curves per direction from RealParams[5], a value below 2 (or no number)
// stored back as 2; 0 when more are asked than a fill takes.
int CurvesPerDirection(ASurfClass* fill) {
  double& stored = fill->RealParams[5];
  if (!(stored >= 2)) stored = 2.0;
  if (stored >= kFillMostCurves + 1) return 0;
  return static_cast<int>(stored);
}

// The points and handles of a quintic through the points: each handle along
// the tangent of the interpolating parabola through the point and its
// neighbours (the chord at the ends), at half the shorter neighbouring
// segment.
std::vector<Pt3D> WithDerivedHandles(const std::vector<Pt3D>& points) {
  const std::size_t s = points.size();
  std::vector<Pt3D> all = points;
  for (std::size_t i = 0; i < s; ++i) {
    const double before = i > 0 ? Pt3DDistance(points[i - 1], points[i]) : 0;
    const double after = i + 1 < s ? Pt3DDistance(points[i], points[i + 1]) : 0;
    Pt3D tangent;
    if (i == 0) tangent = points[1] - points[0];
    else if (i + 1 == s) tangent = points[i] - points[i - 1];
    else if (before > 0 && after > 0)
      tangent = (after / (before + after) / before) * (points[i] - points[i - 1]) +
                (before / (before + after) / after) * (points[i + 1] - points[i]);
    else tangent = points[i + 1] - points[i - 1];
    const double shorter = i == 0 ? after : i + 1 == s ? before : std::min(before, after);
    Pt3D handle;
    Pt3DScaleTo(&handle, tangent, shorter / 2);
    all.push_back(points[i] + handle);
  }
  return all;
}

}  // namespace

void ThreadCrossCurves(zolList* u, zolList* v, const std::vector<double>& vFractions) {
  const int s = u->Count();
  if (s < 2) return;
  for (int i = 1; i + 1 < v->Count() && i < static_cast<int>(vFractions.size()); ++i) {
    auto* cross = dynamic_cast<BSplClass*>(FourSidedFillAt(v, i));
    if (!cross || cross->Header.SubType != BSplSubType::kThroughWithSlopes || cross->NumDefPts != 4) continue;
    const Pt3D start = cross->Pts[0], end = cross->Pts[1];
    const Pt3D startHandle = cross->Pts[2], endHandle = cross->Pts[3];
    std::vector<Pt3D> q{start};
    for (int j = 1; j + 1 < s; ++j) {
      Pt3D point, tangent;
      if (!PointAtLengthFraction(FourSidedFillAt(u, j), vFractions[static_cast<std::size_t>(i)], &point, &tangent)) break;
      q.push_back(point);
    }
    q.push_back(end);
    if (static_cast<int>(q.size()) != s) continue;
    std::vector<Pt3D> all = WithDerivedHandles(q);
    const std::size_t last = q.size() - 1;
    Pt3D along;
    Pt3DScaleTo(&along, startHandle - start, Pt3DDistance(q[0], q[1]) / 2);
    all[last + 1] = start + along;
    Pt3DScaleTo(&along, endHandle - end, Pt3DDistance(q[last], q[last - 1]) / 2);
    all.back() = end + along;
    cross->AssignPoints(all.data(), static_cast<int>(all.size()));
    cross->InitSlopeStatus();
    cross->Regenerate();
  }
}

short MakeFillNet(ASurfClass* fill, zolList* inputs, FillNet* out, std::uint32_t* why) {
  *why = 0;
  const int n = CurvesPerDirection(fill);
  if (n == 0) {
    *why = kFillTooManyCurvesText;
    return 0;
  }
  std::vector<std::unique_ptr<EntData>>& curves = out->curves;
  if (!GatherFillBoundary(fill, inputs, &curves)) {
    *why = kFillEdgeUnnamedText;
    return 0;
  }
  if (curves.size() != 4) {
    *why = kFillNotFourCurvesText;
    return 0;
  }
  zolList boundary, chain;
  for (const auto& curve : curves) boundary.Add(curve.get());
  CurveChain::Sort(&boundary, &chain, kChainTolerance, 1);
  if (chain.Count() != 4) {
    *why = kFillNotChainedText;
    return 0;
  }
  CurveChain::Orient(&chain, kChainTolerance);
  EntData* c[4] = {FourSidedFillAt(&chain, 0), FourSidedFillAt(&chain, 1), FourSidedFillAt(&chain, 2), FourSidedFillAt(&chain, 3)};
  // The chain must close: the last curve ends where the first starts.
  Pt3D firstStart, firstEnd, lastStart, lastEnd;
  if (!CurveEnds(c[0], &firstStart, &firstEnd) || !CurveEnds(c[3], &lastStart, &lastEnd) ||
      Pt3DDistance(lastEnd, firstStart) > kChainTolerance) {
    *why = kFillNotChainedText;
    return 0;
  }
  c[2]->ReverseDirection();
  c[3]->ReverseDirection();

  // One family between two rails, its ends the two profiles.
  const auto family = [&](EntData* first, EntData* railA, EntData* railB, EntData* last, zolList* list,
                          std::vector<double>* fractions) {
    list->Add(first);
    fractions->push_back(0);
    for (int i = 1; i <= n - 2; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      std::unique_ptr<EntData> cross = MakeCrossCurve(railA, railB, first, last, t, inputs);
      if (!cross) continue;
      list->Add(cross.get());
      fractions->push_back(t);
      curves.push_back(std::move(cross));
    }
    list->Add(last);
    fractions->push_back(1);
  };
  family(c[0], c[3], c[1], c[2], &out->u, &out->uFractions);
  family(c[3], c[0], c[2], c[1], &out->v, &out->vFractions);
  ThreadCrossCurves(&out->u, &out->v, out->vFractions);
  return 1;
}

short BuildFourSidedFill(ASurfClass* fill, zolList* inputs) {
  if (!fill || !inputs) return 0;
  FillNet net;
  std::uint32_t why = 0;
  if (!MakeFillNet(fill, inputs, &net, &why)) {
    LocalString text(why);
    AcisReportOutcome(kern::Fail(kern::err::BadArgument), fill, text.c_str());
    return 0;
  }
  return NetSurfaceFromCurves(&net.u, &net.v, fill, true);
}
