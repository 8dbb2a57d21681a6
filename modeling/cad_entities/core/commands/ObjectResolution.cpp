/*
 * Runs one dialog over the selected curves, solids, polygons and kernel surfaces and writes the
 * changed values back. The command walks the entity list twice with the same filter: the first
 * pass offers the current values to the dialog record, the second records, erases, changes and
 * redraws the entities. Bodies go through BodyDisplay, which is also the block kept by undo, so
 * Read, Write, CaptureDisplay and RestoreDisplay have to agree on its layout.
 */
#include "cad_entities/core/commands/ObjectResolution.h"

#include <algorithm>
#include <cstring>

#include "base/LanguageText.h"
#include "base/Memory.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/zolObjectResDlgC.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kObjectResolutionTextGroup = 899;
constexpr std::uint32_t kCurveBit = 0x8000;
constexpr std::uint8_t kFine = 100;

// The isoline counts and display byte of a solid or kernel surface, as the
// undo record keeps them.
struct BodyDisplay {
  std::int16_t u = 0, v = 0;
  std::uint8_t silhouette = 0;
};

bool Read(const EntData* e, BodyDisplay* out) {
  if (const auto* s = dynamic_cast<const SolidClass*>(e)) {
    *out = {s->data.isoU, s->data.isoV, s->data.silhouette};
    return true;
  }
  if (const auto* a = dynamic_cast<const ASurfClass*>(e)) {
    *out = {a->IsoU, a->IsoV, a->Silhouette};
    return true;
  }
  return false;
}

void Write(EntData* e, const BodyDisplay& d) {
  if (auto* s = dynamic_cast<SolidClass*>(e)) {
    s->data.isoU = d.u;
    s->data.isoV = d.v;
    s->data.silhouette = d.silhouette;
  } else if (auto* a = dynamic_cast<ASurfClass*>(e)) {
    a->IsoU = d.u;
    a->IsoV = d.v;
    a->Silhouette = d.silhouette;
  }
}

void RestoreDisplay(EntData* e, void* data, int length) {
  // A block of any other size was not made from a BodyDisplay, so the entity is left as it is.
  if (length != static_cast<int>(sizeof(BodyDisplay))) return;
  BodyDisplay d;
  std::memcpy(&d, data, sizeof d);
  Write(e, d);
  // Rebuilt as the command itself does after Write, so that the display follows the restored
  // counts.
  e->BuildDisplayPoints(1, 0, 0);
}

bool CaptureDisplay(EntData* e, void** data, int* length) {
  BodyDisplay d;
  if (!Read(e, &d)) return false;
  // The block passes to the caller through *data and is not freed here. On either failure *data
  // and *length stay unset.
  void* block = MemAlloc(static_cast<int>(sizeof d), kMemTagGeneral);
  if (!block) return false;
  std::memcpy(block, &d, sizeof d);
  *data = block;
  *length = static_cast<int>(sizeof d);
  return true;
}

// One byte holds two settings: 102 is mode 2 with fine faceting, 2 is mode 2 without it.
int Mode(std::uint8_t silhouette) { return silhouette % kFine; }
bool Fine(std::uint8_t silhouette) { return silhouette >= kFine; }

}  // namespace

// HasCurveBlock answers a kind code, not a yes or no. *block receives it even when the result is
// 0, so callers can tell a curve (1) from a polygon without asking again.
short IsResolutionTarget(const EntData* entity, short* block) {
  const short value = entity ? entity->HasCurveBlock() : 0;
  if (block) *block = value;
  return value == 1 || value == EntKind::kSolid || value == EntKind::kPolygon || value == EntKind::kKernelSurface
             ? 1
             : 0;
}

int ObjectResolutionCommand() {
  if (!gEntList) return 0;
  ObjectResValues dialog;
  int counted = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    short block = 0;
    if (!x || !x->Header.Selected || x->Header.Deleted || !IsResolutionTarget(x, &block)) continue;
    ++counted;
    dialog.level.Offer(x->Header.DisplayLevel);
    BodyDisplay d;
    // A polygon matches neither branch and offers only its display level.
    if (Read(x, &d)) {
      dialog.uCount.Offer(d.u);
      dialog.vCount.Offer(d.v);
      dialog.resolutionMode.Offer(Mode(d.silhouette) != 0);
      dialog.fineFaceting.Offer(Fine(d.silhouette));
    } else if (block == 1) {
      dialog.curveBit.Offer(x->Header.TestBits(kCurveBit, 0));
    }
  }
  // Settled before the undo group is opened, so a cancelled dialog leaves no empty group behind.
  if (!counted || !RunObjectResDlg(dialog) || !dialog.AnyChanged()) return 0;
  UndoManager* undo = gUndo;
  // Without an undo manager, or when the group is refused, the changes are still made but not
  // recorded.
  const bool grouped = undo && undo->BeginGroup(LanguageText(kObjectResolutionTextGroup).c_str(), 1);
  int changed = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    short block = 0;
    if (!x || !x->Header.Selected || x->Header.Deleted || !IsResolutionTarget(x, &block)) continue;
    ++changed;
    BodyDisplay d;
    const bool body = Read(x, &d);
    if (grouped) {
      undo->RecordChange(x);
      // d must still hold the old values here, since the edits below overwrite it.
      if (body) undo->RecordCustom(x, &d, static_cast<int>(sizeof d), RestoreDisplay, nullptr, CaptureDisplay);
    }
    x->Draw(0);
    bool rebuild = false;
    if (body) {
      if (dialog.uCount.changed) d.u = static_cast<std::int16_t>(dialog.uCount.value);
      if (dialog.vCount.changed) d.v = static_cast<std::int16_t>(dialog.vCount.value);
      // The mode switch keeps the mode itself when it stays on.
      const int mode = dialog.resolutionMode.changed ? (dialog.resolutionMode.value ? std::max(1, Mode(d.silhouette)) : 0)
                                                     : Mode(d.silhouette);
      const bool fine = dialog.fineFaceting.changed ? dialog.fineFaceting.value != 0 : Fine(d.silhouette);
      // The two settings are packed again: byte 102 with the resolution mode switched off gives 0
      // + 100 = 100, and byte 0 with it switched on gives max(1, 0) = 1.
      d.silhouette = static_cast<std::uint8_t>(mode + (fine ? kFine : 0));
      Write(x, d);
      rebuild = dialog.uCount.changed || dialog.vCount.changed || dialog.resolutionMode.changed ||
                dialog.fineFaceting.changed;
    } else if (block == 1 && dialog.curveBit.changed) {
      if (dialog.curveBit.value)
        x->Header.SetBits(kCurveBit);
      else
        x->Header.ClearBits(kCurveBit);
    }
    const bool polygon = block == EntKind::kPolygon;
    if (dialog.level.changed || dialog.fineFaceting.changed || polygon) {
      x->SetDisplayLevel(static_cast<short>(dialog.level.value));
      if (polygon) x->BuildDisplayPoints(1, 0, 0);
    } else if (rebuild) {
      x->BuildDisplayPoints(1, 0, 0);
    }
    x->Draw(1);
  }
  if (grouped) undo->CloseGroup();
  // The Edit Object dialog shows the new resolution of what is selected.
  if (changed) RefreshEntEditDlg(0);
  return changed;
}
