/*
 * Shows and edits polygon outline, fill and construction values, choosing its fields by polygon
 * subtype. AddEntity folds the values of each accepted polygon into shared state that also records
 * whether the polygons disagree. FillControls displays that state, and Activate shows the control
 * group that suits the folded subtype. ApplyChanges first reads the fields back against the same
 * state and then writes what changed to the polygons. A mix of subtypes leaves just outline and
 * fill editable, and vertices can be edited for a single polygon through points.
 */
#include "dialogs/EntEditPolygonPage.h"

#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/PolyClass.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kEntEditPolygonPageTextX = 134, kEntEditPolygonPageTextY = 135, kEntEditPolygonPageTextZ = 136,
                        kTextOutline = 2377, kTextFill = 2378, kEntEditPolygonPageTextOff = 2379,
                        kEntEditPolygonPageTextOn = 2380, kEntEditPolygonPageTextDiameter = 378, kTextSides = 2381,
                        kEntEditPolygonPageTextKind = 2382, kTextCircumscribed = 2383, kTextInscribed = 2384,
                        kTextSizeX = 70, kTextSizeY = 2203, kTextPoint = 2374, kTextStarPoints = 5760,
                        kTextStarOuter = 5761, kTextStarInner = 5762;
// FillControls stores these in place of a mixed value, so that what the user picks or types later
// compares as different. 99 matches neither list item 0 nor 1, and -1 does not match a typed
// polygon count.
constexpr std::int16_t kMixedOnOff = 99, kMixedCount = -1;

bool IsRegular(std::uint8_t s) { return s == PolyClass::kSubtypeInscribed || s == PolyClass::kSubtypeCircumscribed; }
bool IsRectangle(std::uint8_t s) { return s >= PolyClass::kSubtypeCentreRect && s <= PolyClass::kSubtypeCornerRect3; }
bool IsStar(std::uint8_t s) { return s == PolyClass::kSubtypeStar; }

// The test on `to` covers both indices because callers pass `from` as 0. Reading point 2 needs at
// least three defining points; with fewer the distance is 0.
double Distance(const PolyClass& p, int from, int to) {
  if (!p.Pts || p.NumDefPts <= to) return 0;
  return (p.Pts[to] - p.Pts[from]).Length();
}

// Moves point `to` along its direction from point `from` to the distance.
void PlaceAt(PolyClass& p, int from, int to, double distance) {
  // The direction is taken before the point is overwritten, so resizing does not turn the shape.
  // With `from` at (1, 0), `to` at (4, 0) and a distance of 5, the point lands at (6, 0).
  if (!p.Pts || p.NumDefPts <= to) return;
  Pt3D scaled;
  Pt3DScaleTo(&scaled, p.Pts[to] - p.Pts[from], distance);
  p.Pts[to] = p.Pts[from] + scaled;
}

}  // namespace

// Later values are compared with the first one, and `mixed` stays set once raised. Folding 5, 6, 5
// leaves value 5 and mixed true.
void zolPolygonEditPage::FoldedShort::Fold(bool first, std::int16_t v) {
  if (first) {
    value = v;
    mixed = false;
  } else if (v != value) {
    mixed = true;
  }
}

