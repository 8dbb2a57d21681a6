/*
 * Keeps a sketch solid, the plane it stands on, its two axis lines and its contents together when
 * the support, the plane or the frame itself moves. A change is worked out as one transform from
 * the stored frame to the new one, so the stored frame has to stay old until that transform is
 * made. UpdateSketchFromSupport runs the main path: the support places the plane, the plane gives
 * the new frame, the contents follow, and the region is rebuilt. The functions given to the link
 * and solid code are installed at the end, and dimension axes turn through a separately installed
 * function.
 */
#include "cad_entities/curves/SketchFrameFollow.h"

#include <cmath>
#include <memory>

#include "acis/AcisBinding.h"
#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "base/zolList.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/SketchKinds.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

// Serves both as the distance within which a plane counts as already in place and as the shortest
// projected X direction that can still be normalised into an axis.
constexpr double kOnPlane = 0.001;
constexpr double kRayRadius = 10.0;
constexpr short kRayOnFace = 3;
constexpr short kRepaint = 5;
constexpr double kAxisArrowLength = 0.1;
constexpr double kAxisArrowWidth = 0.05;
constexpr std::uint8_t kAxisLinkFlag = 2;
constexpr std::int16_t kRegionFromCurves = 10;

// A null entity gives null, so the result of a link lookup can be passed in unchecked.
SolidClass* AsSketch(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  return solid && solid->Header.SubType == kSolidSubtypeSketchSolid ? solid : nullptr;
}

Pt3D SketchFrameFollowUnit(Pt3D v) {
  v.Normalize();
  return v;
}

// The frame is right-handed: normal (0, 0, 1) and X (1, 0, 0) give Y (0, 1, 0).
Pt3D AxisY(const SketchAxes& f) { return Pt3DCross(f.normal, f.xDir); }

// The origin lives in the solid's first point, not in the sketch data with the two directions, so
// all three are written here together.
void SetFrame(SolidClass* sketch, const SketchAxes& f) {
  sketch->data.sketch.normal = f.normal;
  sketch->data.sketch.xDir = f.xDir;
  if (sketch->HasPoints() && sketch->NumDefPts > 0) sketch->Pts[0] = f.origin;
  else sketch->AssignPoints(&f.origin, 1);
}

void Repaint(EntData* entity) {
  if (entity->Header.Shown) entity->Draw(kRepaint);
}

void MoveEntity(EntData* entity, const Xform3D& xform) {
  Repaint(entity);
  entity->Transform(XformRequest{kXformAllPoints, xform});
}

// The move does not reach the line's dependants.
void MoveAxisLine(EntData* line, const Xform3D& xform) {
  // The link record is only set aside for the move and must be put back, or SketchAxisLine would
  // no longer have the links that tie this line to its sketch.
  LinkRecord* links = line->Links;
  line->Links = nullptr;
  Repaint(line);
  line->Transform(XformRequest{kXformAllPoints, xform});
  Repaint(line);
  line->Links = links;
}

void MoveAxisLines(EntData* sketch, const Xform3D& xform) {
  if (IsIdentityXform(xform)) return;
  for (int n = 1; n <= 2; ++n)
    if (EntData* line = SketchAxisLine(sketch, n)) MoveAxisLine(line, xform);
}

// The entity must not be null; MoveContents tests that first.
bool IsContent(const EntData* e) {
  return GeometryClass(e) == 1 || e->Header.IsType(EntKind::kConstraint) || e->Header.IsType(EntKind::kPoint);
}

void MoveContents(EntData* sketch, const EntityList& contents, const Xform3D& xform) {
  // A frame that stays leaves the contents and their dependants untouched.
  if (IsIdentityXform(xform)) return;
  for (EntData* e : contents)
    if (e && IsContent(e)) MoveEntity(e, xform);
  // Dimensions belonging to the contents get the transform through the installed axes turner, not
  // as a move of the entity in this loop.
  EntityList dimensions;
  CollectSketchDimensions(sketch, contents, dimensions);
  for (EntData* d : dimensions) {
    Repaint(d);
    TransformDimensionAxes(d, xform);
  }
}

