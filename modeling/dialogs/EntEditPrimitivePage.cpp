/*
 * Runs the pages of primitive solids from a table of rows, so that a derived page supplies just
 * its layout and the Read and Write of its solid. The constructor turns rows into controls and
 * files them by slot, side count or centre axis. AddEntity merges what Read returns, FillControls
 * shows it, and ApplyChanges collects the edits into one Changes record that Write applies to each
 * solid.
 */
#include "dialogs/EntEditPrimitivePage.h"

#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

zolRect Rect(const std::array<int, 4>& r) { return DialogRect(r[0], r[1], r[2], r[3]); }

}  // namespace

// The page keeps a reference to the layout, which must therefore outlive it.
zolSolPrimitiveEditPage::zolSolPrimitiveEditPage(zolEntEditDlgC* owner, const PrimitivePageLayout& layout,
                                                 const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, layout.pageId, pageName, pageFlags), pageLayout(layout) {
  zolUserObj* axes[3] = {};
  for (int i = 0; i < layout.rowCount; ++i) {
    const PrimitiveFieldRow& row = layout.rows[i];
    zolEditControl* field = AddLabelAndField(row.label, Rect(row.labelRect), row.id, Rect(row.fieldRect));
    switch (row.role) {
      case PrimitiveFieldRow::kValue: {
        const auto at = static_cast<std::size_t>(row.slot);
        // A row with a slot out of range still gets its label and field, but no value is attached
        // to it.
        if (row.slot < 0 || row.slot >= kMaxSlots) break;
        fields[at] = field;
        units[at] = row.unit;
        validated[at] = row.validated;
        // Rows may come in any slot order, so the highest slot decides. Rows with slots 2, 0, 1
        // give a count of 3 from the first row on. The slots in use must have no gaps, as the
        // loops run from 0.
        if (row.slot + 1 > slotCount) slotCount = row.slot + 1;
        break;
      }
      case PrimitiveFieldRow::kCount: sidesField = field; break;
      case PrimitiveFieldRow::kCentreX: axes[0] = field; break;
      case PrimitiveFieldRow::kCentreY: axes[1] = field; break;
      case PrimitiveFieldRow::kCentreZ: axes[2] = field; break;
    }
  }
  centre.SetControls(axes[0], axes[1], axes[2]);
}

// The X row alone stands for the whole centre.
bool zolSolPrimitiveEditPage::HasCentre() const {
  for (int i = 0; i < pageLayout.rowCount; ++i)
    if (pageLayout.rows[i].role == PrimitiveFieldRow::kCentreX) return true;
  return false;
}

bool zolSolPrimitiveEditPage::HasCount() const {
  for (int i = 0; i < pageLayout.rowCount; ++i)
    if (pageLayout.rows[i].role == PrimitiveFieldRow::kCount) return true;
  return false;
}

void zolSolPrimitiveEditPage::ResetValues() {
  zolSolidEditPage::ResetValues();
  slots = {};
  sides = {};
  centre.Reset();
}

bool zolSolPrimitiveEditPage::AddEntity(EntData* entity) {
  // A null entity adds nothing and just reports the state of the page.
  if (!entity) return IsValid();
  auto* solid = dynamic_cast<SolidClass*>(entity);
  const int family = pageLayout.firstSubtype;
  if (!solid || entity->Header.Kind != EntKind::kSolid || entity->Header.SubType < family ||
      entity->Header.SubType > family + 2)
    return Refuse();
  PrimitiveValues values;
  Read(solid, &values);
  // Taken before AppendEntity, so that the first solid starts the merge.
  const bool first = Entities().empty();
  for (std::size_t i = 0; i < static_cast<std::size_t>(slotCount); ++i) slots[i].Merge(values.v[i], first);
  if (HasCount()) sides.Merge(values.sides, first);
  if (HasCentre()) centre.AddPoint(values.centre);
  AppendEntity(entity);
  return IsValid();
}

bool zolSolPrimitiveEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  for (int i = 0; i < slotCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    ShowSlot(fields[at], slots[at], units[at]);
  }
  if (HasCount()) ShowCount(sidesField, sides);
  if (HasCentre()) centre.Fill();
  return result;
}

void zolSolPrimitiveEditPage::ApplyChanges() {
  Changes changes;
  bool any = false;
  if (HasCentre()) {
    Pt3D point;
    if (centre.ReadBack(&point, &changes.keepAxis[0], &changes.keepAxis[1], &changes.keepAxis[2])) any = true;
    changes.typed.centre = point;
  }
  for (int i = 0; i < slotCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Each slot is read in a statement of its own: inside the `||` below, reading would stop at
    // the first change.
    changes.slot[at] = ReadSlot(fields[at], slots[at], units[at], validated[at], &changes.typed.v[at]);
    any = any || changes.slot[at];
  }
  if (HasCount()) {
    changes.sides = ReadCount(sidesField, sides, &changes.typed.sides);
    any = any || changes.sides;
  }
  if (!any) return;
  WriteEachSolid([&](SolidClass* solid) {
    Write(solid, changes);
    return true;
  });
}

// A keep flag other than 0 retains the solid's own coordinate. Flags {1, 0, 1} move only y, so
// solids with different x and z stay apart.
Pt3D zolSolPrimitiveEditPage::PickCentre(const Changes& c, const Pt3D& own) {
  return {c.keepAxis[0] ? own.x : c.typed.centre.x, c.keepAxis[1] ? own.y : c.typed.centre.y,
          c.keepAxis[2] ? own.z : c.typed.centre.z};
}
