// Clipping the curves of auxiliary drawing views.
#include "cad_entities/curves/CurveClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"

namespace {

// A line entity of this subtype holds pairs of points, each pair a segment of its own, so the
// clipping functions break it into two-point lines first.
constexpr std::uint8_t kSegmentLine = 2;
// An extents box starts inside out, min at plus and max at minus this value, so the first sample
// compared with an untouched box replaces both.
constexpr double kUnsetExtent = 1e12;
constexpr int kSamples = 10;

bool IsSegmentLine(const EntData* e) { return e->Header.Kind == EntKind::kLine && e->Header.SubType == kSegmentLine; }

// Null entries are copied too, and the pointers stay owned by whoever owned them before.
std::vector<EntData*> Entries(const zolList& list) {
  std::vector<EntData*> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<EntData*>(list.Get(i)));
  return out;
}

// A point in the current view's plane: depth dropped.
Pt3D InView(Pt3D p) {
  // Without a current view the point keeps its own x and y, so tests then run in the model's xy
  // plane.
  if (gCurView) ViewClass::Project(gCurView, 1, &p, 0);
  p.z = 0;
  return p;
}

double ViewDistance(const Pt3D& a, const Pt3D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Pt3D CurveClipPointAt(CurveClass* curve, double t) {
  Pt3D p, tangent;
  curve->Evaluate(1, t, &p, &tangent);
  return p;
}

// Copies the pointers without the nulls. The list itself is not emptied; the caller of this
// function takes over the entities.
std::vector<EntData*> Drain(zolList* list) {
  std::vector<EntData*> out = Entries(*list);
  std::erase(out, nullptr);
  return out;
}

// Arcs and circles cut into arcs at the feet sorted along them. A whole
// circle cut at its first two feet gives the arc between them and the arc
// back round, which holds every later foot.
std::vector<EntData*> SplitCircle(CircleClass* circle, const std::vector<std::pair<double, Pt3D>>& cuts) {
  std::vector<Pt3D> feet;
  for (const auto& cut : cuts) feet.push_back(cut.second);
  zolList got;
  // An open arc can be cut at a single foot, so it takes the whole set in one call. Anything above
  // 359.999 degrees counts as a full circle and needs two feet.
  if (circle->GetAngle() <= 359.999) {
    circle->SplitAtPoints(feet.data(), static_cast<short>(feet.size()), &got);
    return Drain(&got);
  }
  if (feet.size() < 2) return {};
  circle->SplitAtPoints(feet.data(), 2, &got);
  std::vector<EntData*> arcs = Drain(&got);
  // With exactly two feet the two arcs are the final answer. With four feet, the arc back round
  // still has to be cut at the last two, which gives four pieces in all.
  if (arcs.size() != 2 || feet.size() == 2) return arcs;
  auto* back = dynamic_cast<CircleClass*>(arcs[1]);
  zolList rest;
  if (back) back->SplitAtPoints(feet.data() + 2, static_cast<short>(feet.size() - 2), &rest);
  std::vector<EntData*> pieces = Drain(&rest);
  // If the second cut gives nothing, the two arcs of the first cut stand. Otherwise the arc back
  // round is freed, because its pieces replace it.
  if (pieces.empty()) return arcs;
  delete arcs[1];
  pieces.insert(pieces.begin(), arcs[0]);
  return pieces;
}

// The curve cut at the points, in order along it; empty when no cut could
// be made. Two-point lines are cut into lines.
std::vector<EntData*> SplitAtPoints(CurveClass* curve, std::vector<Pt3D> points) {
  std::vector<std::pair<double, Pt3D>> cuts;
  for (const Pt3D& p : points) {
    Pt3D foot, tangent;
    double t = 0;
    curve->ClosestPoint(0, p, &foot, &tangent, &t);
    // A point for which no finite parameter was found cannot be ordered along the curve, so it
    // makes no cut.
    if (std::isfinite(t)) cuts.emplace_back(t, foot);
  }
  // The cuts must run in rising parameter order: the line branch walks from one cut to the next,
  // and the kernel branch looks for each later cut in the tail left by the one before.
  std::stable_sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<EntData*> pieces;
  if (curve->Header.Kind == EntKind::kLine && curve->NumDefPts == 2 && curve->Pts) {
    Pt3D from = curve->Pts[0];
    for (const auto& cut : cuts) {
      // Cuts at the start, at the end or repeated would make lines of no length. A line from x = 0
      // to 10 with cuts at 4, 4 and 10 becomes 0 to 4 and 4 to 10; a lone cut at 10 makes no
      // pieces.
      if (Pt3DDistance(from, cut.second) < 1e-9 || Pt3DDistance(cut.second, curve->Pts[1]) < 1e-9) continue;
      pieces.push_back(LineClass::ConstructFromTwoPoints(from, cut.second));
      from = cut.second;
    }
    if (!pieces.empty()) pieces.push_back(LineClass::ConstructFromTwoPoints(from, curve->Pts[1]));
    std::erase(pieces, nullptr);
    return pieces;
  }
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) return SplitCircle(circle, cuts);
  const auto split = CurveKernelHooksTable().split;
  if (!split) return pieces;
  // Owns the tail still to be cut. The curve itself is the first thing split but is never put in
  // here, so it is not freed.
  std::unique_ptr<EntData> rest;
  EntData* current = curve;
  for (const auto& cut : cuts) {
    EntData *head = nullptr, *tail = nullptr;
    if (!split(current, cut.second, &head, &tail) || !head || !tail) {
      // A cut at an end (or one that failed) leaves the rest whole.
      delete head;
      delete tail;
      continue;
    }
    pieces.push_back(head);
    // The previous tail is freed only now, after the split that read it has finished. Freeing it
    // earlier would leave the split working on a dead entity.
    rest.reset(tail);
    current = tail;
  }
  if (rest) pieces.push_back(rest.release());
  return pieces;
}