SurfClass* AsSurface(EntData* e) { return dynamic_cast<SurfClass*>(e); }

// A frame from a surface's stored normal and first point, its axes from its
// second and third points when it has them.
SketchAxes SurfaceFrame(SurfClass* s) {
  // The surface must have at least one point, which callers check with HasPoints. With points (1,
  // 1, 0), (6, 1, 0) and (1, 6, 0) the origin is (1, 1, 0) and X is (1, 0, 0); with fewer than
  // three points X is chosen from the normal alone.
  SketchAxes f{s->Pts[0], SketchFrameFollowUnit(s->Normal), {}};
  if (s->NumDefPts > 2) {
    f.xDir = SketchFrameFollowUnit(s->Pts[1] - s->Pts[0]);
  } else {
    Pt3D y;
    Pt3DAxesFromDirection(f.normal, &f.xDir, &y);
  }
  return f;
}

void SetLinePoints(EntData* line, const Pt3D& start, const Pt3D& end) {
  const Pt3D points[2] = {start, end};
  line->AssignPoints(points, 2);
  line->Regenerate();
}

}  // namespace

// On false the output is untouched. A sketch without points still answers true, with a default
// point as its origin.
bool SketchFrameOf(EntData* sketch, SketchAxes* out) {
  SolidClass* s = AsSketch(sketch);
  if (!s || !out) return false;
  out->origin = s->HasPoints() && s->NumDefPts > 0 ? s->Pts[0] : Pt3D{};
  out->normal = s->data.sketch.normal;
  out->xDir = s->data.sketch.xDir;
  return true;
}

// Takes geometry lying in frame a to the same place in frame b. The axes are made unit first, so
// the lengths of the given directions add no scaling. With both origins at zero and both normals
// (0, 0, 1), going from X (1, 0, 0) to X (0, 1, 0) takes the point (2, 0, 0) to (0, 2, 0).
Xform3D FrameToFrame(const SketchAxes& a, const SketchAxes& b) {
  const Pt3D from[3] = {SketchFrameFollowUnit(a.xDir), SketchFrameFollowUnit(AxisY(a)), SketchFrameFollowUnit(a.normal)};
  const Pt3D to[3] = {SketchFrameFollowUnit(b.xDir), SketchFrameFollowUnit(AxisY(b)), SketchFrameFollowUnit(b.normal)};
  Xform3D xform;
  Xform3DAlignFrames(a.origin, from, b.origin, to, &xform);
  return xform;
}

EntData* SketchAxisLine(EntData* sketch, int n) { return sketch ? LinkSource(sketch, LINK_SKETCH_AXIS, n) : nullptr; }

// A line already linked is kept, so a second call on a complete sketch adds nothing. New lines are
// one unit long when the frame's directions are unit, X in red and Y in blue.
void EnsureSketchAxes(EntData* sketch) {
  SketchAxes f;
  if (!SketchFrameOf(sketch, &f)) return;
  const Pt3D directions[2] = {f.xDir, AxisY(f)};
  const RGBColor colors[2] = {{255, 0, 0}, {0, 0, 255}};
  for (int n = 1; n <= 2; ++n) {
    if (SketchAxisLine(sketch, n)) continue;
    LineClass* line = LineClass::ConstructFromTwoPoints(f.origin, f.origin + directions[n - 1]);
    if (!line) continue;
    line->Header.SetSubType(kLineSubtypeSketchAxis);
    line->Regenerate();
    Pen& pen = line->Header.Pen;
    pen.SetColor(colors[n - 1]);
    pen.SetValue3(1);
    pen.SetFlag3(true);
    pen.SetArrowLength(kAxisArrowLength);
    pen.SetArrowWidth(kAxisArrowWidth);
    // The line is linked only once the entity list has taken it; until then it is owned here and
    // has to be deleted on failure.
    if (!gEntList || !gEntList->Append(line)) {
      delete line;
      continue;
    }
    // The line is the source and the sketch its dependant, which is why SketchAxisLine looks among
    // the sketch's sources.
    LINK_AddLink(line, sketch, LINK_SKETCH_AXIS, 0, kAxisLinkFlag);
  }
}

