/*
 * Holds the mass properties of one solid, or adds up those of several. The kernel measures a solid
 * at density 1 in inches, and the getters multiply by the item's density and convert to the asked
 * unit, so a new density or material needs no new measurement. An item with two or more children
 * counts as combined and answers from them recursively instead of from its own record. Edits stay
 * in the items until ApplyToSolid writes them to the solid.
 */
#include "dialogs/MassPropItem.h"

#include <algorithm>
#include <cmath>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidMaterialName.h"
#include "dialogs/MassPropTexts.h"
#include "drafting/AttributeLinks.h"
#include "undo/UndoAction.h"

namespace {

constexpr double kSame = 1e-6;
constexpr short kDrawErase = 4, kDrawNormal = 1;

SolidClass* MaterialSolid(EntData* entity) { return MaterialSolidOf(entity); }

// Unit 0 is caught before the conversion in all four helpers; the combined sums rely on it to work
// in plain inches and pounds.
double LengthIn(double inches, LengthUnit u) { return u == 0 ? inches : InchesToUnit(inches, u); }
double VolumeIn(double cubicInches, LengthUnit u) { return u == 0 ? cubicInches : CubicInchesToUnit(cubicInches, u); }
double DensityIn(double perCubicInch, LengthUnit u) { return u == 0 ? perCubicInch : DensityToUnit(perCubicInch, u); }
double InertiaIn(double value, LengthUnit u) { return u == 0 ? value : InertiaToUnit(value, u); }

double InertiaElement(const MassPropertiesRecord& p, MassPropItem::Inertia element) {
  switch (element) {
    case MassPropItem::kIxx: return p.ixx;
    case MassPropItem::kIyy: return p.iyy;
    case MassPropItem::kIzz: return p.izz;
    case MassPropItem::kIyz: return p.iyz;
    case MassPropItem::kIzx: return p.izx;
    case MassPropItem::kIxy: return p.ixy;
  }
  return 0;
}

}  // namespace

// Densities in pounds per cubic inch run from about 1e-5 (foams) to 0.8
// (the heaviest metals), and shown in kilograms per cubic millimetre they are
// near 1e-6: a fixed tolerance would take every two of them for one.
bool DensitiesEqual(double a, double b) {
  // The tolerance scales with the larger value: 0.284 and 0.2840001 differ by 1e-7, under the
  // allowed 2.84e-7, and count as equal. Two zeros are equal too, since 0 <= 0.
  return std::fabs(a - b) <= kSame * std::max(std::fabs(a), std::fabs(b));
}

MassPropItem::MassPropItem(EntData* entity) { Init(entity); }

void MassPropItem::Init(EntData* entity) {
  Props = {};
  Entity = entity;
  if (SolidClass* solid = MaterialSolid(entity)) {
    MaterialId = solid->GetMaterialIndex();
    Density = solid->GetDensity();
    Compute();
  } else {
    MaterialId = -1;
    Density = 0;
    Valid = 0;
  }
}

bool MassPropItem::Compute() {
  Props = {};
  // A combined item leaves Valid as it was, because its figures come from the children.
  if (IsCombined()) return true;
  Valid = Entity && Entity->Header.Kind == EntKind::kSolid && GetAcisEntity(Entity) &&
                  GetEntityMassProperties(Entity, &Props)
              ? 1
              : 0;
  // A measurement that fails may have filled part of the record; clearing it makes volume,
  // centroid and moments read as zero.
  if (!Valid) Props = {};
  return Valid != 0;
}

void MassPropItem::AddChild(MassPropItem* item) {
  // The same item twice would count twice in every sum. The pointers are not owned, so the
  // children must outlive this item's use of them.
  if (item && std::find(Children.begin(), Children.end(), item) == Children.end()) Children.push_back(item);
}

void MassPropItem::SetDensity(double poundsPerCubicInch) {
  Density = poundsPerCubicInch;
  for (MassPropItem* child : Children) child->SetDensity(poundsPerCubicInch);
}

