// The common geometric operations of dimensions: regeneration, display
// points, transform, copy, extents, pick and explode. Each does what every
// kind shares and calls the row of the kind (DimTypeOps.h).
#include <algorithm>
#include <memory>
#include <new>

#include "base/zolList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SnapCache.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenClass.h"
#include "dimensions/DimenEdges.h"
#include "display/view/View.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"
#include "math/Xform3D.h"

namespace {

constexpr short kInsideRegeneration = 900;
constexpr short kProjectThroughView = 0x10;

bool IsSectionLabel(int s) { return s >= 99 && s <= 101; }
bool IsOrdinate(int s) { return s >= 96 && s <= 98; }
bool PicksDisplayPoints(int s) { return (s >= 99 && s <= 102) || s == 106; }

// Only ever grows the box, so the caller must seed min and max. With the view flag and a current
// view the point is projected first; without a view it counts in model coordinates.
void Widen(const Pt3D& p, short flags, Pt3D* min, Pt3D* max) {
  Pt3D q = p;
  if ((flags & kProjectThroughView) && gCurView) ViewClass::Project(gCurView, 1, &q, 0);
  min->x = std::min(min->x, q.x), min->y = std::min(min->y, q.y), min->z = std::min(min->z, q.z);
  max->x = std::max(max->x, q.x), max->y = std::max(max->y, q.y), max->z = std::max(max->z, q.z);
}

// Exact comparison is enough here: it recognises segments whose ends still hold the same initial
// value, not ones that are merely short.
bool DimenGeometrySame(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Pt3D ToView(const Pt3D& p) {
  Pt3D v = p;
  ViewClass::Project(gCurView, 1, &v, 0);
  return v;
}

// A text broken into the curves along its outlines, each with the text's
// pen and layer; a text without outlines of its own (drawn in the device
// font) goes as a copy of itself.
void ExplodeText(const TextClass& text, std::vector<EntData*>& list) {
  std::unique_ptr<EntData> copy(text.Copy(Xform3D()));
  auto* own = dynamic_cast<TextClass*>(copy.get());
  if (!own) return;
  own->Header.Member = 0;
  if (!own->HasOutlines()) own->BuildDisplayPoints(0, 0, 0);
  zolList curves;
  own->ToCurves(&curves, nullptr);
  // The list takes over each curve. The text copy stays alive through the loop because its header
  // data is copied to them.
  for (int i = 0; i < curves.Count(); ++i) {
    auto* curve = static_cast<EntData*>(curves.Get(i));
    CopyEntityData(own, curve);
    curve->Header.Member = 0;
    curve->Regenerate();
    list.push_back(curve);
  }
  // Without curves the list takes over the text copy itself; otherwise the copy is deleted on
  // return.
  if (curves.Count() == 0) list.push_back(copy.release());
}

}  // namespace

void DimenClass::RegenerateItems() {
  for (auto& item : items_)
    if (item && item->Header.OutOfDate) item->Regenerate();
}

void DimenClass::BuildDisplayPoints(short level, short, short) {
  RegenerateItems();
  if (const DimTypeOps* ops = DimTypeOpsFor(Header.SubType); ops && ops->buildDisplayPoints)
    ops->buildDisplayPoints(*this, level);
}

// The order matters: linked entities are brought up to date first, then the edge ids, and only
// then is the value measured and written. A false return leaves OutOfDate and NeedsRegen
// uncleared, so the dimension still counts as needing regeneration.
bool DimenClass::Regenerate() {
  if (!LINK_UpdateChildren(this)) return false;
  ReattachEdges(this);
  const DimTypeOps* ops = DimTypeOpsFor(Header.SubType);
  // A kind with a regeneration of its own builds its texts there (a frame
  // from its record, a label keeps what it says); the value of the others
  // is written here.
  const int s = Header.SubType;
  const bool label = (s >= 84 && s <= 91) || s == 103;
  if (!(ops && ops->regenerate) && !label && s != kSubtypeFrame) BuildValueText();
  // The kind places the texts; those it leaves alone regenerate with the
  // display points.
  for (auto& item : items_)
    if (item) item->Header.SetOutOfDate(1);
  if (ops && ops->regenerate) {
    // Section labels get their display points before their own regeneration runs, and again below
    // with everyone else.
    if (IsSectionLabel(Header.SubType)) BuildDisplayPoints(kInsideRegeneration, 0, 0);
    if (!ops->regenerate(*this)) return false;
  }
  // Recorded only after the kind has regenerated successfully, so a failure keeps the earlier
  // record for the next attempt to reattach.
  StoreEdgeRefs(this);
  BuildDisplayPoints(kInsideRegeneration, 0, 0);
  ComputeExtents(17);
  DropSnapCache(this);
  Header.OutOfDate = 0;
  NeedsRegen = 0;
  return true;
}

void DimenClass::Transform(XformRequest request) {
  // Style lengths are not points, so the matrix does not reach them and they are scaled here. When
  // GetScale gives nothing positive, the length of the first matrix row serves: a row (0, 3, 4)
  // gives 5. The line offset and text heights are left out of this call.
  if (request.xform.GetType() == XformType::kScale) {
    const Pt3D row{request.xform.m[0][0], request.xform.m[0][1], request.xform.m[0][2]};
    ScaleDimension(request.xform.GetScale() > 0 ? request.xform.GetScale() : row.Length(), false, false);
  }
  // A kind with its own transform replaces everything below, including the Regenerate call. Its
  // row also tells whether it marks the dependants itself, so that they are not marked here again.
  if (const DimTypeOps* ops = DimTypeOpsFor(Header.SubType); ops && ops->transform) {
    ops->transform(*this, request);
    if (request.mode != kXformQuiet && !ops->transformMarksDependants) LINK_MarkOutOfDate(0, this);
    return;
  }
  // Without defining points there is nothing to shift by reference, so the whole dimension moves
  // instead, plane and texts included.
  if ((!Pts || NumDefPts <= 0) && request.mode == kXformReferencedPoints) request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints) {
    // Only the translation row is used in this mode. The plane and texts are not transformed;
    // Regenerate below works from the shifted points.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    for (int i = 0; i < NumPointRefs; ++i) {
      const int index = PointRefs[i].index;
      if (index >= 0 && index < NumDefPts) Pts[index] = Pts[index] + shift;
    }
  } else {
    if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    TurnPlane(request.xform);
    TransformTexts(request);
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

void DimenClass::TurnPlane(const Xform3D& xform) {
  Pt3D axes[3] = {Style.XAxis, Style.YAxis, Style.ZAxis};
  Xform3D::TransformDirections(3, axes, xform);
  // Normalising drops any scale: an axis (1, 0, 0) doubled to (2, 0, 0) is stored as (1, 0, 0)
  // again.
  Style.XAxis = axes[0].Normalized(), Style.YAxis = axes[1].Normalized(), Style.ZAxis = axes[2].Normalized();
}

void DimenClass::TransformTexts(const XformRequest& request) {
  for (auto& item : items_)
    if (item) item->Transform(request);
}

// The caller owns the result, which is null when allocation fails. Even an identity xform goes
// through Transform, which is what regenerates the copy when its kind has no transform of its own.
EntData* DimenClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) DimenClass;
  if (!copy) return nullptr;
  if (Pts && NumDefPts > 0) copy->AssignPoints(Pts, NumDefPts);
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->Header.Selected = 0;
  // The texts are copied in place: the copy's own transform below moves
  // them once, with everything else.
  copy->SetStyle(Style, this);
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform = xform;
  copy->Transform(request);
  return copy;
}

void DimenClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max) return;
  for (int i = 0; DispPts && i < NumDispPts; ++i) Widen(Pt3D(&DispPts[i]), flags, min, max);
  if (!Pts || NumDefPts <= 0) return;
  // For an ordinate dimension only the second defining point counts; the first does not stretch
  // the box.
  if (IsOrdinate(Header.SubType)) {
    if (NumDefPts > 1) Widen(Pts[1], flags, min, max);
  } else {
    for (int i = 0; i < NumDefPts; ++i) Widen(Pts[i], flags, min, max);
  }
  Pt3D box[5];
  if (TextBox(0, box))
    for (int i = 0; i < 4; ++i) Widen(box[i], flags, min, max);
  if (const DimTypeOps* ops = DimTypeOpsFor(Header.SubType); ops && ops->addExtents)
    ops->addExtents(*this, *min, *max, flags);
}

// The tests run from most to least specific and the first that hits ends the search, so a defining
// point wins over a line, and a line over the text box.
short DimenClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  if (PickEntPoints(this, request, rect, record)) return 1;
  if (request->PickGeometry && PicksDisplayPoints(Header.SubType) && PickEntDisplayPoints(this, request, rect, record))
    return 1;
  if (PickEntSegments(this, request, rect, record)) return 1;
  if (PickEntDisplayVertices(this, request, rect, record)) return 1;
  bool hit = false;
  // Steps over the point pairs 0-1 and 2-3 of both arrays. Hits accumulate over all four segments
  // until the record is full, rather than stopping at the first.
  for (std::size_t k = 0; k <= 2; k += 2) {
    const Pt3D segments[2][2] = {{DimLinePts[k], DimLinePts[k + 1]}, {WitnessPts[k], WitnessPts[k + 1]}};
    for (const auto& segment : segments) {
      const Pt3D &a = segment[0], &b = segment[1];
      // A segment never set (both ends the same) is no line of the dimension.
      if (DimenGeometrySame(a, b) || record->HitCount >= record->HitCapacity()) continue;
      double t = 0;
      if (!PickSegment(a, b, rect, &t)) continue;
      if (PickAddHit(record, this, -1, a + t * (b - a), nullptr, 2)) hit = true;
    }
  }
  if (hit) return 1;
  Pt3D box[5];
  if (!Pts || NumDefPts <= 0 || !gCurView || !TextBox(0, box)) return 0;
  Pt3D screen[5];
  for (int i = 0; i < 5; ++i) {
    screen[i] = ToView(box[i]);
    // Depth is dropped so that the box lies in the plane z = 0, matching the query point and the
    // normal below.
    screen[i].z = 0;
  }
  const Pt3D up{0, 0, 1};
  PolygonPointQuery query;
  // The centre of the pick rectangle is tested: left 10 and right 14 give x = 12.
  query.point = {(rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2, 0};
  query.normal = &up;
  query.polygon = screen;
  // Four corners, since the fifth only repeats the first.
  query.count = 4;
  if (PointInPolygon3D(query) == 0) return 0;
  Pt3D on;
  // The hit lies on the middle line of the box, between the midpoints of its two end sides. A
  // dimension with three points reports its third point and index 2 instead.
  PickNearestOnSegment(rect, 0.5 * (box[0] + box[1]), 0.5 * (box[2] + box[3]), &on);
  const bool three = NumDefPts == 3;
  PickRecord::Init(record);
  if (!PickAddHit(record, this, three ? 2 : 0, three ? Pts[2] : on, nullptr, 3)) return 0;
  return 1;
}

