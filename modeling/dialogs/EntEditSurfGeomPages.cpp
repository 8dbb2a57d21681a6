// The plane, revolved, swept and pipe surface pages: inputs that are
// geometry (points, directions, angles, lengths).
#include <cmath>

#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditSurfPages.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"

namespace {

constexpr int kUndoConstruction = 6;
constexpr std::uint8_t kRevolvedWithAxis = 12, kRevolved = 24, kSwept = 28, kEntEditSurfGeomPagesPipe = 20,
                       kPipeAlong = 32;
// Tolerance for each coordinate, not for the angle: a swept direction is left alone only when x, y
// and z all lie within this distance of the stored axis.
constexpr double kSameDirection = 1e-6;
// Vectors shorter than this count as zero, because normalising them would divide by almost
// nothing.
constexpr double kShortestVector = 1e-14;

// The direction with the typed coordinates in place of its own.
Pt3D WithTyped(Pt3D own, const Pt3D& typed, const std::int16_t (&unchanged)[3]) {
  // A flag of 0 means the coordinate was typed. With own (0, 0, 1) and only x typed as 1 the
  // result is (1, 0, 1), which is not of unit length, so callers that need a direction normalise
  // it afterwards.
  if (!unchanged[0]) own.x = typed.x;
  if (!unchanged[1]) own.y = typed.y;
  if (!unchanged[2]) own.z = typed.z;
  return own;
}

// Reads the group back; a coordinate typed as a value that is not finite
// counts as unchanged.
bool ReadGroup(PointFieldGroup& group, Pt3D* point, std::int16_t (&kept)[3]) {
  // Callers start all three flags at 1, meaning unchanged, so a coordinate counts as typed only
  // after the group has cleared its flag.
  if (!group.ReadBack(point, &kept[0], &kept[1], &kept[2])) return false;
  const double typed[3] = {point->x, point->y, point->z};
  bool changed = false;
  for (int i = 0; i < 3; ++i) {
    // The flag is corrected before it is counted, so a group whose only typed coordinate is
    // infinite or NaN reports no change.
    if (!std::isfinite(typed[i])) kept[i] = 1;
    changed = changed || !kept[i];
  }
  return changed;
}

bool IsZeroVector(const Pt3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) < kShortestVector; }

// The three fields must have consecutive ids in the order x, y, z, and they must already be in the
// dialog, since they are looked up here by id.
void BindGroup(zolEntEditDlgC* dialog, PointFieldGroup& group, std::int32_t firstId) {
  if (!dialog) return;
  group.SetControls(dialog->FindControlById(firstId), dialog->FindControlById(firstId + 1),
                    dialog->FindControlById(firstId + 2));
}

}  // namespace

// ---- planes ----

zolSurfPlnEditPage::zolSurfPlnEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  struct Row {
    std::uint32_t text;
    zolRect label;
    std::int32_t id;
    zolRect field;
  };
  const Row rows[] = {
      {2499, DialogRect(8, 9, 62, 22), kCentreX, DialogRect(68, 6, 194, 29)},
      {135, DialogRect(8, 34, 62, 46), kCentreY, DialogRect(68, 30, 194, 53)},
      {136, DialogRect(8, 56, 62, 69), kCentreZ, DialogRect(68, 53, 194, 76)},
      {2231, DialogRect(2, 93, 62, 106), kNormalX, DialogRect(68, 90, 194, 113)},
      {151, DialogRect(2, 116, 62, 129), kNormalY, DialogRect(68, 113, 194, 136)},
      {152, DialogRect(2, 139, 62, 152), kNormalZ, DialogRect(68, 136, 194, 158)},
      {5734, DialogRect(2, 169, 62, 182), kAngleA, DialogRect(68, 166, 194, 188)},
      {5735, DialogRect(2, 189, 62, 202), kAngleB, DialogRect(68, 188, 194, 210)},
  };
  for (const Row& r : rows) {
    b.Label(-1, r.label, r.text);
    b.Edit(r.id, r.field);
  }
  // Binding has to follow the loop above, which creates the fields that BindGroup looks up.
  BindGroup(owner, centre, kCentreX);
  BindGroup(owner, normal, kNormalX);
}