// Brings the axis lines back onto the stored frame, which itself stays as it is. Their present
// frame is read from their end points: the start of the first line, its direction as X, and the
// cross product of both directions as the normal.
short AlignSketchAxes(EntData* sketch) {
  EntData* first = SketchAxisLine(sketch, 1);
  EntData* second = SketchAxisLine(sketch, 2);
  SketchAxes target;
  if (!first || !second || !SketchFrameOf(sketch, &target)) return 1;
  Pt3D a0, a1, b0, b1;
  first->GetPts(&a0, 0);
  first->GetPts(&a1, 1);
  second->GetPts(&b0, 0);
  second->GetPts(&b1, 1);
  const Pt3D x = a1 - a0;
  const SketchAxes current{a0, Pt3DCross(x, b1 - b0), x};
  const Xform3D xform = FrameToFrame(current, target);
  MoveAxisLine(first, xform);
  MoveAxisLine(second, xform);
  return 1;
}

// The plane's three points are its origin, a point along X and a point along Y; with fewer the
// axis lines could not be set from it, so nothing is done.
void SketchPlaneMoved(EntData* planeEntity, const Xform3D& /*xform*/) {
  SurfClass* plane = AsSurface(planeEntity);
  if (!plane || !plane->HasPoints() || plane->NumDefPts < 3) return;
  SolidClass* sketch = AsSketch(LinkDependant(plane, LINK_SKETCH, 1));
  if (!sketch) return;
  SketchFrame& frame = sketch->data.sketch;
  // The plane settles again on the face of its support it was placed on.
  if (EntData* support = LinkSource(plane, LINK_SKETCH, 1)) {
    // The support may lie on either side of the moved plane, so the ray is tried along the
    // sketch's normal and then against it, and the first hit is taken. When neither hits, the
    // plane stays where it was moved.
    for (double sense : {1.0, -1.0}) {
      const Pt3D d = sense * frame.normal;
      Pt3D hit, normal;
      double u = 0, v = 0;
      // A fresh copy for each try, so the ray test cannot alter the face id stored in the frame.
      int faceId = frame.supportFaceId;
      if (!RayTestAcisEntity(support, kRayOnFace, d.x, d.y, d.z, plane->Pts[0], kRayRadius, &hit, &normal, &u, &v,
                             &faceId))
        continue;
      Pt3D lift;
      // The face normal is scaled to the offset: a hit at (3, 4, 10) with normal (0, 0, 1) and
      // offset 2 puts the origin at (3, 4, 12).
      Pt3DScaleTo(&lift, normal, frame.offset);
      const Pt3D origin = hit + lift;
      plane->Pts[0] = origin;
      // The X and Y points drop straight onto the new plane; point 0 is skipped because it is
      // already the new origin.
      for (int i = 1; i < 3; ++i) Pt3DProjectToPlane(&plane->Pts[i], plane->Pts[i], normal, origin);
      plane->Normal = SketchFrameFollowUnit(normal);
      sketch->Pts[0] = origin;
      // The new place on the face must be stored before the update below, which evaluates the face
      // at these parameters and would otherwise take the plane back to the old spot.
      frame.supportFaceU = u;
      frame.supportFaceV = v;
      break;
    }
  }
  EntData* first = SketchAxisLine(sketch, 1);
  EntData* second = SketchAxisLine(sketch, 2);
  if (first && second) {
    SetLinePoints(first, plane->Pts[0], plane->Pts[1]);
    SetLinePoints(second, plane->Pts[0], plane->Pts[2]);
    LINK_MarkOutOfDate(0, first);
    LINK_MarkOutOfDate(0, second);
  }
  // The axis lines were just set from the plane, so the flag is 0; moving them with the sketch as
  // well would shift them twice.
  UpdateSketchFromSupport(sketch, 0);
}

