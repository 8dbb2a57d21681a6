#include "cad_entities/curves/NetworkRebuild.h"

#include <cmath>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisHealing.h"
#include "acis/AcisItemCheck.h"
#include "acis/AcisPicks.h"
#include "acis/SurfaceOps.h"
#include "base/CLocaleNumbers.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/NetSurfaces.h"
#include "cad_entities/curves/SurfaceCovers.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/curves/SurfaceSections.h"
#include "cad_entities/curves/SurfaceSkins.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"

namespace {

constexpr double kShortCurve = 0.0001;
constexpr double kClearOfCurve = 0.001;
constexpr double kNetDeviationGoal = 0.01;
constexpr double kIsolineDeviationGoal = 0.001;
constexpr int kMaxIsolines = 8;
constexpr short kCrossCurves = 3;
constexpr short kCheckNeedsApproximation1 = 7, kCheckNeedsApproximation2 = 8;

EntData* NetworkRebuildAt(zolList* list, int i) { return static_cast<EntData*>(list->Get(i)); }

bool NetworkRebuildPointAt(EntData* curve, double t, short mode, Pt3D* point, Pt3D* tangent = nullptr) {
  Pt3D unused;
  return curve && CurveClass::Evaluate(curve, t, mode, point, tangent ? tangent : &unused);
}

// The distance from the point to its foot on the whole curve; -1 when there
// is none.
double DistanceToCurve(EntData* curve, const Pt3D& point) {
  auto* asCurve = dynamic_cast<CurveClass*>(curve);
  if (!asCurve) return -1;
  // A foot clamped to an end still counts: the answer is 0 then, the foot set.
  const double unset = std::nan("");
  Pt3D foot{unset, unset, unset};
  double t = 0;
  asCurve->ClosestPoint(0, point, &foot, nullptr, &t);
  return std::isnan(foot.x) ? -1 : Pt3DDistance(point, foot);
}

void ShowDeviation(std::uint32_t label, const char* separator, double deviation, std::uint32_t title) {
  const LocalString labelText(label), titleText(title);
  const std::string line = CFormatText("%s%s %f", labelText.c_str() ? labelText.c_str() : "", separator, deviation);
  ShowMessageBox(kMessageBoxInformation, line.c_str(), titleText.c_str());
}

// A usable replacement: an approximation (when wanted and it comes), else
// a copy.
EntData* Replacement(EntData* curve, bool approximate, NetworkFamilies& families) {
  if (approximate)
    if (EntData* fit = ApproximateCurveAsBSpline(curve)) return families.Keep(fit);
  return families.Keep(curve->Copy(Xform3D()));
}

}  // namespace

EntData* NetworkFamilies::Keep(EntData* curve) {
  if (curve) owned.emplace_back(curve);
  return curve;
}

short CurveClearOfCurve(EntData* reference, EntData* curve) {
  for (const double t : {0.0, 1.0}) {
    Pt3D end;
    if (!NetworkRebuildPointAt(curve, t, 1, &end)) return 0;
    const double distance = DistanceToCurve(reference, end);
    if (distance >= 0 && distance < kClearOfCurve) return 0;
  }
  return 1;
}

short IsStraightCurve(EntData* curve) {
  Pt3D start, end;
  if (!NetworkRebuildPointAt(curve, 0, 1, &start) || !NetworkRebuildPointAt(curve, 1, 1, &end) || !(Pt3DDistance(start, end) > kShortCurve))
    return 0;
  for (int i = 1; i <= 9; ++i) {
    Pt3D p;
    if (!NetworkRebuildPointAt(curve, i / 10.0, 1, &p) || !Pt3DCollinear(start, p, end)) return 0;
  }
  return 1;
}