bool zolSurfPlnEditPage::AddEntity(EntData* entity) {
  // A null entity adds nothing; the call then only asks whether the page is valid.
  if (!entity) return IsValid();
  SurfClass* plane = AsClipPlaneSurface(entity);
  if (!IsValid() || !plane) return Refuse();
  // Taken before AppendEntity, after which the list is no longer empty. It tells Fold whether a
  // value starts the comparison or is held against the earlier planes.
  const bool first = Entities().empty();
  Pt3D origin;
  plane->GetPts(&origin, 0);
  centre.AddPoint(origin);
  normal.AddPoint(plane->Normal);
  angles[0].Fold(first, plane->AngleU);
  angles[1].Fold(first, plane->AngleV);
  AppendEntity(entity);
  return true;
}

void zolSurfPlnEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  centre.Reset();
  normal.Reset();
  angles[0] = angles[1] = FoldedValue{};
}

bool zolSurfPlnEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  centre.Fill();
  normal.Fill();
  ShowNumberField(dialog, kAngleA, angles[0]);
  ShowNumberField(dialog, kAngleB, angles[1]);
  return result;
}

void zolSurfPlnEditPage::ApplyChanges() {
  Pt3D at, typedNormal;
  std::int16_t centreKept[3] = {1, 1, 1}, normalKept[3] = {1, 1, 1};
  // Everything is read before any plane is written, so all planes get the same typed values and an
  // untouched page leaves without recording undo.
  const bool centreChanged = ReadGroup(centre, &at, centreKept);
  const bool normalChanged = ReadGroup(normal, &typedNormal, normalKept);
  bool angleChanged[2] = {ReadNumberField(dialog, kAngleA, angles[0]), ReadNumberField(dialog, kAngleB, angles[1])};
  if (!centreChanged && !normalChanged && !angleChanged[0] && !angleChanged[1]) return;

  bool refused = false;
  for (EntData* e : Entities()) {
    SurfClass* plane = AsClipPlaneSurface(e);
    if (!plane) continue;
    // The undo step comes ahead of all writes to this plane, because the origin below is changed
    // in place through a pointer.
    plane->UndoAction(kUndoConstruction, 0);
    if (Pt3D* origin = plane->RefPts(0)) {
      if (!centreKept[0]) origin->x = at.x;
      if (!centreKept[1]) origin->y = at.y;
      if (!centreKept[2]) origin->z = at.z;
    }
    // SetOrientation needs both angles, so the one not typed is taken from the plane itself.
    // Planes that differ in that angle therefore keep their own: typing A as 30 gives (30, 10) and
    // (30, 45) for planes whose B is 10 and 45.
    if (angleChanged[0] || angleChanged[1])
      plane->SetOrientation(angleChanged[0] ? angles[0].value : plane->AngleU,
                            angleChanged[1] ? angles[1].value : plane->AngleV);
    else
      plane->SetSizeMode(plane->GetSizeMode());
    if (normalChanged) {
      // Set after the angles: a typed normal decides the orientation.
      Pt3D n = WithTyped(plane->Normal, typedNormal, normalKept);
      // Typing z as 0 over a normal of (0, 0, 1) gives a zero vector. Such a plane keeps its
      // normal, while its centre and angle changes stay in force, and the loop goes on with the
      // next plane.
      if (IsZeroVector(n)) {
        refused = true;
      } else {
        n.Normalize();
        plane->SetNormal(n);
      }
    }
    LINK_MarkOutOfDate(1, plane);
  }
  // Shown after the loop, so several refused planes give one message.
  if (refused) ShowSurfaceRefusal(kTextZeroNormal);
}

// ---- revolved surfaces ----

zolSurfRevEditPage::zolSurfRevEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 4, 59, 17), 2500);
  b.Edit(kAngle, DialogRect(65, 1, 194, 24));
  struct Row {
    std::int32_t labelId;
    std::uint32_t text;
    zolRect label;
    std::int32_t id;
    zolRect field;
  };
  const Row rows[] = {
      {757, 2363, DialogRect(14, 35, 59, 48), kStartX, DialogRect(65, 32, 194, 55)},
      {758, 135, DialogRect(14, 59, 59, 72), kStartY, DialogRect(65, 56, 194, 79)},
      {759, 136, DialogRect(14, 84, 59, 97), kStartZ, DialogRect(65, 81, 194, 103)},
      {760, 2364, DialogRect(14, 115, 59, 128), kEndX, DialogRect(65, 111, 194, 134)},
      {761, 135, DialogRect(14, 139, 59, 152), kEndY, DialogRect(65, 136, 194, 158)},
      {762, 136, DialogRect(14, 163, 59, 176), kEndZ, DialogRect(65, 160, 194, 183)},
  };
  for (const Row& r : rows) {
    b.Label(r.labelId, r.label, r.text);
    b.Edit(r.id, r.field);
  }
  BindGroup(owner, start, kStartX);
  BindGroup(owner, end, kEndX);
}