// Answers 0 when the entity is no sketch, its contents cannot be collected, or it has no source or
// no usable plane. A nonzero axesFlag also moves the axis lines.
short UpdateSketchFromSupport(EntData* entity, short axesFlag) {
  SolidClass* sketch = AsSketch(entity);
  if (!sketch) return 0;
  EntityList contents;
  if (!CollectSketchContents(sketch, contents, true)) return 0;
  EntData* g = LinkSource(sketch, LINK_SKETCH, 1);
  if (!g) return 0;
  EntData* h = LinkSource(sketch, LINK_SKETCH, 2);
  // A surface as first source is the sketch's plane, and the plane's own source is then the
  // support. Without one, g stays the plane itself, and the sketch follows the plane as it lies.
  // Otherwise the first source is the support and the second the plane.
  if (AsSurface(g)) {
    h = g;
    if (EntData* support = LinkSource(g, LINK_SKETCH, 1)) g = support;
  }
  SurfClass* plane = AsSurface(h);
  const SketchFrame& frame = sketch->data.sketch;
  SketchAxes placed;
  // Stays false when the face cannot be evaluated; the plane is then not moved, but the sketch is
  // still brought onto it below.
  bool fromSupport = false;
  if (g->Header.IsType(EntKind::kSolid) || g->Header.IsType(EntKind::kKernelSurface)) {
    Pt3D point, normal;
    if (EvaluateEntityFace(g, frame.supportFaceId, frame.supportFaceU, frame.supportFaceV, &point, &normal)) {
      Pt3D lift;
      Pt3DScaleTo(&lift, normal, frame.offset);
      placed.origin = point + lift;
      placed.normal = SketchFrameFollowUnit(normal);
      fromSupport = true;
    }
  } else if (SurfClass* s = AsSurface(g); s && s != plane && s->HasPoints()) {
    // The sketch keeps its place over the plane it stands on, at its offset.
    placed.normal = SketchFrameFollowUnit(s->Normal);
    SketchAxes old;
    SketchFrameOf(sketch, &old);
    Pt3D foot, lift;
    // An old origin (3, 4, 7) over a support plane at z = 2 has its foot at (3, 4, 2), and an
    // offset of 1 along +Z puts the new origin at (3, 4, 3).
    Pt3DProjectToPlane(&foot, old.origin, placed.normal, s->Pts[0]);
    Pt3DScaleTo(&lift, placed.normal, frame.offset);
    placed.origin = foot + lift;
    fromSupport = true;
  }
  if (fromSupport && plane && plane->HasPoints()) {
    // The plane keeps its turn about the normal where the normal stays.
    SketchAxes old;
    SketchFrameOf(sketch, &old);
    // Removes from the old X direction its part along the new normal. X (1, 0, 0) with normal
    // (0.6, 0, 0.8) leaves (0.64, 0, -0.48), which becomes (0.8, 0, -0.6). An X running along the
    // new normal leaves nothing, so axes are then chosen from the normal.
    const Pt3D kept = old.xDir - Pt3DDot(old.xDir, placed.normal) * placed.normal;
    if (kept.Length() > kOnPlane) {
      placed.xDir = SketchFrameFollowUnit(kept);
    } else {
      Pt3D y;
      Pt3DAxesFromDirection(placed.normal, &placed.xDir, &y);
    }
    // Only the plane moves here; the sketch's frame must still be the old one when TransformSketch
    // measures the move from it.
    MoveSketchPlane(sketch, placed.normal, placed.xDir, placed.origin, plane);
  }
  if (!plane || !plane->HasPoints()) return 0;
  // The target is read back from the plane, so the sketch ends up on the plane whether or not the
  // support moved it.
  const SketchAxes target = SurfaceFrame(plane);
  TransformSketch(sketch, contents, target.normal, target.xDir, target.origin, axesFlag);
  return RebuildSketchRegion(sketch);
}

