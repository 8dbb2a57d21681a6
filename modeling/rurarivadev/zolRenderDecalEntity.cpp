// A decal following its owner: transforms, copies and regeneration on the
// face it sits on.
#include <cmath>
#include <new>
#include <string>

#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "acis/SurfaceCurvature.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "display/view/View.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"
#include "misc/transform/XformEntities.h"
#include "rurarivadev/zolRenderDecal.h"

namespace {

constexpr double kEdgeHoldDistance = 0.001;

// The factor of a transform whose 3x3 part is a uniform scale other than
// 1 (about any point); 0 for any other transform.
double UniformScaleOf(const Xform3D& xf) {
  const double s = xf.m[0][0];
  if (!(s > 0.0) || std::fabs(s - 1.0) < 1e-12) return 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(xf.m[i][j] - (i == j ? s : 0.0)) > 1e-12 * s) return 0.0;
  return s;
}

bool MovesAnything(const Xform3D& xf) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(xf.m[i][j] - (i == j ? 1.0 : 0.0)) > 1e-12) return true;
  return false;
}

Pt3D UnitOr(Pt3D v, const Pt3D& fallback) {
  const double length = v.Length();
  return length > 0.0 ? (1.0 / length) * v : fallback;
}

// Whether point 0, the location, is among the referenced points.
bool ReferencesLocation(const zolRenderDecal& decal) {
  for (std::int32_t i = 0; i < decal.NumPointRefs; ++i)
    if (decal.PointRefs[i].index == 0) return true;
  return false;
}

// The change of the decal's rotation that a transform with a rotation part
// makes: the angle from the new zero-rotation x axis to the image of the
// old one, signed about the new normal.
double RotationChange(const zolRenderDecal& decal, const Xform3D& xf) {
  if (!(xf.GetType() & XformType::kRotation) || decal.NumDefPts < 2) return 0.0;
  Pt3D p0, p1;
  decal.GetPts(&p0, 0);
  decal.GetPts(&p1, 1);
  const Pt3D n = UnitOr(p0 - p1, Pt3D(0, 0, 1));
  Pt3D q0, q1;
  Xform3D::TransformPoint(&q0, p0, xf);
  Xform3D::TransformPoint(&q1, p1, xf);
  const Pt3D n2 = UnitOr(q0 - q1, Pt3D(0, 0, 1));
  Pt3D x, y, x2, y2;
  if (!Pt3DAxesFromDirection(n, &x, &y) || !Pt3DAxesFromDirection(n2, &x2, &y2)) return 0.0;
  Pt3D tip;
  Xform3D::TransformPoint(&tip, p0 + x, xf);
  const Pt3D h = tip - q0;
  double a = Pt3DAngleDeg(x2, h);
  const Pt3D c = Pt3DCross(x2, h);
  if (c.Length() > 0.0 && Pt3DAngleDeg(c, n2) > 90.0) a = -a;
  return a;
}

}  // namespace

// The wrap centre counts only while the points are shown and the normal is
// free: for the call the decal holds the location alone otherwise.
class CountedPoints {
 public:
  explicit CountedPoints(zolRenderDecal& decal) : decal_(decal), kept_(decal.NumDefPts) {
    const bool both = (decal.Header.DisplayFlags & kShowPointsBit) != 0 && !decal._LockNormal;
    if (kept_ > 1 && !both) decal.NumDefPts = 1;
  }
  ~CountedPoints() { decal_.NumDefPts = kept_; }
  CountedPoints(const CountedPoints&) = delete;
  CountedPoints& operator=(const CountedPoints&) = delete;

 private:
  static constexpr std::uint8_t kShowPointsBit = 0x01;
  zolRenderDecal& decal_;
  decltype(zolRenderDecal::NumDefPts) kept_;
};

void zolRenderDecal::ComputeExtents(short flags) {
  const CountedPoints counted(*this);
  EntData::ComputeExtents(flags);
}

void zolRenderDecal::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  const CountedPoints counted(*this);
  EntData::GetExtents(flags, min, max);
}

void zolRenderDecal::DrawGeometry(short mode) {
  // The outline is built from both points, whichever count for the drawing.
  if (!DispPts) BuildDisplayPoints(2, 0, 0);
  const CountedPoints counted(*this);
  EntData::DrawGeometry(mode);
}

short zolRenderDecal::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  {
    const CountedPoints counted(*this);
    if (EntData::Pick(request, rect, record)) return 1;
  }
  // A click inside the decal's outline picks it too: the outline, without
  // its three axis segments, seen in the view.
  if (!rect || !record || !gCurView || NumDefPts < 1) return 0;
  Pt3D outline[kOutlinePoints];
  const int count = BuildOutline(outline, -1.0) - kAxisPoints;
  if (count < 3) return 0;
  for (int i = 0; i < count; ++i) {
    ViewClass::Project(gCurView, 1, &outline[i], 0);
    outline[i].z = 0;
  }
  const Pt3D up{0, 0, 1};
  PolygonPointQuery query;
  query.point = {(rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2, 0};
  query.normal = &up;
  query.polygon = outline;
  query.count = count;
  if (!PointInPolygon3D(query)) return 0;
  Pt3D location;
  GetPts(&location, 0);
  return PickAddHit(record, this, 0, location, nullptr, 2) ? 1 : 0;
}