bool zolSurfRevEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {kRevolvedWithAxis, kRevolved});
  if (!IsValid() || !s) return Refuse();
  const bool first = Entities().empty();
  angle.Fold(first, s->RealParams[0]);
  const bool withAxis = s->Header.SubType == kRevolvedWithAxis;
  // Stays set only while each surface added so far has the subtype with an axis. Adding subtypes
  // 12, 24 and 12 gives 1, 0 and 0: once cleared it does not come back until the page is reset.
  axisEditable = first ? withAxis : static_cast<std::int16_t>(axisEditable && withAxis);
  // Both ends are read by index, so a surface with fewer than two definition points adds nothing
  // to the two groups.
  if (axisEditable && s->NumDefPts >= 2) {
    Pt3D p;
    s->GetPts(&p, 0);
    start.AddPoint(p);
    s->GetPts(&p, 1);
    end.AddPoint(p);
  }
  AppendEntity(entity);
  return true;
}

void zolSurfRevEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  angle = FoldedValue{};
  axisEditable = 0;
  start.Reset();
  end.Reset();
}

void zolSurfRevEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolEntEditCtlPage::Activate(show, focus);
  // Hiding follows the base call, so the base page's own handling of the controls cannot undo it.
  // When the page is being hidden there is nothing more to do.
  if (!show || axisEditable || !dialog) return;
  // Both loops walk id ranges, so the axis fields and their labels must keep consecutive ids, with
  // no other control's id in between.
  for (std::int32_t id = kStartX; id <= kEndZ; ++id) dialog->ShowControl(id, 0);
  for (std::int32_t id = kFirstAxisLabel; id <= kLastAxisLabel; ++id) dialog->ShowControl(id, 0);
}

bool zolSurfRevEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  ShowAngleField(dialog, kAngle, angle);
  if (axisEditable) {
    start.Fill();
    end.Fill();
  }
  return result;
}

void zolSurfRevEditPage::ApplyChanges() {
  const bool angleChanged = ReadAngleField(dialog, kAngle, angle);
  Pt3D a, b;
  std::int16_t aKept[3] = {1, 1, 1}, bKept[3] = {1, 1, 1};
  bool axisChanged = false;
  // Without an editable axis the groups are not read; the flags stay at 1 and axisChanged stays
  // false.
  if (axisEditable) {
    axisChanged = ReadGroup(start, &a, aKept);
    // ReadGroup stands left of the ||, so the end point is read even when the start point has
    // changed. In the other order short-circuiting would skip it and the typed end would be lost.
    axisChanged = ReadGroup(end, &b, bKept) || axisChanged;
  }
  if (!angleChanged && !axisChanged) return;
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    ASurfClass& s = w.Surface();
    if (angleChanged) w.PutNumber(s.RealParams[0], angle.value);
    if (!axisChanged || s.NumDefPts < 2) return;
    Pt3D ends[2];
    s.GetPts(&ends[0], 0);
    s.GetPts(&ends[1], 1);
    // Typed coordinates are laid over each surface's own ends, so typing only the start x moves
    // that x on all the surfaces and leaves their other coordinates different.
    const Pt3D moved[2] = {WithTyped(ends[0], a, aKept), WithTyped(ends[1], b, bKept)};
    for (int i = 0; i < 2; ++i) {
      // The comparison is exact: retyping a coordinate with the value it already has does not
      // touch the surface.
      if (moved[i].x == ends[i].x && moved[i].y == ends[i].y && moved[i].z == ends[i].z) continue;
      // SetPts writes past the Put calls of SurfaceWrite, so the surface has to be reported as
      // touched separately, ahead of the write.
      w.Touch();
      s.SetPts(i, moved[i]);
    }
  });
}

// ---- swept surfaces ----

