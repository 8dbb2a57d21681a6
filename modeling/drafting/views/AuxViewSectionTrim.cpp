// Cutting a segment's results back to the stretch of the cut line the
// segment covers: what lies on the far side of a corner belongs to the
// neighbouring segment.
#include <array>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/views/AuxViewSection.h"

namespace {

// Eleven samples put the parameters at 0, 0.1 and so on up to 1, both ends included.
constexpr int kSamples = 11;
constexpr double kOnPlane = 1e-9;

// Positive on the side direction points to, zero on the plane through corner. It is a true
// distance only when direction has unit length.
double Side(const Pt3D& p, const Pt3D& corner, const Pt3D& direction) { return Pt3DDot(p - corner, direction); }

Pt3D PointAt(CurveClass* curve, double t) {
  Pt3D p, tangent;
  curve->Evaluate(1, t, &p, &tangent);
  return p;
}

// The pieces of a two-point line on the kept side; the line itself when it
// lies there whole.
void KeepLine(EntData* line, const Pt3D& corner, const Pt3D& direction, zolList* out) {
  // The line is consumed: it ends up in out, possibly shortened, or is deleted.
  const Pt3D a = line->Pts[0], b = line->Pts[1];
  const double da = Side(a, corner, direction), db = Side(b, corner, direction);
  if (da >= -kOnPlane && db >= -kOnPlane) {
    out->Add(line);
    return;
  }
  if (da < -kOnPlane && db < -kOnPlane) {
    delete line;
    return;
  }
  // One end is below the tolerance and the other is not, so da - db cannot be zero. With da = 3
  // and db = -1 the cut lies 3 / 4 of the way from a to b, and the line becomes a to cut.
  const Pt3D cut = a + (da / (da - db)) * (b - a);
  const Pt3D ends[2] = {da >= 0 ? a : cut, da >= 0 ? cut : b};
  line->AssignPoints(ends, 2);
  line->Regenerate();
  out->Add(line);
}

// A line of separate segments keeps the kept parts of its segments.
void KeepSegments(EntData* line, const Pt3D& corner, const Pt3D& direction, zolList* out) {
  // The kept ends are gathered apart because the loop still reads the line's own points; they are
  // assigned in one go afterwards.
  std::vector<Pt3D> kept;
  // Points are taken in pairs, 0 and 1, then 2 and 3; a last point without a partner is ignored.
  for (int k = 0; 2 * k + 1 < line->NumDefPts; ++k) {
    const Pt3D a = line->Pts[2 * k], b = line->Pts[2 * k + 1];
    const double da = Side(a, corner, direction), db = Side(b, corner, direction);
    if (da < -kOnPlane && db < -kOnPlane) continue;
    if (da >= -kOnPlane && db >= -kOnPlane) {
      kept.push_back(a);
      kept.push_back(b);
      continue;
    }
    const Pt3D cut = a + (da / (da - db)) * (b - a);
    kept.push_back(da >= 0 ? a : cut);
    kept.push_back(da >= 0 ? cut : b);
  }
  if (kept.empty()) {
    delete line;
    return;
  }
  line->AssignPoints(kept.data(), static_cast<int>(kept.size()));
  line->Regenerate();
  out->Add(line);
}

void KeepCurve(EntData* entity, const Pt3D& corner, const Pt3D& direction, zolList* out) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  // This test comes first so that a line of separate segments with just one pair is still treated
  // as segments.
  if (entity->Header.Kind == EntKind::kLine && entity->Pts && entity->Header.SubType == LineSubType::kSegments) {
    KeepSegments(entity, corner, direction, out);
    return;
  }
  if (entity->Header.Kind == EntKind::kLine && entity->NumDefPts == 2 && entity->Pts &&
      entity->Header.SubType != LineSubType::kSegments) {
    KeepLine(entity, corner, direction, out);
    return;
  }
  // An entity that is no curve goes by its first point alone, and is deleted when it has no
  // points.
  if (!curve) {
    if (entity->Pts && entity->NumDefPts > 0 && Side(entity->Pts[0], corner, direction) >= -kOnPlane)
      out->Add(entity);
    else
      delete entity;
    return;
  }
  // All samples on the kept side pass the curve through whole, none deletes it, and only a mixture
  // leads to a cut.
  int kept = 0;
  for (int k = 0; k < kSamples; ++k)
    kept += Side(PointAt(curve, static_cast<double>(k) / (kSamples - 1)), corner, direction) >= -kOnPlane;
  if (kept == kSamples) {
    out->Add(entity);
    return;
  }
  if (kept > 0) {
    std::array<Pt3D, kCurveSectionRoom> cuts;
    // Count goes in as the room in the array and is then read as the number of cuts found.
    short count = kCurveSectionRoom;
    zolList pieces;
    if (CurvePointQuery(entity, &corner, &direction, cuts.data(), &count) == 1 && count > 0)
      curve->SplitAtPoints(cuts.data(), count, &pieces);
    if (pieces.Count() > 0) {
      for (int i = 0; i < pieces.Count(); ++i) {
        auto* piece = static_cast<EntData*>(pieces.Get(i));
        auto* c = dynamic_cast<CurveClass*>(piece);
        // A piece is judged at its middle because its ends can lie on the cutting plane, where the
        // side says nothing.
        if (c && Side(PointAt(c, 0.5), corner, direction) >= 0) {
          // The pieces replace the original, so they take over its pen, layer, flags and edge id
          // before it is deleted.
          piece->Header.Pen = entity->Header.Pen;
          piece->Header.LayerId = entity->Header.LayerId;
          piece->Header.BitFlags = entity->Header.BitFlags;
          c->edgeId = curve->edgeId;
          out->Add(piece);
        } else {
          delete piece;
        }
      }
      delete entity;
      return;
    }
    // A curve that cannot be cut goes by its middle.
    if (Side(PointAt(curve, 0.5), corner, direction) >= 0) {
      out->Add(entity);
      return;
    }
  }
  delete entity;
}

}  // namespace

// Takes over everything in the input list: each entity is passed to out, replaced by its pieces or
// deleted, which is why in is emptied at the end. If either list is null nothing is touched.
void KeepCurvesBeyond(zolList* in, zolList* out, const Pt3D& corner, const Pt3D& direction) {
  if (!in || !out) return;
  for (int i = 0; i < in->Count(); ++i)
    if (auto* e = static_cast<EntData*>(in->Get(i))) KeepCurve(e, corner, direction, out);
  in->Clear();
}