short ClassifyBoundaryCurves(ASurfClass* source, NetworkFamilies& families, short* code) {
  if (!source || !code) return 0;
  int tolerantEdges = 0, tolerantVertices = 0;
  const bool tolerant =
      CountTolerantTopology(source, 0, &tolerantEdges, &tolerantVertices) != 0 && tolerantEdges > 0;
  FillSurfaceEdgeCurves(source);
  std::vector<EntData*> working;
  for (const std::unique_ptr<EntData>& edgeCurve : source->EdgeCurves) {
    EntData* curve = edgeCurve.get();
    if (!(CurveClass::GetLength(curve) > kShortCurve)) continue;
    const short check = CheckCurveEntity(curve, nullptr);
    if (check == kCheckNeedsApproximation1 || check == kCheckNeedsApproximation2)
      if (EntData* fit = families.Keep(ApproximateCurveAsBSpline(curve))) curve = fit;
    working.push_back(curve);
  }
  if (working.size() == 3) {
    for (EntData* curve : working) families.a.Add(Replacement(curve, tolerant, families));
    *code = IsStraightCurve(working[1]) ? NetworkCode::kSkin : NetworkCode::kCover;
    return 1;
  }
  if (working.size() == 4) {
    // A copy: the net may turn the curve round, and the source keeps its own.
    families.a.Add(Replacement(working[0], false, families));
    for (std::size_t i = 1; i < 4; ++i) {
      EntData* replacement = Replacement(working[i], tolerant, families);
      (CurveClearOfCurve(working[0], replacement) ? families.a : families.b).Add(replacement);
    }
    *code = NetworkCode::kNet;
    return 1;
  }
  families.a.Clear();
  families.b.Clear();
  return 0;
}

short MaxIsoCurveDeviation(EntData* source, EntData* surface, double* deviation) {
  if (!source || !surface || !deviation) return 0;
  for (int i = 1; i <= 3; ++i) {
    zolList isolines;
    if (!FaceIsoCurves(surface, -1, 1, i / 4.0, &isolines)) continue;
    NetworkFamilies made;
    for (int k = 0; k < isolines.Count(); ++k) made.Keep(NetworkRebuildAt(&isolines, k));
    if (isolines.Count() == 0) return 0;
    for (int j = 1; j <= 9; ++j) {
      Pt3D p, foot;
      double u = 0, v = 0;
      int face = -1;  // any face
      if (!NetworkRebuildPointAt(NetworkRebuildAt(&isolines, 0), j / 10.0, 1, &p) || !ClosestPointOnEntityFaces(source, p, &foot, &u, &v, &face))
        continue;
      *deviation = std::max(*deviation, Pt3DDistance(p, foot));
    }
  }
  return 1;
}

short SliceCrossCurves(EntData* source, short count, zolList* rails, zolList* ends, NetworkFamilies& keep,
                       zolList* out) {
  if (!rails || !ends || !out || rails->Count() != 2 || ends->Count() < 2) return 0;
  EntData* r0 = NetworkRebuildAt(rails, 0);
  EntData* r1 = NetworkRebuildAt(rails, 1);
  std::vector<EntData*> kept;
  for (int i = 0; i < count; ++i) {
    const double t = (i + 1.0) / (count + 1.0);
    Pt3D p, tangent, q, q2;
    if (!NetworkRebuildPointAt(r0, t, 2, &p, &tangent) || !NetworkRebuildPointAt(r1, t, 1, &q)) continue;
    if (NetworkRebuildPointAt(r1, 1 - t, 1, &q2) && Pt3DDistance(q2, p) < Pt3DDistance(q, p)) q = q2;
    const Pt3D d = (q - p).Normalized();
    const Pt3D normal = Pt3DCross(d, Pt3DCross(d, tangent.Normalized()));
    if (normal.Length() < 1e-12) continue;
    Pt3D crossings[kCurveSectionRoom];
    short found = kCurveSectionRoom;
    if (!CurvePointQuery(r1, &p, &normal, crossings, &found) || found != 1) continue;
    zolList slice;
    if (SliceEntityByPlane(source, p, normal, 0.001, &slice) != 1) {
      for (int k = 0; k < slice.Count(); ++k) keep.Keep(NetworkRebuildAt(&slice, k));
      continue;
    }
    kept.push_back(keep.Keep(NetworkRebuildAt(&slice, 0)));
  }
  out->Add(NetworkRebuildAt(ends, 0));
  for (EntData* curve : kept) out->Add(curve);
  out->Add(NetworkRebuildAt(ends, 1));
  return 1;
}

