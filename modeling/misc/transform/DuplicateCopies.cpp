#include "misc/transform/DuplicateCopies.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "math/XformBuilders.h"
#include "misc/transform/TransformSelection.h"
#include "misc/transform/XformEntities.h"
#include "undo/UndoManager.h"

namespace {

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

// One copy of the list whose ref lands where the rotation about the centre
// takes it after a radial offset of d.
bool PolarCopyKeepOrientation(zolList* list, const Pt3D& centre, double angle, const Pt3D& ref, std::int16_t linked,
                              double d, const Pt3D& normal, const Pt3D& xAxis) {
  const Pt3D offset = ComputeRadialOffset(centre, ref, d, xAxis);
  Pt3D moved;
  Xform3D::TransformPoint(&moved, ref + offset, Rotation(centre, normal, angle));
  PointerList made;
  return XformEntities(list, TranslationXform(moved - ref), 1, linked, &made.list) != 0;
}

}  // namespace

Xform3D TranslationXform(const Pt3D& offset) {
  Xform3D t;
  t.SetIdentity();
  t.Translate(offset.x, offset.y, offset.z);
  t.SetType(XformType::kTranslation);
  t.SetOrigin(offset);
  return t;
}

bool CopyListWithXform(zolList* list, const Xform3D& xform, std::int16_t linked, std::int16_t first) {
  PointerList made;
  if (!XformEntities(list, xform, 1, linked, &made.list)) return false;
  for (int i = 0; i < made.list.Count(); ++i) {
    auto* copy = static_cast<EntData*>(made.list.Get(i));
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
    first = 0;
  }
  return true;
}

bool PolarDuplicateCopies(zolList* list, const PolarDupValues& v, const Pt3D& normal, const Pt3D& xAxis) {
  if (CheckPolarDupValues(v) != 0) return false;
  // Stale selection records go once, at the end, not after every copy.
  const SelectionStep selection;
  const std::int64_t count = v.numCopies;
  const double step = DuplicateStepAngle(v.angle, v.angleAsTotal != 0, count);
  const double total = DuplicateTotalAngle(v.angle, v.angleAsTotal != 0, count);
  const Pt3D& c = v.rotCenter;
  const Pt3D& r = v.rotRef;
  const Pt3D unitX = xAxis.Normalized();
  const bool disc = v.doGrid != 0;

  PointerList centreMember;
  zolList* sources = list;
  if (disc) {
    if (!XformEntities(list, TranslationXform(c - r), 1, v.assocDups, &centreMember.list)) return false;
    HideAll(list);
    sources = &centreMember.list;
  }
  for (std::int64_t i = 0; i < v.numRings; ++i) {
    Pt3D ringOffset;
    if (i > 0) {
      const double d = static_cast<double>(i) * v.spacing;
      ringOffset = disc ? d * unitX : ComputeRadialOffset(c, r, d, xAxis);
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
      if (!disc && i == 0 && j == 0) continue;
      if (v.rotateDups) {
        const Xform3D turn = Rotation(c, normal, angle);
        if (i > 0) {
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
        const Pt3D& pivot = disc ? r : c;
        if (!PolarCopyKeepOrientation(sources, pivot, angle, r, v.assocDups, static_cast<double>(i) * v.spacing, normal,
                                      xAxis))
          return false;
      }
    }
  }
  return true;
}

bool CylindricalDuplicateCopies(zolList* list, const CylinDupValues& v, const Pt3D& normal) {
  if (CheckCylinDupValues(v) != 0) return false;
  // Stale selection records go once, at the end, not after every copy.
  const SelectionStep selection;
  const double step = DuplicateStepAngle(v.angle, v.angleAsTotal != 0, v.numCopies);
  const Pt3D axis = normal.Normalized();
  for (std::int64_t k = 0; k < v.numRings; ++k) {
    const Xform3D lift = TranslationXform((static_cast<double>(k) * v.spacing) * axis);
    for (std::int64_t j = 0; j < v.numCopies; ++j) {
      if (k == 0 && j == 0) continue;
      const double angle = CylinderPositionAngle(j, k, step, v.turnAngle, v.doGrid != 0);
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
  const double vstep = DuplicateStepAngle(v.verAngle, v.verAngleAsTotal != 0, v.verNumCopies);
  const double hstep = DuplicateStepAngle(v.horAngle, v.horAngleAsTotal != 0, v.horNumCopies);
  const Pt3D polar = v.rotRef - v.rotCenter;
  for (std::int64_t row = 0; row < v.verNumCopies; ++row) {
    const Xform3D down = Rotation(v.rotCenter, *axis, static_cast<double>(row) * vstep);
    for (std::int64_t h = 0; h < v.horNumCopies; ++h) {
      if (row == 0 && h == 0) continue;
      if (!TwoStepCopy(list, down, Rotation(v.rotCenter, polar, static_cast<double>(h) * hstep), v.assocDups))
        return false;
    }
  }
  return true;
}