void MassPropItem::SetMaterialId(std::int16_t id) {
  MaterialId = id;
  for (MassPropItem* child : Children) child->SetMaterialId(id);
}

std::string MassPropItem::GetName() const {
  if (IsCombined() || !Entity) return LanguageText(MassPropText::kAllSolids);
  char buffer[256] = {};
  Entity->GetName(buffer, sizeof buffer);
  return buffer;
}

double MassPropItem::GetVolume(LengthUnit u) const {
  if (!IsCombined()) return VolumeIn(Props.volume, u);
  double sum = 0;
  for (const MassPropItem* child : Children) sum += child->GetVolume(u);
  return sum;
}

double MassPropItem::GetDensity(LengthUnit u, bool* mixed) const {
  // Reset first, so the caller's flag is set on every path, including the one for a single solid.
  if (mixed) *mixed = false;
  if (!IsCombined()) return DensityIn(Density, u);
  // Compared in pounds per cubic inch, whatever the unit shown.
  double first = 0;
  for (std::size_t i = 0; i < Children.size(); ++i) {
    bool childMixed = false;
    const double value = Children[i]->GetDensity(0, &childMixed);
    if (i == 0) first = value;
    // Each child is compared with the first, not with its neighbour, so small differences cannot
    // add up along the list. A child that is itself mixed makes the whole mixed.
    if (childMixed || !DensitiesEqual(value, first)) {
      if (mixed) *mixed = true;
      return 0;
    }
  }
  return DensityIn(first, u);
}

double MassPropItem::GetMass(LengthUnit u) const {
  // The unit's density and volume belong together: 0.1 pounds per cubic inch times 20 cubic inches
  // is 2 pounds. The combined mass is summed instead, since a mixed density reads as 0.
  if (!IsCombined()) return GetDensity(u) * GetVolume(u);
  double sum = 0;
  for (const MassPropItem* child : Children) sum += child->GetMass(u);
  return sum;
}

std::int16_t MassPropItem::GetMaterialId(bool* mixed) const {
  if (mixed) *mixed = false;
  if (!IsCombined()) return MaterialId;
  std::int16_t first = -1;
  for (std::size_t i = 0; i < Children.size(); ++i) {
    bool childMixed = false;
    const std::int16_t id = Children[i]->GetMaterialId(&childMixed);
    if (i == 0) first = id;
    if (childMixed || id != first) {
      if (mixed) *mixed = true;
      // -1 is also what an item without a material solid holds; only the mixed flag tells the two
      // apart.
      return -1;
    }
  }
  return first;
}

double MassPropItem::GetCentroid(int axis, LengthUnit u) const {
  if (axis < 0 || axis > 2) return 0;
  if (!IsCombined()) return LengthIn(Props.centroid[axis], u);
  // Weighted by mass; solids that have no density yet are weighted by
  // volume, so that the centre shown is still where the solids are.
  double weights = 0, sum = 0;
  for (const MassPropItem* child : Children) {
    weights += child->GetMass(u);
    // Masses of 1 and 3 at x = 0 and x = 4 give a sum of 12 over 4, so the centre is at 3.
    sum += child->GetMass(u) * child->GetCentroid(axis, u);
  }
  // The threshold also keeps the division away from zero; when the volumes vanish as well, the
  // answer is 0.
  if (weights > kSame) return sum / weights;
  weights = sum = 0;
  for (const MassPropItem* child : Children) {
    weights += child->GetVolume(u);
    sum += child->GetVolume(u) * child->GetCentroid(axis, u);
  }
  return weights > kSame ? sum / weights : 0;
}

Pt3D MassPropItem::GetCentroid(LengthUnit u) const {
  return Pt3D{GetCentroid(0, u), GetCentroid(1, u), GetCentroid(2, u)};
}