zolPolygonEditPage::zolPolygonEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  // Without a ready builder the page keeps no point list; Accepts and FillControls both test
  // HasList for that case.
  PageControlBuilder add(GetDialog(), this);
  if (!add.Ready()) return;
  // Labels with id -1 stay visible for every subtype. The labels further down have ids of their
  // own because Activate must hide them together with their fields.
  add.Label(-1, DialogRect(1, 8, 62, 21), kTextOutline);
  add.DropList(kOutline, DialogRect(68, 4, 194, 84), {kEntEditPolygonPageTextOff, kEntEditPolygonPageTextOn});
  add.Label(-1, DialogRect(1, 29, 62, 42), kTextFill);
  add.DropList(kFill, DialogRect(68, 26, 194, 105), {kEntEditPolygonPageTextOff, kEntEditPolygonPageTextOn});
  // Three groups share the rows below; at most one is shown.
  add.Label(kStarOuterLabel, DialogRect(1, 58, 62, 71), kTextStarOuter);
  add.Edit(kStarOuter, DialogRect(68, 55, 194, 77));
  add.Label(kStarInnerLabel, DialogRect(1, 82, 62, 95), kTextStarInner);
  add.Edit(kStarInner, DialogRect(68, 79, 194, 102));
  add.Label(kStarPointsLabel, DialogRect(1, 106, 62, 119), kTextStarPoints);
  add.Edit(kStarPoints, DialogRect(68, 103, 194, 125));
  add.Label(kDiameterLabel, DialogRect(1, 58, 62, 71), kEntEditPolygonPageTextDiameter);
  add.Edit(kDiameter, DialogRect(68, 55, 194, 77));
  add.Label(kSidesLabel, DialogRect(1, 82, 62, 95), kTextSides);
  add.Edit(kSides, DialogRect(68, 79, 194, 102));
  add.Label(kInscribedLabel, DialogRect(1, 106, 62, 119), kEntEditPolygonPageTextKind);
  add.DropList(kInscribed, DialogRect(68, 103, 194, 215), {kTextCircumscribed, kTextInscribed});
  add.Label(kSizeXLabel, DialogRect(1, 58, 62, 71), kTextSizeX);
  add.Edit(kSizeX, DialogRect(68, 55, 194, 77));
  add.Label(kSizeYLabel, DialogRect(1, 82, 62, 95), kTextSizeY);
  add.Edit(kSizeY, DialogRect(68, 79, 194, 102));
  // The vertex editor uses the same area as the subtype groups, from row 48 down. Activate shows
  // it only while EditsPoints holds.
  add.Group(kFrame, DialogRect(0, 48, 194, 217), kTextPoint);
  add.Label(kLabelX, DialogRect(26, 67, 38, 80), kEntEditPolygonPageTextX);
  zolEditControl* x = add.Edit(kX, DialogRect(44, 64, 190, 86));
  add.Label(kLabelY, DialogRect(26, 90, 38, 103), kEntEditPolygonPageTextY);
  zolEditControl* y = add.Edit(kY, DialogRect(44, 86, 190, 109));
  add.Label(kLabelZ, DialogRect(26, 112, 38, 125), kEntEditPolygonPageTextZ);
  zolEditControl* z = add.Edit(kZ, DialogRect(44, 109, 190, 132));
  zolListControl* list = add.List(kList, DialogRect(2, 133, 190, 214));
  points.Attach(GetDialog(), list, kFrame, x, y, z);
}

bool zolPolygonEditPage::Accepts(const EntData* entity) const {
  return entity && valid && points.HasList() && entity->Header.Kind == EntKind::kPolygon &&
         !IsDrawingViewChild(entity);
}

void zolPolygonEditPage::AddValues(PolyClass& polygon, bool first) {
  // The subtype is folded first because it decides which values are comparable. Once it is
  // kMixedSubtype it stays so for the remaining polygons, as no further subtype can bring it back.
  const std::uint8_t s = polygon.Header.SubType;
  if (first)
    subType = s;
  else if (s != subType)
    subType = kMixedSubtype;
  if (subType == kMixedSubtype || subType < PolyClass::kSubtypeInscribed || subType > PolyClass::kSubtypeStar)
    return;
  // ShapeValue holds the side count of a regular polygon and the point count of a star. Rounding
  // gives 6 for a stored 5.9999, where a plain cast would give 5.
  const auto count = static_cast<std::int16_t>(std::lround(polygon.Own.ShapeValue));
  if (IsRegular(subType)) {
    sides.Fold(first, count);
    // Point 0 is the centre and point 1 lies at the radius, so the distance is doubled: a radius
    // of 3 folds as a diameter of 6. Stars use point 1 for the outer and point 2 for the inner
    // diameter.
    diameter.Fold(first, 2 * Distance(polygon, 0, 1));
  } else if (IsStar(subType)) {
    starPoints.Fold(first, count);
    starOuter.Fold(first, 2 * Distance(polygon, 0, 1));
    starInner.Fold(first, 2 * Distance(polygon, 0, 2));
  } else {
    sizeX.Fold(first, polygon.Own.Width);
    sizeY.Fold(first, polygon.Own.Height);
  }
}

// A null entity fails the cast and is refused like any foreign one. Nothing is folded before the
// checks pass, so a refused entity leaves the shown values alone.
bool zolPolygonEditPage::AddEntity(EntData* entity) {
  auto* polygon = dynamic_cast<PolyClass*>(entity);
  if (!polygon || !Accepts(entity)) return Refuse();
  // Must be taken before AppendEntity, since an empty entity list is what marks the first polygon
  // and restarts each fold.
  const bool first = Entities().empty();
  outline.Fold(first, polygon->Own.OutlineShown ? 1 : 0);
  // Only on or off is folded, not the pattern: two polygons with patterns 1 and 4 both count as
  // filled and are not mixed.
  fill.Fold(first, polygon->Own.FillPattern ? 1 : 0);
  AddValues(*polygon, first);
  AppendEntity(entity);
  return true;
}

// Activate and ApplyChanges both rely on this, so vertices are written only when the editor was on
// show. Several polygons through points can still get outline and fill.
bool zolPolygonEditPage::EditsPoints() const {
  return subType == PolyClass::kSubtypePoints && Entities().size() == 1;
}

