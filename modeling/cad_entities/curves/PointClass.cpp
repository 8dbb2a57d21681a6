/*
 * Implements the point entity and the owner points that generate sets of other points. Regenerate
 * brings the parents up to date, then picks a Regen method by subtype; each of these computes
 * positions from the linked parents and passes them to SyncChildPoints, which moves, makes or
 * deletes the linked points to match. The counts that drive curve and grid sets live in countU and
 * countV and travel through files inside borrowed header fields. Deletions go through the undo
 * recorder when there is one, and new points must enter the current entity list before they are
 * linked to their owner.
 */
#include "cad_entities/curves/PointClass.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "acis/AcisPicks.h"
#include "acis/SurfaceOps.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveConversions.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"

std::uint8_t gDefaultPointStyle = PointStyle::kCross;

namespace {

PointPlaneQuery gPlaneQuery = nullptr;

bool IsOwner(std::uint8_t subType) {
  return subType == PointSubType::kCurvePlaneOwner || subType == PointSubType::kAlongCurveOwner ||
         subType == PointSubType::kSurfaceGridOwner;
}

// Clamps rather than wraps, so that a count fits one stored byte: -3 becomes 0 and 300 becomes
// 255.
std::uint8_t CountByte(int count) { return static_cast<std::uint8_t>(count < 0 ? 0 : count > 255 ? 255 : count); }

// Erased from the screen while it changes; a no-op without a window.
void EraseIfVisible(EntData* e) {
  if (e->IsVisible()) e->Draw(0);
}

// The point is erased while it still counts as visible. The deleted mark is set directly only when
// there is no undo recorder or the recorder does not take the change.
void DeleteSurplus(PointClass* child) {
  EraseIfVisible(child);
  if (!gUndoRecorder || !gUndoRecorder->RecordFlag(child, UndoFlag::kDelete)) child->Header.SetDeleted(2);
}

// A grid point further than this from the surface's faces lies beyond a
// trimmed boundary.
constexpr double kOnFace = 0.0001;

// Grid points the faces do not reach are kept but not shown; the others are
// shown again.
void HidePointsOffFaces(PointClass* owner, EntData* surface) {
  EntData* child = nullptr;
  for (int i = 1; LINK_GetCLink(owner->Links, LINK_PT_ALONG_CURVE, i, &child); ++i) {
    auto* point = dynamic_cast<PointClass*>(child);
    if (!point || point->Header.Deleted) continue;
    Pt3D foot;
    double u = 0, v = 0;
    int face = -1;  // all faces
    // A point for which no closest point is found is treated like one too far away and hidden; it
    // stays linked, so a later pass can show it again.
    const bool on = ClosestPointOnEntityFaces(surface, point->Position(), &foot, &u, &v, &face) &&
                    Pt3DDistance(foot, point->Position()) <= kOnFace;
    point->Header.Shown = on ? 1 : 0;
  }
}

// Initialising this constant at program start registers the factory; the value itself is not
// needed. The factory gives null when memory runs out.
const bool kPointClassRegistered =
    RegisterEntityClass(EntKind::kPoint, []() -> EntData* { return new (std::nothrow) PointClass; });

}  // namespace

void SetPointPlaneQuery(PointPlaneQuery query) { gPlaneQuery = query; }

PointClass::PointClass() {
  Header.SetKind(EntKind::kPoint);
  Header.Pen.SetValue2(gDefaultPointStyle);
}

PointClass* PointClass::ConstructAt(const Pt3D& position) {
  auto* point = new (std::nothrow) PointClass;
  if (!point) return nullptr;
  point->SetPosition(position);
  point->Regenerate();
  return point;
}

// A single existing point is overwritten in place; otherwise the point array is assigned anew.
// Extents are not updated here, so callers follow with Regenerate or ComputeExtents.
void PointClass::SetPosition(const Pt3D& position) {
  if (NumDefPts == 1 && Pts) {
    Pts[0] = position;
  } else {
    AssignPoints(&position, 1);
  }
}

Pt3D PointClass::Position() const { return NumDefPts >= 1 && Pts ? Pts[0] : Pt3D{0, 0, 0}; }

EntData* PointClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) PointClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  // The counts are members of this class and must be in place before Regenerate, which reads them
  // for owner subtypes.
  copy->countU = countU;
  copy->countV = countV;
  copy->Regenerate();
  return copy;
}