// The pieces take the curve's entity data and edge id; those the test keeps
// go to the output, the others are freed. The curve is marked deleted when
// it was split. False when it could not be split.
bool ReplaceByKeptPieces(zolList* out, CurveClass* curve, const std::vector<Pt3D>& cuts, auto keep) {
  const std::vector<EntData*> pieces = SplitAtPoints(curve, cuts);
  if (pieces.empty()) return false;
  curve->Header.Deleted = 2;
  for (EntData* piece : pieces) {
    CopyEntityData(curve, piece);
    auto* c = dynamic_cast<CurveClass*>(piece);
    if (c) c->edgeId = curve->edgeId;
    // One point decides for the whole piece: the cuts lie where the curve meets the boundary, so a
    // piece between two cuts stays on one side and its middle is well away from the cut ends.
    if (c && keep(CurveClipPointAt(c, 0.5)))
      out->Add(piece);
    else
      delete piece;
  }
  return true;
}

// The segment line's pairs of points as two-point lines.
std::vector<std::unique_ptr<EntData>> Segments(const EntData* line) {
  // Points 0 and 1 form the first segment, 2 and 3 the next; an odd last point is ignored, so five
  // points give two segments. The segments are new entities owned by the returned vector.
  std::vector<std::unique_ptr<EntData>> out;
  for (int k = 0; 2 * k + 1 < line->NumDefPts && line->Pts; ++k)
    if (EntData* segment = LineClass::ConstructFromTwoPoints(line->Pts[2 * k], line->Pts[2 * k + 1]))
      out.emplace_back(segment);
  return out;
}

}  // namespace

short ClassifyCurveInCircle(EntData* curve, const CircleClass& circle) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  // An entity that is no curve, or null, counts as outside.
  if (!c) return kClipOutside;
  Pt3D middle;
  const Pt3D centre = InView(*circle.GetCenter(&middle));
  const double r = circle.GetRadius();
  Pt3D min{kUnsetExtent, kUnsetExtent, kUnsetExtent}, max{-kUnsetExtent, -kUnsetExtent, -kUnsetExtent};
  curve->GetExtents(gCurView ? 4 : 0, &min, &max);
  std::array<Pt3D, kSamples> samples;
  for (int k = 0; k < kSamples; ++k) {
    // The parameters run from 0 to 1 in ninths, so both ends are sampled.
    samples[static_cast<std::size_t>(k)] = InView(CurveClipPointAt(c, static_cast<double>(k) / (kSamples - 1)));
    // Defining points need not bound every curve (a circle's do not): the
    // samples widen the box.
    min.x = std::min(min.x, samples[static_cast<std::size_t>(k)].x);
    min.y = std::min(min.y, samples[static_cast<std::size_t>(k)].y);
    max.x = std::max(max.x, samples[static_cast<std::size_t>(k)].x);
    max.y = std::max(max.y, samples[static_cast<std::size_t>(k)].y);
  }
  // Compares the box with the square around the circle. A box reaching x = 10 and a circle of
  // radius 5 about x = 20 cannot touch, since 20 - 5 is above 10.
  if (centre.x - r > max.x || centre.x + r < min.x || centre.y - r > max.y || centre.y + r < min.y)
    return kClipOutside;
  const Pt3D corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}};
  // A circle is convex, so when the four corners lie strictly within it the whole box does, and
  // the curve with it.
  if (std::all_of(std::begin(corners), std::end(corners), [&](const Pt3D& p) { return ViewDistance(p, centre) < r; }))
    return kClipInside;
  int inside = 0, outside = 0;
  for (const Pt3D& s : samples) {
    const double d = ViewDistance(s, centre);
    // A sample exactly on the circle leaves neither side certain, so the curve goes on to be
    // trimmed.
    if (d == r) return kClipCrossing;
    d < r ? ++inside : ++outside;
  }
  if (inside == kSamples) return kClipInside;
  return outside == kSamples ? kClipOutside : kClipCrossing;
}