// A mixed value clears the selection. ReadOnOff treats no selection as no change, so an untouched
// mixed list leaves each polygon its own setting.
void zolPolygonEditPage::ShowOnOff(std::int32_t id, FoldedShort& folded) {
  if (folded.mixed) folded.value = kMixedOnOff;
  if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(id)))
    list->SetSelection(folded.mixed ? -1 : folded.value);
}

// A mixed count shows as an empty field and is stored as -1, so ReadCount can take a typed count
// even if it equals the first polygon's.
void zolPolygonEditPage::ShowCount(std::int32_t id, FoldedShort& folded) {
  zolDialog* owner = GetDialog();
  if (!owner) return;
  if (folded.mixed) {
    owner->SetControlText(id, "");
    folded.value = kMixedCount;
  } else {
    owner->SetControlShort(id, folded.value);
  }
}

bool zolPolygonEditPage::FillControls() {
  if (!points.HasList() || !zolEntEditCtlPage::FillControls()) return false;
  zolDialog* owner = GetDialog();
  ShowOnOff(kOutline, outline);
  ShowOnOff(kFill, fill);
  if (subType == PolyClass::kSubtypePoints) {
    points.Clear();
    if (Entities().size() == 1) {
      const EntData* polygon = Entities().front();
      // The last defining point closes the outline and is not listed.
      const int n = polygon->GetNumDefPoints();
      // A polygon with 5 defining points lists 4. ApplyChanges passes the same reduced count to
      // WriteMovedPoints, and the two must agree.
      points.Build(polygon, n - 1, n - 1);
    }
    if (!points.Pairs().empty()) {
      // The list is filled before item 0 is selected. SelectPoint then follows, just as
      // HandleControlEvent calls it after a pick by the user.
      points.FillList();
      points.List()->SetSelection(0);
      points.SelectPoint();
    }
  } else if (IsRegular(subType)) {
    ShowLengthField(owner, kDiameter, diameter);
    ShowCount(kSides, sides);
    // Item 0 is circumscribed and item 1 inscribed, in the order the constructor adds them;
    // ApplyChanges maps the items back the same way.
    if (auto* list = dynamic_cast<zolBaseListControl*>(FindControlById(kInscribed)))
      list->SetSelection(subType == PolyClass::kSubtypeInscribed ? 1 : 0);
  } else if (IsRectangle(subType)) {
    ShowLengthField(owner, kSizeX, sizeX);
    ShowLengthField(owner, kSizeY, sizeY);
  } else if (IsStar(subType)) {
    ShowLengthField(owner, kStarOuter, starOuter);
    ShowLengthField(owner, kStarInner, starInner);
    ShowCount(kStarPoints, starPoints);
  }
  return true;
}

// Only the mixed flags and the subtype are cleared here. The old values may stay, because the
// first fold after a reset overwrites them.
void zolPolygonEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  points.Forget();
  outline.mixed = fill.mixed = sides.mixed = starPoints.mixed = false;
  diameter.mixed = starOuter.mixed = starInner.mixed = sizeX.mixed = sizeY.mixed = false;
  subType = 0;
}

void zolPolygonEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  zolDialog* owner = GetDialog();
  if (!show || !owner) return;
  const bool regular = IsRegular(subType), rectangle = IsRectangle(subType), star = IsStar(subType);
  const bool editor = EditsPoints();
  // These loops rely on each group's ids being consecutive in ControlId, labels included: 552 to
  // 557 here, then 570 to 575, 558 to 561 and 562 to 569. A new control must get an id inside its
  // group's range to be shown and hidden with it.
  for (std::int32_t id = kDiameter; id <= kInscribedLabel; ++id) owner->ShowControl(id, regular ? 1 : 0);
  for (std::int32_t id = kStarOuter; id <= kStarPointsLabel; ++id) owner->ShowControl(id, star ? 1 : 0);
  for (std::int32_t id = kSizeX; id <= kSizeYLabel; ++id) owner->ShowControl(id, rectangle ? 1 : 0);
  for (std::int32_t id = kFrame; id <= kList; ++id) owner->ShowControl(id, editor ? 1 : 0);
  // 0 means no field takes the focus here, which is the case for regular polygons, stars, mixed
  // subtypes and several polygons through points.
  const std::int32_t first = rectangle ? kSizeX : editor ? kX : 0;
  if (auto* edit = first ? dynamic_cast<zolEditControl*>(FindControlById(first)) : nullptr) {
    edit->SetFocus(1);
    edit->SelectAll();
  }
}

void zolPolygonEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kList || event->reason != LIST_SELCHANGE) return;
  points.SelectPoint();
  event->handled = 1;
}

// Returns true only for a real item that differs from the stored one, and stores it, so a second
// Apply without a new pick reports no change.
bool zolPolygonEditPage::ReadOnOff(std::int32_t id, FoldedShort& folded) {
  const int item = ListSelection(dynamic_cast<zolBaseListControl*>(FindControlById(id)));
  if (item < 0 || item == folded.value) return false;
  folded.value = static_cast<std::int16_t>(item);
  return true;
}