// Carries the contents from the stored frame to the new one and then stores the new one. SetFrame
// has to come last, since the transform is measured from the old frame. The answer is 1 even for
// an entity that is no sketch.
short TransformSketch(EntData* entity, const EntityList& contents, const Pt3D& newNormal, const Pt3D& newX,
                      const Pt3D& newOrigin, short axesFlag) {
  SolidClass* sketch = AsSketch(entity);
  SketchAxes old;
  if (!SketchFrameOf(sketch, &old)) return 1;
  const SketchAxes target{newOrigin, SketchFrameFollowUnit(newNormal), SketchFrameFollowUnit(newX)};
  const Xform3D xform = FrameToFrame(old, target);
  MoveContents(sketch, contents, xform);
  sketch->Header.SetOutOfDate(0);
  if (axesFlag) MoveAxisLines(sketch, xform);
  SetFrame(sketch, target);
  return 1;
}

short MoveSketchPlane(EntData* entity, const Pt3D& newNormal, const Pt3D& newX, const Pt3D& newOrigin,
                      EntData* planeEntity) {
  SketchAxes old;
  SurfClass* plane = AsSurface(planeEntity);
  if (!SketchFrameOf(entity, &old) || !plane || !plane->HasPoints()) return 1;
  const Pt3D normal = SketchFrameFollowUnit(newNormal);
  // Nothing moves when the origin and the plane's points already fit the target, so a pure turn
  // about the normal is not carried out here.
  bool there = (old.origin - newOrigin).Length() <= kOnPlane;
  for (int i = 0; there && i < plane->NumDefPts; ++i)
    there = std::fabs(Pt3DPlaneDistance(plane->Pts[i], normal, newOrigin)) <= kOnPlane;
  if (there) return 1;
  // The move is measured from the sketch's stored frame, not from the plane's own points, so this
  // must run before that frame is replaced.
  const Xform3D xform = FrameToFrame(old, SketchAxes{newOrigin, normal, SketchFrameFollowUnit(newX)});
  Xform3D::TransformPoints(plane->NumDefPts, plane->Pts, xform);
  Xform3D::TransformDirections(1, &plane->Normal, xform);
  return 1;
}

short RebuildSketchRegion(EntData* entity) {
  SolidClass* sketch = AsSketch(entity);
  if (!sketch) return 1;
  // The region is rebuilt only if some dependant is a surface, kernel surface or solid; the search
  // ends at the first one found or at the end of the links.
  bool wanted = false;
  for (int n = 1; !wanted; ++n) {
    EntData* d = LinkDependant(sketch, LINK_ALL, n);
    if (!d) break;
    wanted = d->Header.IsType(EntKind::kSurface) || d->Header.IsType(EntKind::kKernelSurface) ||
             d->Header.IsType(EntKind::kSolid);
  }
  if (!wanted) return 1;
  EntityList profile;
  GetLinkedProfileCurves(sketch, profile);
  if (profile.empty()) return 1;
  zolList curves;
  for (EntData* c : profile) curves.Add(c);
  auto region = std::make_unique<ASurfClass>();
  region->Header.SetSubType(ASURF_PROFILE);
  region->Options[0] = kRegionFromCurves;
  // If the curves cannot be ordered or give no body, the sketch keeps the body it has, and the
  // answer is still 1.
  if (CurveChain::Order(&curves, region.get(), nullptr, 0) == 1 && GetAcisEntity(region.get())) {
    // Ids pass from the old body to the new one before the copy is put into the sketch, while the
    // old body is still at hand.
    if (kern::Body* old = GetAcisEntity(sketch)) TransferEntityIds(old, GetAcisEntity(region.get()), 0);
    CopyAcisEntity(region.get(), sketch, 0);
  }
  return 1;
}