void OrientCurveFamily(zolList* reference, zolList* family) {
  if (!reference || !family || reference->Count() == 0) return;
  EntData* r = NetworkRebuildAt(reference, 0);
  for (int i = 0; i < family->Count(); ++i) {
    EntData* c = NetworkRebuildAt(family, i);
    Pt3D start, end;
    if (!NetworkRebuildPointAt(c, 0, 1, &start) || !NetworkRebuildPointAt(c, 1, 1, &end)) continue;
    if (DistanceToCurve(r, end) < DistanceToCurve(r, start)) c->ReverseDirection();
  }
  if (family->Count() == 0) return;
  EntData* first = NetworkRebuildAt(family, 0);
  EntData* last = NetworkRebuildAt(family, family->Count() - 1);
  Pt3D rs, fs, ls;
  if (!NetworkRebuildPointAt(r, 0, 1, &rs) || !NetworkRebuildPointAt(first, 0, 1, &fs) || !NetworkRebuildPointAt(last, 0, 1, &ls)) return;
  if (Pt3DDistance(rs, ls) < Pt3DDistance(rs, fs)) {
    family->Set(0, last);
    family->Set(family->Count() - 1, first);
  }
}

short RefineNetworkSurface(ASurfClass* source, NetworkFamilies& families, std::unique_ptr<ASurfClass>& surface,
                           double* shown) {
  double deviation = -1;
  short result = 0;
  if (MaxIsoCurveDeviation(source, surface.get(), &deviation)) {
    if (deviation <= kNetDeviationGoal) {
      result = 1;
    } else {
      auto denser = std::make_unique<ASurfClass>();
      zolList f, g;
      SliceCrossCurves(source, kCrossCurves, &families.b, &families.a, families, &f);
      SliceCrossCurves(source, kCrossCurves, &families.a, &families.b, families, &g);
      OrientCurveFamily(&families.a, &g);
      OrientCurveFamily(&families.b, &f);
      const bool built = (f.Count() > 2 && g.Count() > 2 && NetSurfaceFromCurves(&f, &g, denser.get(), true)) ||
                         (f.Count() > 2 && NetSurfaceFromCurves(&f, &families.b, denser.get(), true)) ||
                         (g.Count() > 2 && NetSurfaceFromCurves(&families.a, &g, denser.get(), true));
      double denserDeviation = -1;
      // The denser net replaces the first only where it is no worse.
      if (built && MaxIsoCurveDeviation(source, denser.get(), &denserDeviation) && denserDeviation >= 0 &&
          denserDeviation <= deviation) {
        surface = std::move(denser);
        deviation = denserDeviation;
        result = 1;
      }
    }
  }
  ShowDeviation(kNetworkDeviationLabel, ":", deviation, kNetworkTitle);
  if (shown) *shown = deviation;
  return result;
}

short NetFromIsolines(ASurfClass* source, ASurfClass* surface, NetworkFamilies& families, int count) {
  if (count < 2) return 0;
  zolList u, v;
  for (const short direction : {short{1}, short{2}}) {
    zolList& into = direction == 1 ? u : v;
    for (int i = 0; i < count; ++i) {
      zolList isolines;
      if (!FaceIsoCurves(source, -1, direction, static_cast<double>(i) / (count - 1), &isolines)) continue;
      for (int k = 0; k < isolines.Count(); ++k) families.Keep(NetworkRebuildAt(&isolines, k));
      if (isolines.Count() == 1) into.Add(NetworkRebuildAt(&isolines, 0));
    }
  }
  if ((u.Count() != count || v.Count() != count) && families.a.Count() == 2 && families.b.Count() == 2) {
    zolList lines;
    if (EntityIsolinesToCurves(source, count, count, &lines) && lines.Count() >= 2 * count) {
      for (int k = 0; k < lines.Count(); ++k) families.Keep(NetworkRebuildAt(&lines, k));
      u.Clear();
      v.Clear();
      u.Add(NetworkRebuildAt(&families.a, 0));
      for (int k = 0; k < count; ++k) u.Add(NetworkRebuildAt(&lines, k));
      u.Add(NetworkRebuildAt(&families.a, 1));
      v.Add(NetworkRebuildAt(&families.b, 1));
      for (int k = count; k < 2 * count; ++k) v.Add(NetworkRebuildAt(&lines, k));
      v.Add(NetworkRebuildAt(&families.b, 0));
    }
  }
  if (u.Count() < 2 || v.Count() < 2) return 0;
  return NetSurfaceFromCurves(&u, &v, surface, true) == 1 ? 1 : 0;
}