int DimenClass::CopyItems(std::vector<EntData*>& list) const {
  // The list may already hold entries and one text can add several, so the count is taken as a
  // difference: 3 before and 10 after returns 7.
  const std::size_t first = list.size();
  const bool frame = Header.SubType == kSubtypeFrame;
  for (const auto& item : items_) {
    if (!item) continue;
    if (frame) {
      ExplodeText(*item, list);
      continue;
    }
    EntData* copy = item->Copy(Xform3D());
    if (!copy) continue;
    copy->Header.Member = 0;
    list.push_back(copy);
  }
  if (const DimTypeOps* ops = DimTypeOpsFor(Header.SubType); ops && ops->explode) ops->explode(*this, list);
  return static_cast<int>(list.size() - first);
}

// Leaves out untouched when it returns false.
bool DimenClass::FractionBar(Pt3D out[2]) const {
  const TextClass* denominator = GetItem(kSlotDenominator);
  if (!IsStackedFraction() || !denominator || denominator->GetText().empty()) return false;
  Pt3D box[5];
  if (!TextBox(0, box)) return false;
  // With box corners (0,0), (0,4), (10,4), (10,0) the middle line runs from (0,2) to (10,2).
  // Denominator corners 0 and 3 at (3,0) and (7,0) then drop onto it as (3,2) and (7,2), the ends
  // of the bar.
  const Pt3D left = 0.5 * (box[0] + box[1]), right = 0.5 * (box[2] + box[3]);
  Pt3D corners[5];
  denominator->Layout(0, denominator->HasPoints() ? denominator->Pts[0] : Pt3D{0, 0, 0}, corners);
  Pt3DFootOnLine(corners[0], left, right, &out[0]);
  Pt3DFootOnLine(corners[3], left, right, &out[1]);
  return true;
}