bool PointClass::Regenerate() {
  if (NumDefPts < 1 || !Pts) return false;
  const Pt3D p = Pts[0];
  // An infinite or NaN coordinate is turned away before any parent is updated or any extents are
  // computed from it.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  bool result = true;
  switch (Header.SubType) {
    case PointSubType::kCurvePlaneOwner: result = RegenCurvePlaneSet(); break;
    case PointSubType::kAlongCurveOwner: result = RegenAlongCurveSet(); break;
    case PointSubType::kSurfaceGridOwner: result = RegenSurfaceGridSet(); break;
    default: break;
  }
  // These steps run even when a set method answered false, so the point's own out-of-date mark is
  // cleared in that case too and only the return value tells of the failure. The earlier returns
  // leave the mark as it was.
  ComputeExtents(17);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return result;
}

void PointClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max || NumDefPts < 1 || !Pts) return;
  double s = 0;
  if (gCurView) {
    Pt3D a, b;
    ViewClass::ScreenToModel(gCurView, 0, 0, &a.x, &a.y, &a.z);
    ViewClass::ScreenToModel(gCurView, 3, 0, &b.x, &b.y, &b.z);
    // The margin is the model distance between screen positions 0 and 3, so it changes with the
    // zoom: at 0.5 model units per pixel the box reaches 1.5 each way. Without a view, or with a
    // distance that is not finite, the box is the point itself.
    s = Pt3DDistance(a, b);
    if (!std::isfinite(s)) s = 0;
  }
  const Pt3D p = Pts[0];
  const Pt3D box[3] = {p, p - Pt3D{s, s, s}, p + Pt3D{s, s, s}};
  Pt3DListBounds(box, 3, 0, flags, min, max);
}

short PointClass::Save(ModelStream* stream, short mode, short fileVersion) {
  if (!IsOwner(Header.SubType)) return CurveClass::Save(stream, mode, fileVersion);
  const std::uint8_t drawn = Header.Drawn;
  const std::int16_t layer = Header.LayerId;
  // The header is changed only for the length of the base class's save and put back whatever the
  // result. With countU 12, countV 7 and layer 0x0203, the record gets 12 in Drawn and 0x0207 in
  // LayerId, the layer's high byte being kept.
  Header.Drawn = CountByte(countU);
  Header.LayerId = static_cast<std::int16_t>((layer & ~0xFF) | CountByte(countV));
  const short result = CurveClass::Save(stream, mode, fileVersion);
  Header.Drawn = drawn;
  Header.LayerId = layer;
  return result;
}

short PointClass::Load(ModelStream* stream, short mode) {
  const short result = CurveClass::Load(stream, mode);
  if (IsOwner(Header.SubType)) {
    countU = Header.Drawn;
    countV = static_cast<std::int16_t>(Header.LayerId & 0xFF);
    Header.Drawn = 1;
  }
  return result;
}

// A missing or unsuitable parent, or no installed plane query, keeps the existing points and still
// succeeds. A section query that fails is different: it counts as no crossings, and
// SyncChildPoints then deletes the points and removes their links.
bool PointClass::RegenCurvePlaneSet() {
  EntData* curve = nullptr;
  EntData* plane = nullptr;
  if (!LINK_GetPLink(Links, LINK_PLNCURVE_ISECT, 1, &curve) || !LINK_GetPLink(Links, LINK_PLNCURVE_ISECT, 2, &plane))
    return true;
  if (!curve || !plane || curve->HasCurveBlock() != 1 || plane->Header.SubType != 10 || !gPlaneQuery) return true;
  Pt3D point, normal;
  if (!gPlaneQuery(plane, &point, &normal)) return true;
  Pt3D crossings[kCurveSectionRoom];
  short count = kCurveSectionRoom;
  if (!CurvePointQuery(curve, &point, &normal, crossings, &count)) count = 0;
  SyncChildPoints(this, crossings, count, LINK_PLNCURVE_ISECT, true);
  return true;
}

bool PointClass::RegenAlongCurveSet() {
  EntData* parent = nullptr;
  if (!LINK_GetPLink(Links, LINK_PT_ALONG_CURVE, 1, &parent) || !parent) return false;
  auto* curve = dynamic_cast<CurveClass*>(parent);
  if (!curve) return false;
  const int n = countU < 1 ? 1 : countU;
  const double length = curve->GetLength(0, 1);
  // Both ends of the curve get a point, hence n - 1 steps: a length of 12 with 4 points gives
  // distances 0, 4, 8 and 12. One point sits at the start, and a length that is not finite gives
  // step 0. Positions that cannot be evaluated are left out, so fewer than n may result.
  const double step = n > 1 && std::isfinite(length) ? length / (n - 1) : 0;
  std::vector<Pt3D> points;
  points.reserve(static_cast<std::size_t>(n));
  double distance = 0;
  for (int i = 0; i < n; ++i, distance += step) {
    Pt3D at;
    double t = 0;
    if (i == 0 ? curve->Evaluate(0, 0, &at, nullptr) : curve->PointAtDistance(distance, &at, nullptr, &t))
      points.push_back(at);
  }
  SyncChildPoints(this, points.data(), static_cast<int>(points.size()), LINK_PT_ALONG_CURVE, true);
  return true;
}