// The circle is met in space by the intersection, but the pieces are judged by their middles
// projected into the view, against the projected centre.
void TrimCurveToCircle(zolList* out, EntData* curve, const CircleClass& circle) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!out || !c) return;
  std::array<Pt3D, kCurveIntersectionRoom> hits;
  const int count = IntersectCurves(curve, &circle, 0, hits.data(), static_cast<int>(hits.size()));
  if (count <= 0) {
    out->Add(curve);
    return;
  }
  Pt3D middle;
  const Pt3D centre = InView(*circle.GetCenter(&middle));
  const double r = circle.GetRadius();
  ReplaceByKeptPieces(out, c, std::vector<Pt3D>(hits.begin(), hits.begin() + count),
                      [&](const Pt3D& mid) { return ViewDistance(InView(mid), centre) < r; });
}

// Whole curves go to the output as the same entities, not copies. A segment line is different: its
// segments are separate entities made here, and the line is marked deleted whatever becomes of
// them.
void ClipCurvesByCircle(const zolList& in, zolList* out, const CircleClass& circle) {
  if (!out) return;
  for (int i = 0; i < in.Count(); ++i) {
    auto* e = static_cast<EntData*>(in.Get(i));
    if (!e) continue;
    if (!IsSegmentLine(e)) {
      switch (ClassifyCurveInCircle(e, circle)) {
        case kClipOutside: e->Header.Deleted = 1; break;
        case kClipInside: out->Add(e); break;
        default: TrimCurveToCircle(out, e, circle); break;
      }
      continue;
    }
    for (std::unique_ptr<EntData>& segment : Segments(e)) {
      switch (ClassifyCurveInCircle(segment.get(), circle)) {
        case kClipOutside: break;
        // Releasing hands the segment to the output; without it the vector would free an entity
        // the list still points to.
        case kClipInside: out->Add(segment.release()); break;
        default: {
          const int before = out->Count();
          TrimCurveToCircle(out, segment.get(), circle);
          // Passed on whole, the segment is in the output; split or not
          // cut at all, it is not wanted.
          if (out->Count() == before + 1 && out->Get(before) == segment.get()) segment.release();
          break;
        }
      }
    }
    e->Header.Deleted = 1;
  }
}

// The boundary is the plane through lineStart + v at right angles to v. With lineStart at the
// origin and v = (2, 0, 0), x = 1 gives 2 < 4 and is kept, while x = 3 gives 6 and is not. A point
// on that plane is not kept, and a zero v keeps nothing.
bool OnKeptSide(const Pt3D& point, const Pt3D& lineStart, const Pt3D& v) {
  return Pt3DDot(point - lineStart, v) < Pt3DDot(v, v);
}

void ClipCurveByLine(zolList* out, EntData* curve, EntData* cuttingLine, const Pt3D& v) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!out || !c || !cuttingLine || !cuttingLine->Pts || cuttingLine->NumDefPts < 1) return;
  const Pt3D lineStart = cuttingLine->Pts[0];
  std::array<Pt3D, kCurveIntersectionRoom> hits;
  const int count = IntersectCurves(curve, cuttingLine, 0, hits.data(), static_cast<int>(hits.size()));
  const auto kept = [&](const Pt3D& p) { return OnKeptSide(p, lineStart, v); };
  // When the curve meets the line but no cut could be made, control falls through to the test of
  // the first defining point below.
  if (count > 0 && ReplaceByKeptPieces(out, c, std::vector<Pt3D>(hits.begin(), hits.begin() + count), kept)) return;
  if (!curve->Pts || curve->NumDefPts < 1) return;
  if (kept(curve->Pts[0]))
    out->Add(curve);
  else
    delete curve;
}

void ClipCurvesByLine(const zolList& in, zolList* out, EntData* cuttingLine, const Pt3D& v) {
  if (!out) return;
  for (int i = 0; i < in.Count(); ++i) {
    auto* e = static_cast<EntData*>(in.Get(i));
    if (!e) continue;
    if (!IsSegmentLine(e)) {
      // The call may free the entity, so it must not be touched after this.
      ClipCurveByLine(out, e, cuttingLine, v);
      continue;
    }
    for (std::unique_ptr<EntData>& segment : Segments(e)) out->Add(segment.release());
    e->Header.Deleted = 1;
  }
}