// Unreadable, unchanged and out-of-range input all return false and leave the stored count as it
// was. Both limits are themselves accepted.
bool zolPolygonEditPage::ReadCount(std::int32_t id, FoldedShort& folded, int least, int most) {
  zolDialog* owner = GetDialog();
  std::int16_t typed = 0;
  if (!owner || !owner->GetControlShort(id, &typed)) return false;
  if (typed == folded.value || typed < least || typed > most) return false;
  folded.value = typed;
  return true;
}

// All fields are read before any polygon is touched, so one set of flags and values applies to the
// whole selection.
void zolPolygonEditPage::ApplyChanges() {
  zolDialog* owner = GetDialog();
  const bool outlineChanged = ReadOnOff(kOutline, outline);
  const bool fillChanged = ReadOnOff(kFill, fill);
  bool diameterChanged = false, sidesChanged = false, subtypeChanged = false, xChanged = false, yChanged = false,
       outerChanged = false, innerChanged = false, starPointsChanged = false, moved = false;
  std::uint8_t newSubtype = subType;
  if (subType == PolyClass::kSubtypePoints) {
    // Only a point that moved counts, not having had one current.
    points.DropCurrent();
    // EditsPoints comes first because it guarantees that there is a front entity to compare with.
    moved = EditsPoints() && points.AnyPointMoved(Entities().front());
  } else if (IsRegular(subType)) {
    // A diameter of 0 would fold the polygon into its centre: it is ignored.
    diameterChanged = ReadNumberField(owner, kDiameter, diameter) && !MathIsZero(diameter.value);
    sidesChanged = ReadCount(kSides, sides, PolyClass::kMinSides, PolyClass::kMaxSides);
    const int item = ListSelection(dynamic_cast<zolBaseListControl*>(FindControlById(kInscribed)));
    if (item >= 0) {
      newSubtype = item == 0 ? PolyClass::kSubtypeCircumscribed : PolyClass::kSubtypeInscribed;
      subtypeChanged = newSubtype != subType;
    }
  } else if (IsRectangle(subType)) {
    xChanged = ReadNumberField(owner, kSizeX, sizeX);
    yChanged = ReadNumberField(owner, kSizeY, sizeY);
  } else if (IsStar(subType)) {
    outerChanged = ReadNumberField(owner, kStarOuter, starOuter) && !MathIsZero(starOuter.value);
    innerChanged = ReadNumberField(owner, kStarInner, starInner) && !MathIsZero(starInner.value);
    starPointsChanged = ReadCount(kStarPoints, starPoints, PolyClass::kMinStarPoints, PolyClass::kMaxStarPoints);
  }
  // Leaving here means an Apply without edits neither calls UndoAction nor marks anything out of
  // date.
  if (!outlineChanged && !fillChanged && !diameterChanged && !sidesChanged && !subtypeChanged && !xChanged &&
      !yChanged && !outerChanged && !innerChanged && !starPointsChanged && !moved)
    return;
  if (subtypeChanged) subType = newSubtype;
  // Turns a diameter in document units into a radius in inches: with millimetres as the unit, 50.8
  // becomes 2 inches and then 1.
  const auto half = [](const FoldedValue& v) { return UnitToInches(v.value, kDocumentUnit) / 2; };
  // Filling on takes the default pattern, solid when the default is none.
  const std::uint8_t fillOn = gDefaultFillPattern ? gDefaultFillPattern : 1;
  for (EntData* e : Entities()) {
    auto* polygon = dynamic_cast<PolyClass*>(e);
    if (!polygon) continue;
    // Called before the first write to this polygon, while it still holds its old values; the
    // out-of-date mark follows after the last one.
    e->UndoAction(6, 0);
    if (outlineChanged) polygon->Own.OutlineShown = static_cast<std::uint8_t>(outline.value);
    if (fillChanged) polygon->Own.FillPattern = fill.value ? fillOn : 0;
    if (diameterChanged) PlaceAt(*polygon, 0, 1, half(diameter));
    if (sidesChanged) polygon->Own.ShapeValue = sides.value;
    if (subtypeChanged) e->Header.SetSubType(newSubtype);
    if (xChanged) polygon->SetWidth(UnitToInches(sizeX.value, kDocumentUnit));
    if (yChanged) polygon->SetHeight(UnitToInches(sizeY.value, kDocumentUnit));
    if (outerChanged) PlaceAt(*polygon, 0, 1, half(starOuter));
    if (innerChanged) PlaceAt(*polygon, 0, 2, half(starInner));
    if (starPointsChanged) polygon->Own.ShapeValue = starPoints.value;
    if (moved) points.WriteMovedPoints(e, e->GetNumDefPoints() - 1);
    LINK_MarkOutOfDate(1, e);
  }
}