double MassPropItem::GetInertia(Inertia element, LengthUnit u) const {
  // The recorded tensor is for density 1, so the item's density in pounds per cubic inch scales it
  // to the real one.
  if (!IsCombined()) return InertiaIn(InertiaElement(Props, element), u) * Density;
  // Each solid's tensor is about its own centroid: moved to the joint
  // centroid (parallel axes, I + m (|d|^2 E - d d^T)) before the sum, all in
  // pounds and inches.
  static constexpr int kRow[6] = {0, 1, 2, 1, 2, 0}, kColumn[6] = {0, 1, 2, 2, 0, 1};
  const Pt3D centre = GetCentroid(0);
  double sum = 0;
  for (const MassPropItem* child : Children) {
    const double mass = child->GetMass(0);
    const Pt3D c = child->GetCentroid(0);
    const double d[3] = {c.x - centre.x, c.y - centre.y, c.z - centre.z};
    const int i = kRow[element], j = kColumn[element];
    // A solid of mass 2 moved by (3, 0, 0) adds nothing to Ixx (9 - 9) and 2 * 9 = 18 to Iyy. Off
    // the diagonal only the product term remains.
    const double shift = (i == j ? d[0] * d[0] + d[1] * d[1] + d[2] * d[2] : 0.0) - d[i] * d[j];
    sum += child->GetInertia(element, 0) + mass * shift;
  }
  return InertiaIn(sum, u);
}

double MassPropItem::GetPrincipalMoment(int index, LengthUnit u) const {
  // Principal moments of several solids cannot be added, as each solid has its own principal axes.
  if (IsCombined() || index < 1 || index > 3) return 0;
  return InertiaIn(Props.principalMoments[index - 1], u) * Density;
}

bool MassPropItem::IsChanged() const {
  const SolidClass* solid = MaterialSolid(Entity);
  if (!solid) return false;
  return solid->GetMaterialIndex() != MaterialId || !DensitiesEqual(solid->GetDensity(), Density);
}

void MassPropItem::RecordUndo() {
  if (SolidClass* solid = MaterialSolid(Entity)) solid->UndoAction(UNDO_MISC_DATA, 0);
}

bool MassPropItem::ApplyToSolid(bool recordUndo) {
  SolidClass* solid = MaterialSolid(Entity);
  if (!solid) return false;
  // The undo record has to come before the setters, so that it holds the old density and material.
  if (recordUndo) RecordUndo();
  solid->SetDensity(Density);
  solid->SetMaterialIndex(MaterialId);
  // The bills of materials that list the part show its new weight and
  // material once they are rebuilt.
  bool marked = false;
  // Only links to a child that is a BOM table and not deleted are followed; the result tells the
  // caller whether any table was marked.
  for (const LinkRecord* r = solid->Links; r; r = r->next)
    if (r->kind == LINK_ATT_BOM_TABLE && r->direction == LinkDirection::kToChild && r->other &&
        !r->other->Header.Deleted) {
      LINK_MarkOutOfDate(1, r->other);
      marked = true;
    }
  return marked;
}

void MassPropItem::Highlight(bool on) {
  if (IsCombined()) {
    for (MassPropItem* child : Children) child->Highlight(on);
    return;
  }
  // Asking for the state already in force does nothing. A second "on" would otherwise save the
  // heavy pen as the original and triple it again, from 1 to 3 to 9.
  if (!Entity || (on ? Highlighted != 0 : Highlighted == 0)) return;
  // Erased while the entity still has the pen it was drawn with; the pen changes between this and
  // the redraw.
  Entity->Draw(kDrawErase);
  if (on) {
    savedPen_ = Entity->Header.Pen;
    SavedPenWeight = savedPen_.GetWeight();
    Entity->Header.Pen.SetWeight(SavedPenWeight * 3);
  } else {
    Entity->Header.Pen = savedPen_;
  }
  Entity->Header.Selected = on ? 0 : 1;
  Entity->Draw(kDrawNormal);
  Highlighted = on ? 1 : 0;
}