bool PointClass::RegenSurfaceGridSet() {
  EntData* surface = nullptr;
  if (!LINK_GetPLink(Links, LINK_PT_ALONG_CURVE, 1, &surface) || !surface) return false;
  const int n = countU, m = countV;
  // Each direction needs two points, as the parameters divide by n - 1 and m - 1; 3 by 2 gives u
  // of 0, 0.5 and 1, each with v of 0 and 1. A smaller count leaves the existing points alone.
  if (n < 2 || m < 2) return true;
  std::vector<Pt3D> points;
  points.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < m; ++j) {
      Pt3D p, normal;
      if (EvaluateSurfaceEntity(surface, static_cast<double>(i) / (n - 1), static_cast<double>(j) / (m - 1), &p,
                                &normal, 1))
        points.push_back(p);
    }
  }
  // New points are not drawn here, because whether they show is settled only by the next call.
  SyncChildPoints(this, points.data(), static_cast<int>(points.size()), LINK_PT_ALONG_CURVE, false);
  HidePointsOffFaces(this, surface);
  return true;
}

void PointClass::SyncChildPoints(PointClass* owner, const Pt3D* points, int count, std::uint8_t linkKind, bool draw) {
  if (!owner || count < 0 || (count > 0 && !points)) return;
  std::vector<PointClass*> children;
  EntData* child = nullptr;
  for (int i = 1; LINK_GetCLink(owner->Links, linkKind, i, &child); ++i)
    if (auto* point = dynamic_cast<PointClass*>(child)) children.push_back(point);
  // An empty result also cuts the links, so these points cannot be taken back later. A smaller
  // count above zero keeps them: five points brought to three leave the last two deleted but
  // linked, and a later count of five revives them.
  if (count == 0) {
    for (PointClass* c : children) {
      DeleteSurplus(c);
      LINK_RemoveLinks(c, gUndoRecorder != nullptr, false);
    }
    return;
  }
  const int kept = std::min(count, static_cast<int>(children.size()));
  for (int i = 0; i < kept; ++i) {
    PointClass* c = children[static_cast<std::size_t>(i)];
    EraseIfVisible(c);
    // A point a smaller count deleted comes back when the count grows.
    if (c->Header.Deleted) c->Header.SetDeleted(0);
    c->SetPosition(points[i]);
    c->ComputeExtents(17);
    if (c->IsVisible()) c->Draw(1);
  }
  for (int i = kept; i < count; ++i) {
    PointClass* made = ConstructAt(points[i]);
    if (!made) continue;
    if (!gEntList || !gEntList->Append(made)) {
      delete made;
      continue;
    }
    made->UndoAction(3, 0);
    if (draw && made->IsVisible()) made->Draw(1);
    LINK_AddLink(owner, made, linkKind, 0, 1);
  }
  // Points already deleted by an earlier pass are skipped, so their deletion is not recorded
  // twice.
  for (std::size_t i = static_cast<std::size_t>(count); i < children.size(); ++i)
    if (!children[i]->Header.Deleted) DeleteSurplus(children[i]);
}

short PointClass::Evaluate(short, double, Pt3D* outPoint, Pt3D* outTangent) {
  if (NumDefPts < 1 || !Pts) return 0;
  if (outPoint) *outPoint = Pts[0];
  if (outTangent) *outTangent = {0, 0, 0};
  return 1;
}

short PointClass::ClosestPoint(short, Pt3D, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) {
  if (NumDefPts < 1 || !Pts) return 0;
  if (outPoint) *outPoint = Pts[0];
  if (outTangent) *outTangent = {0, 0, 0};
  if (ioParam) *ioParam = 0;
  return 1;
}

EntData* PointClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short) {
  if (!planePoint || !planeNormal || NumDefPts < 1 || !Pts) return nullptr;
  const double length = planeNormal->Length();
  if (!(length > 0)) return nullptr;
  const Pt3D n = (1.0 / length) * *planeNormal;
  const Pt3D p = Pts[0];
  // Subtracts the signed distance to the plane along its unit normal. For p = (1, 2, 5), plane
  // point (0, 0, 2) and normal (0, 0, 4), n is (0, 0, 1), the distance is 3 and the foot is (1, 2,
  // 2).
  const Pt3D foot = p - Pt3DDot(p - *planePoint, n) * n;
  auto* point = new (std::nothrow) PointClass;
  if (!point) return nullptr;
  EntHeader::InitForCopy(&Header, &point->Header);
  point->SetPosition(foot);
  point->Regenerate();
  return point;
}