void zolRenderDecal::Transform(XformRequest request) {
  std::int16_t mode = request.mode;
  if (NumDefPts < 1 || NumPointRefs == 0 || !PointRefs) mode = kXformAllPoints;
  if (mode == kXformReferencedPoints && !ReferencesLocation(*this)) return;
  const Xform3D& xf = request.xform;
  if (const double scale = UniformScaleOf(xf); scale > 0.0) {
    SetWidth(_Width * scale);
    SetHeight(_Height * scale);
  } else {
    EntData* body = FindOwnerBody();
    if (!body) return;
    Pt3D p0, moved;
    GetPts(&p0, 0);
    Xform3D::TransformPoint(&moved, p0, xf);
    // A transform that moves nothing drops the pick point.
    const Pt3D* pick = MovesAnything(xf) ? request.pickPoint : nullptr;
    if (pick && gCurView) {
      // The decal goes to the face under the cursor, seen along the view;
      // held near an edge it stays, the face there being ambiguous.
      const Pt3D d = gCurView->target - gCurView->eye;
      const Pt3D start = *pick - d;
      Pt3D hit[2], normal;  // an edge test gives a straight edge's midpoint too
      double u = 0, v = 0;
      int id = -1;
      if (RayTestAcisEntity(body, 2, d.x, d.y, d.z, start, kEdgeHoldDistance, hit, &normal, &u, &v, &id)) return;
      if (!RayTestAcisEntity(body, 1, d.x, d.y, d.z, start, kEdgeHoldDistance, hit, &normal, &u, &v, &id)) return;
      _FaceId = id;
      _FaceU = u;
      _FaceV = v;
      moved = hit[0];
    } else {
      _Rotation += RotationChange(*this, xf);
    }
    if (mode == kXformReferencedPoints) {
      SetPts(0, moved);
    } else if (HasPoints()) {
      Xform3D::TransformPoints(NumDefPts, Pts, xf);
    }
  }
  Regenerate();
  if (mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* zolRenderDecal::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) zolRenderDecal(*this);
  if (!copy) return nullptr;
  EntData* owner = GetOwner();
  if (owner && owner->Header.Kind == EntKind::kSolid) owner = SolidFeatureRebuild(owner, 1);
  if (owner) {
    LINK_AddLink(owner, copy, LINK_RENDER_DECAL, 0, LinkFlag::kDependency);
    // A copy for the clipboard keeps its way to the owner, but the owner
    // does not list it among its decals.
    if (globals && globals->Clipboard && gEntList == globals->Clipboard) LINK_RemoveLinkTo(copy, owner);
  }
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = xform;
  copy->Transform(request);
  return copy;
}

bool zolRenderDecal::Regenerate() {
  if (!LINK_UpdateChildren(this)) {
    if (globals) globals->UpdateSucceeded = 0;
    return false;
  }
  EntData* body = FindOwnerBody();
  if (!body || _FaceId < 0) return false;
  if (refindFaceParams_) {
    refindFaceParams_ = false;
    // The owner may already stand where a pending move took it.
    Pt3D location, carried;
    GetPts(&location, 0);
    Xform3D::TransformPoint(&carried, location, gMoveXform);
    FindEntityFaceParams(body, _FaceId, carried, &_FaceU, &_FaceV);
  }
  Pt3D q(0, 0, 0), m(0, 0, 1);
  double c1 = 0.0, c2 = 0.0, r = 0.0;
  if (!EvaluateEntityFace(body, _FaceId, _FaceU, _FaceV, &q, &m)) {
    // The decal keeps its place and its face: the face may come back.
    MSGLOG_Warning(("A decal's face " + std::to_string(_FaceId) + " is no longer on its body.").c_str(),
                   "modeling/rurarivadev/zolrenderdecal", __LINE__);
    return false;
  }
  if (NumDefPts >= 2) {
    r = GetWrapRadius();
    if (!_LockNormal) m = GetNormal();
    if (_WrapAuto) FaceCurvaturesAtParam(body, _FaceId, _FaceU, _FaceV, &c1, &c2, &straight_);
  }
  // Carried by its owner's move: undo takes the decal back with the owner,
  // and it turns as the owner turned. A decal that moved itself has done so.
  if (MovesAnything(gMoveXform) && !Header.Selected) {
    UndoAction(6, 0);
    _Rotation += RotationChange(*this, gMoveXform);
  }
  return PlaceAt(q, m, c1, c2, r) != 0;
}
