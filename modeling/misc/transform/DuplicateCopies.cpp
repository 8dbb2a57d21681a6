/*
 * Turns duplicate values into transforms and makes the copies by handing a source list to
 * XformEntities. The linear, polar, cylindrical and spherical entries follow one path: check the
 * values, hold a SelectionStep for the run, derive steps and axes, then loop over the positions
 * and stop at the first copy that fails. Each copy is computed from the same source list, not from
 * the copy before it, so errors do not add up. Positions that need two transforms go through
 * TwoStepCopy. The work plane is read from gWorkPlane during the call.
 */
#include "misc/transform/DuplicateCopies.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "math/XformBuilders.h"
#include "misc/transform/TransformSelection.h"
#include "misc/transform/XformEntities.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kCollinearText = 5602;
constexpr int kErrorStyle = 1;

// A list that does not own its entities.
struct PointerList {
  zolList list;
  PointerList() { list.SetGrowStep(-1); }
};

Xform3D Rotation(const Pt3D& centre, const Pt3D& axis, double degrees) {
  Xform3D r;
  Xform3DRotation(centre, axis, degrees, &r);
  return r;
}

// With an undo recorder the hiding goes through RecordFlag alone; Shown is written directly only
// without one. Entities already hidden are skipped, so they get no second record.
void HideAll(zolList* list) {
  for (int i = 0; i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    if (!e || !e->Header.Shown) continue;
    if (gUndo)
      gUndo->RecordFlag(e, UndoFlag::kHide);
    else
      e->Header.Shown = 0;
  }
}

// The copy turned by `first` and then moved by `second`; the intermediate
// stays in the model, hidden.
bool TwoStepCopy(zolList* list, const Xform3D& first, const Xform3D& second, std::int16_t linked) {
  PointerList a, b;
  if (!XformEntities(list, first, 1, linked, &a.list)) return false;
  if (!XformEntities(&a.list, second, 1, linked, &b.list)) return false;
  HideAll(&a.list);
  return true;
}

// Without a work plane the world Z and X axes stand in.
Pt3D WorkPlaneNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }
Pt3D WorkPlaneXAxis() { return gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0}; }

}  // namespace

void RadialOffset(Pt3D* offset, const Pt3D& centre, const Pt3D& ref, double d) {
  *offset = ComputeRadialOffset(centre, ref, d, WorkPlaneXAxis());
}

void AddRadialOffset(Xform3D* xform, const Pt3D& centre, const Pt3D& ref, double d) {
  Pt3D offset;
  RadialOffset(&offset, centre, ref, d);
  *xform = Xform3D::Multiply(TranslationXform(offset), *xform);
}

// The matrix m is used only to find where ref lands; the copy itself gets the plain translation
// moved - ref and so is not turned. With the centre at the origin, ref (1,0,0), d 2 and a
// counter-clockwise 90 degrees about Z, ref goes to (3,0,0), then (0,3,0), and the copy moves by
// (-1,3,0).
bool PolarCopyKeepOrientation(zolList* list, const Pt3D& centre, double angle, const Pt3D& ref, std::int16_t linked,
                              double d) {
  Xform3D m;
  m.SetIdentity();
  AddRadialOffset(&m, centre, ref, d);
  m = Xform3D::Multiply(m, Rotation(centre, WorkPlaneNormal(), angle));
  Pt3D moved;
  Xform3D::TransformPoint(&moved, ref, m);
  PointerList made;
  return XformEntities(list, TranslationXform(moved - ref), 1, linked, &made.list) != 0;
}

std::int16_t SphericalDupAxis(const Pt3D& c, const Pt3D& r, const Pt3D& m, Pt3D* axis) {
  // Points on one line give a zero cross product and so no axis. The output is left unwritten
  // then, so callers must test the result first.
  if (PointsCollinear(c, r, m)) {
    RunMessageBoxDlg(LanguageText(kCollinearText).c_str(), "Error", kErrorStyle);
    return 0;
  }
  *axis = Pt3DCross(r - c, m - c);
  return 1;
}

Xform3D TranslationXform(const Pt3D& offset) {
  Xform3D t;
  t.SetIdentity();
  t.Translate(offset.x, offset.y, offset.z);
  // The cached type and origin must agree with the matrix: UpdateCopyLinkXform adds cached origins
  // when it composes translations.
  t.SetType(XformType::kTranslation);
  t.SetOrigin(offset);
  return t;
}

bool CopyListWithXform(zolList* list, const Xform3D& xform, std::int16_t linked, std::int16_t first) {
  PointerList made;
  if (!XformEntities(list, xform, 1, linked, &made.list)) return false;
  for (int i = 0; i < made.list.Count(); ++i) {
    auto* copy = static_cast<EntData*>(made.list.Get(i));
    // Only the first Select call passes the caller's first; it is then cleared so that later
    // copies join the selection instead of replacing it.
    if (gSelect && copy && !copy->Header.Selected) {
      gSelect->Select(copy, first, 1, 0);
      first = 0;
    }
  }
  return true;
}

bool LinearDuplicateCopies(zolList* list, const LinearDupValues& values, const Pt3D& normal) {
  if (CheckLinearDupValues(values) != 0) return false;
  // Stale selection records go once, at the end, not after every copy.
  const SelectionStep selection;
  if (gSelect) gSelect->DeselectAll(1);
  const LinearGrid grid = ComputeLinearGrid(values.vector1, values.vector2, normal);
  std::int16_t first = 1;
  for (const Pt3D& offset : LinearGridOffsets(values.count1, values.count2, grid)) {
    if (!CopyListWithXform(list, TranslationXform(offset), values.linked, first)) return false;
    // Cleared across offsets too, or each grid position would deselect the copies of the one
    // before.
    first = 0;
  }
  return true;
}