short RebuildFromIsolines(ASurfClass* source, NetworkFamilies& families, ASurfClass* surface, double* shown) {
  double best = -1;
  kern::BodyPtr bestBody;
  for (int count = 2; count < kMaxIsolines && !(best >= 0 && best <= kIsolineDeviationGoal); ++count) {
    if (!NetFromIsolines(source, surface, families, count)) continue;
    double deviation = -1;
    MaxIsoCurveDeviation(source, surface, &deviation);
    if (deviation < 0 || (best >= 0 && deviation >= best)) continue;
    kern::BodyPtr copy;
    if (!CopyAcisBody(surface, copy)) continue;
    best = deviation;
    bestBody = std::move(copy);
  }
  if (bestBody) ReplaceAcisEntity(surface, bestBody.release(), 0);
  ShowDeviation(kIsolineDeviationLabel, "", best, kIsolineDeviationTitle);
  if (shown) *shown = best;
  return best >= 0 ? 1 : 0;
}

short SkinOppositeCurves(NetworkFamilies& families, ASurfClass* surface) {
  if (!surface || families.a.Count() != 3) return 0;
  zolList pair;
  pair.Add(NetworkRebuildAt(&families.a, 0));
  pair.Add(NetworkRebuildAt(&families.a, 2));
  surface->RealParams[0] = 1.0;
  surface->RealParams[3] = 0.0;
  surface->Options[1] = 0;
  return SkinSurfaceWires(&pair, nullptr, surface, true) == 1 ? 1 : 0;
}

std::unique_ptr<ASurfClass> NetworkSurfaceFromEdges(ASurfClass* source, double* shownDeviation) {
  if (shownDeviation) *shownDeviation = -1;
  NetworkFamilies families;
  int loops = 0;
  const short trimmed = IsSurfaceTrimmed(source, &loops);
  short code = NetworkCode::kNone;
  const short classified = ClassifyBoundaryCurves(source, families, &code);
  if (!trimmed && code != NetworkCode::kCover) code = NetworkCode::kIsolines;
  std::unique_ptr<ASurfClass> out;
  if (loops == 1 && (classified || code == NetworkCode::kIsolines)) {
    auto surface = std::make_unique<ASurfClass>();
    bool built = false;
    switch (code) {
      case NetworkCode::kNet:
        // Both families run from the other's first curve, as a net wants them.
        OrientCurveFamily(&families.b, &families.a);
        OrientCurveFamily(&families.a, &families.b);
        built = NetSurfaceFromCurves(&families.a, &families.b, surface.get(), true) == 1;
        if (built) RefineNetworkSurface(source, families, surface, shownDeviation);
        break;
      case NetworkCode::kCover: built = CoverEntityWire(&families.a, surface.get()) == 1; break;
      case NetworkCode::kIsolines:
        built = RebuildFromIsolines(source, families, surface.get(), shownDeviation) == 1;
        break;
      case NetworkCode::kSkin: built = SkinOppositeCurves(families, surface.get()) == 1; break;
      default: break;
    }
    if (built) out = std::move(surface);
  }
  if (!out) {
    const LocalString text(kNetworkNothingBuiltText), title(kNetworkTitle);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), title.c_str());
  }
  return out;
}