// Lays the contents and axis lines out on the world XY plane: with origin (10, 0, 0) and world
// directions, the point (12, 3, 0) goes to (2, 3, 0). The stored frame is deliberately not
// changed, because TransformSketchFromWorld needs it for the way back. False, with nothing moved,
// for a zero normal.
bool TransformSketchToWorld(EntData* sketch, const EntityList& contents, Xform3D* out) {
  SketchAxes f;
  if (!SketchFrameOf(sketch, &f) || f.normal.Length() == 0) return false;
  const Xform3D xform = FrameToFrame(f, SketchAxes{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  if (out) *out = xform;
  MoveContents(sketch, contents, xform);
  MoveAxisLines(sketch, xform);
  return true;
}

// Undoes TransformSketchToWorld using the stored frame, so that frame must not change between the
// two calls unless the sketch is meant to land elsewhere.
short TransformSketchFromWorld(EntData* sketch, const EntityList& contents) {
  SketchAxes f;
  if (!SketchFrameOf(sketch, &f)) return 1;
  const Xform3D xform = FrameToFrame(SketchAxes{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, f);
  MoveContents(sketch, contents, xform);
  sketch->Header.SetOutOfDate(0);
  MoveAxisLines(sketch, xform);
  return 1;
}

namespace {
// While this is null, TransformDimensionAxes does nothing.
DimensionAxesTurner gDimensionAxesTurner = nullptr;
}  // namespace

void SetDimensionAxesTurner(DimensionAxesTurner turner) { gDimensionAxesTurner = turner; }

void TransformDimensionAxes(EntData* dimension, const Xform3D& xform) {
  if (dimension && gDimensionAxesTurner) gDimensionAxesTurner(dimension, xform);
}

void CarrySketchesWithSupport(EntData* support, const Xform3D& xform) {
  if (!support) return;
  // The sketches on the solid's faces stand on their planes; a sketch may
  // also name the solid itself.
  EntityList sketches;
  // The sketches are gathered before any is moved, and AddUnique keeps one that is reached both
  // through its plane and directly from being carried twice.
  for (int n = 1;; ++n) {
    EntData* d = LinkDependant(support, LINK_SKETCH, n);
    if (!d) break;
    if (AsSurface(d)) d = LinkDependant(d, LINK_SKETCH, 1);
    if (AsSketch(d) && d != support) AddUnique(sketches, d);
  }
  for (EntData* entity : sketches) {
    SolidClass* sketch = AsSketch(entity);
    SketchAxes old;
    EntityList contents;
    if (!SketchFrameOf(sketch, &old) || !CollectSketchContents(sketch, contents, false)) continue;
    // A sketch moved in the same selection as its support is left to that
    // move: carried too, it would move twice.
    SurfClass* plane = AsSurface(LinkSource(sketch, LINK_SKETCH, 1));
    bool selected = sketch->Header.Selected || (plane && plane->Header.Selected);
    for (const EntData* e : contents) selected = selected || (e && e->Header.Selected);
    if (selected) continue;
    // The origin moves as a point and the normal and X as directions. Both directions are made
    // unit again, so a scale in the transform does not reach the frame's axes.
    SketchAxes moved = old;
    Xform3D::TransformPoint(&moved.origin, old.origin, xform);
    Pt3D axes[2] = {old.normal, old.xDir};
    Xform3D::TransformDirections(2, axes, xform);
    moved.normal = SketchFrameFollowUnit(axes[0]);
    moved.xDir = SketchFrameFollowUnit(axes[1]);
    if (plane && plane->HasPoints()) {
      // Moved even when it lies in its own plane still: a turn about the
      // normal turns its axes.
      Repaint(plane);
      Xform3D::TransformPoints(plane->NumDefPts, plane->Pts, xform);
      Xform3D::TransformDirections(1, &plane->Normal, xform);
      plane->ComputeExtents(0);
    }
    // Runs after the plane was moved, with the frame computed above, and takes the axis lines
    // along.
    TransformSketch(sketch, contents, moved.normal, moved.xDir, moved.origin, 1);
  }
}

void InstallSketchFrameFollowing() {
  SetSketchSupportUpdate([](SolidClass* sketch, short mode) { return UpdateSketchFromSupport(sketch, mode); });
  SetSketchPlaneMovedHook(SketchPlaneMoved);
  SetSketchSupportCarrier([](SolidClass* support, const Xform3D& xform) { CarrySketchesWithSupport(support, xform); });
}