zolSurfSweepEditPage::zolSurfSweepEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 4, 59, 17), 236);
  length = AddNumberField(owner, this, kLength, DialogRect(65, 1, 194, 24));
  b.Label(-1, DialogRect(1, 35, 59, 48), 2501);
  b.Edit(kDirX, DialogRect(65, 32, 194, 55));
  b.Label(-1, DialogRect(14, 59, 59, 72), 151);
  b.Edit(kDirY, DialogRect(65, 56, 194, 79));
  b.Label(-1, DialogRect(14, 84, 59, 97), 152);
  b.Edit(kDirZ, DialogRect(65, 81, 194, 103));
  BindGroup(owner, direction, kDirX);
}

bool zolSurfSweepEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {kSwept});
  if (!IsValid() || !s || !length) return Refuse();
  // The surface holds the length in inches and the field shows it in the document unit, so 2
  // inches read 50.8 in a millimetre document. ApplyChanges converts back.
  length->SetValue(InchesToUnit(s->RealParams[0], kDocumentUnit));
  Pt3D d = s->XAxis;
  // Normalised on a copy, so surfaces whose axes differ only in length show the same direction and
  // the stored axis is not changed.
  d.Normalize();
  direction.AddPoint(d);
  AppendEntity(entity);
  return true;
}

void zolSurfSweepEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  direction.Reset();
}

bool zolSurfSweepEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  direction.Fill();
  return result;
}

void zolSurfSweepEditPage::ApplyChanges() {
  double typed = 0;
  const bool lengthChanged = TypedFieldValue(length, &typed);
  // When no length was typed this may convert the initial 0; the result is used only under
  // lengthChanged.
  const double inches = UnitToInches(typed, kDocumentUnit);
  Pt3D d;
  std::int16_t kept[3] = {1, 1, 1};
  const bool directionChanged = ReadGroup(direction, &d, kept);
  if (!lengthChanged && !directionChanged) return;
  bool refused = false;
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) {
    ASurfClass& s = w.Surface();
    // Written ahead of the direction checks, whose early returns would otherwise drop a typed
    // length along with a refused or unchanged direction.
    if (lengthChanged) w.PutNumber(s.RealParams[0], inches);
    if (!directionChanged) return;
    Pt3D n = WithTyped(s.XAxis, d, kept);
    if (IsZeroVector(n)) {
      refused = true;
      return;
    }
    // Checked before Touch, so a direction that matches the stored one to within the tolerance
    // leaves the surface untouched, unless its length was written above.
    if (std::fabs(n.x - s.XAxis.x) < kSameDirection && std::fabs(n.y - s.XAxis.y) < kSameDirection &&
        std::fabs(n.z - s.XAxis.z) < kSameDirection)
      return;
    // The typed coordinates only give a direction: (0, 3, 4) is stored as (0, 0.6, 0.8).
    n.Normalize();
    w.Touch();
    s.XAxis = n;
  });
  if (refused) ShowSurfaceRefusal(kTextZeroDirection);
}

// ---- pipe surfaces ----

zolSurfPipeEditPage::zolSurfPipeEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  PageControlBuilder b(owner, this);
  if (!b.Ready()) return;
  b.Label(-1, DialogRect(4, 4, 59, 17), 378);
  b.Edit(kDiameter, DialogRect(65, 1, 194, 24));
}

bool zolSurfPipeEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  ASurfClass* s = AsConstructionSurface(entity, {kEntEditSurfGeomPagesPipe, kPipeAlong});
  if (!IsValid() || !s) return Refuse();
  // The surface stores a radius while the page works with the diameter, so a stored 0.5 is folded
  // as 1. ApplyChanges halves it again.
  diameter.Fold(Entities().empty(), 2 * s->RealParams[0]);
  AppendEntity(entity);
  return true;
}

void zolSurfPipeEditPage::ResetValues() {
  zolEntEditCtlPage::ResetValues();
  diameter = FoldedValue{};
}

bool zolSurfPipeEditPage::FillControls() {
  const bool result = zolEntEditCtlPage::FillControls();
  ShowLengthField(dialog, kDiameter, diameter);
  return result;
}

void zolSurfPipeEditPage::ApplyChanges() {
  if (!ReadNumberField(dialog, kDiameter, diameter)) return;
  // The typed diameter is in the document unit: 25.4 in a millimetre document is 1 inch, stored as
  // a radius of 0.5.
  const double radius = UnitToInches(diameter.value, kDocumentUnit) / 2;
  WriteEachSurface(Entities(), [&](SurfaceWrite& w) { w.PutNumber(w.Surface().RealParams[0], radius); });
}