bool PolarDuplicateCopies(zolList* list, const PolarDupValues& v) {
  if (CheckPolarDupValues(v) != 0) return false;
  // Stale selection records go once, at the end, not after every copy.
  const SelectionStep selection;
  const std::int64_t count = v.numCopies;
  const double step = PositionStep(v);
  const double total = PositionTotal(v);
  const Pt3D& c = v.rotCenter;
  const Pt3D& r = v.rotRef;
  const Pt3D normal = WorkPlaneNormal();
  const Pt3D unitX = WorkPlaneXAxis().Normalized();
  const bool disc = v.doGrid != 0;

  // Declared outside the branch because sources points into it for the whole ring loop.
  PointerList centreMember;
  zolList* sources = list;
  if (disc) {
    // A disc is built around a copy whose reference point sits on the centre: for c (0,0,0) and r
    // (5,0,0) the copy moves by (-5,0,0). The originals are hidden and that copy becomes the
    // source.
    if (!XformEntities(list, TranslationXform(c - r), 1, v.assocDups, &centreMember.list)) return false;
    HideAll(list);
    sources = &centreMember.list;
  }
  for (std::int64_t i = 0; i < v.numRings; ++i) {
    // Ring 0 needs no offset, since lift is used only for i > 0.
    Pt3D ringOffset;
    if (i > 0) {
      const double d = static_cast<double>(i) * v.spacing;
      // Disc sources already sit on the centre, so ring 2 at spacing 10 lies 20 along X. Otherwise
      // the offset continues outward from r.
      if (disc)
        ringOffset = d * unitX;
      else
        RadialOffset(&ringOffset, c, r, d);
    }
    const Xform3D lift = TranslationXform(ringOffset);
    std::int64_t ringCount = count;
    double ringStep = step;
    if (disc) {
      const DiscRing ring = ComputeDiscRing(total, i);
      ringCount = ring.count;
      ringStep = ring.step;
    }
    for (std::int64_t j = 0; j < ringCount; ++j) {
      const double angle = static_cast<double>(j) * ringStep;
      // Outside a disc the originals already occupy this position.
      if (!disc && i == 0 && j == 0) continue;
      if (v.rotateDups) {
        const Xform3D turn = Rotation(c, normal, angle);
        if (i > 0) {
          // The lift comes first so that the turn about c carries the moved copy round the ring.
          if (!TwoStepCopy(sources, lift, turn, v.assocDups)) return false;
        } else if (disc && j == 0) {
          // The centre member itself is the ring's first position.
          continue;
        } else {
          PointerList made;
          if (!XformEntities(sources, turn, 1, v.assocDups, &made.list)) return false;
        }
      } else {
        if (disc && i == 0 && j == 0) continue;
        // Disc sources have moved from r to c, so their move is measured with r as both pivot and
        // reference. Using c here would add the distance from c to r to each move.
        const Pt3D& pivot = disc ? r : c;
        if (!PolarCopyKeepOrientation(sources, pivot, angle, r, v.assocDups, static_cast<double>(i) * v.spacing))
          return false;
      }
    }
  }
  return true;
}

bool CylindricalDuplicateCopies(zolList* list, const CylinDupValues& v) {
  if (CheckCylinDupValues(v) != 0) return false;
  // Stale selection records go once, at the end, not after every copy.
  const SelectionStep selection;
  const double step = PositionStep(v);
  const Pt3D axis = WorkPlaneNormal().Normalized();
  for (std::int64_t k = 0; k < v.numRings; ++k) {
    const Xform3D lift = TranslationXform((static_cast<double>(k) * v.spacing) * axis);
    for (std::int64_t j = 0; j < v.numCopies; ++j) {
      if (k == 0 && j == 0) continue;
      const double angle = CylinderPositionAngle(j, k, step, v.turnAngle, v.doGrid != 0);
      // Turning about the axis and moving along it can be swapped without changing the final
      // place; the order only decides where the hidden intermediate lies.
      if (!TwoStepCopy(list, Rotation(v.rotCenter, axis, angle), lift, v.assocDups)) return false;
    }
  }
  return true;
}

bool SphericalDuplicateCopies(zolList* list, const SpherDupValues& v) {
  if (CheckSpherDupValues(v) != 0) return false;
  // Stale selection records go once, at the end, not after every copy.
  const SelectionStep selection;
  const std::optional<Pt3D> axis = SphericalAxis(v.rotCenter, v.rotRef, v.rotMer);
  if (!axis) return false;
  const double vstep = RowStep(v);
  const double hstep = RowPositionStep(v);
  const Pt3D polar = v.rotRef - v.rotCenter;
  for (std::int64_t row = 0; row < v.verNumCopies; ++row) {
    // Rows tilt away from the reference point, then turn about the line from the centre through
    // it. With a row step of 30, row 2 tilts by 60 before the turn. The tilt must come first,
    // because the reference point lies on the turning line and would not move.
    const Xform3D down = Rotation(v.rotCenter, *axis, static_cast<double>(row) * vstep);
    for (std::int64_t h = 0; h < v.horNumCopies; ++h) {
      if (row == 0 && h == 0) continue;
      if (!TwoStepCopy(list, down, Rotation(v.rotCenter, polar, static_cast<double>(h) * hstep), v.assocDups))
        return false;
    }
  }
  return true;
}
