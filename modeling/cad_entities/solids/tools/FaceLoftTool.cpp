/*
 * Runs a pick loop in which two solid faces make one loft, and lets the data-entry bar change the
 * tangent magnitude of the loft bound to it. FaceLoftTool installs the value handler, then repeats
 * LoftPass, which hands its picks to MakeFaceLoft to link, list, build and record the solid.
 * FaceLoftTool_OnValues runs on typed values and rebuilds the bound loft. Both paths share the
 * number behind FaceLoftMagnitude, so a typed value also serves the next loft.
 */
#include "cad_entities/solids/tools/FaceLoftTool.h"

#include <string>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSkins.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kMagnitudeLabel = 1503;
constexpr std::uint32_t kPickPrompt = 2061;
constexpr std::uint32_t kCreateUndoText = 2062;
constexpr std::uint32_t kChangeUndoText = 1430;
constexpr std::uint8_t kFaceLoftToolStateLink = 4, kFaceLoftToolInputLink = 1;
constexpr int kCreateAction = 3, kFlagAction = 5, kChangeAction = 6;
constexpr std::uint32_t kFaces = 0x4;

void ShowMagnitude(double magnitude) {
  if (!DataEntryBarExists()) return;
  const std::string label = LanguageText(kMagnitudeLabel);
  const char* labels[] = {label.c_str()};
  DataEntryBar_SetFields(1, labels, &magnitude, nullptr);
}

// A dynamic_cast of null gives null, so a missing bar, an empty binding and an entity of another
// class all end in the same null result.
SolidClass* BoundLoft() {
  auto* solid = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  return solid && solid->Header.SubType == kFaceLoftSubtype ? solid : nullptr;
}

bool IsFacePick(const PickRecord& record) {
  return record.Entity && record.Entity->Header.IsType(EntKind::kSolid) && record.HitCount > 0 &&
         record.FirstHit() >= 0;
}

void Show(SolidClass* solid) {
  solid->EnsureExtents();
  solid->Draw(1);
}

// One pass: two faces picked make one loft; null when nothing was made.
SolidClass* LoftPass() {
  ShowStatusText(1, static_cast<int>(kPickPrompt));
  SelectRequest request = gSelect->Mask;
  // The standing mask may admit other kinds, so the copy is cleared before solids alone are let
  // in.
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  request.PickFlags = kFaces;
  request.RequiredCount = 2;
  gSelect->SelectEntities(request, 0, 0);
  // A tool change can end the selection early, so its picks are dropped even if two are there.
  if (ToolChanged || gSelect->Count() < 2) return nullptr;
  return MakeFaceLoft(gSelect->SelList());
}

}  // namespace

double& FaceLoftMagnitude() {
  static double magnitude = 1.0;
  return magnitude;
}

SolidClass* MakeFaceLoft(std::span<const PickRecord> picks) {
  if (picks.size() < 2 || !IsFacePick(picks[0]) || !IsFacePick(picks[1]) || !gEntList) return nullptr;
  auto* loft = new (std::nothrow) SolidClass;
  if (!loft) return nullptr;
  EntData* first = picks[0].Entity;
  EntData* second = picks[1].Entity;
  loft->Header.SubType = kFaceLoftSubtype;
  loft->data.params[0] = loft->data.params[1] = FaceLoftMagnitude();
  LINK_AddLink(first, loft, LINK_SOLID_LOFT, 0, kFaceLoftToolStateLink);
  LINK_AddLink(second, loft, LINK_SOLID_LOFT, 0, kFaceLoftToolInputLink);
  loft->data.auxIndex = picks[0].FirstHit();
  loft->data.auxValue = picks[1].FirstHit();
  // A loft the list did not take is still owned here and is freed. Once appended it must stay
  // allocated, so the failed build below only unlinks it and marks it deleted.
  if (!gEntList->Append(loft)) {
    LINK_RemoveLinks(loft, false, false);
    delete loft;
    return nullptr;
  }
  if (!loft->Regenerate()) {
    LINK_RemoveLinks(loft, false, false);
    loft->Header.SetDeleted(2);
    return nullptr;
  }
  if (gUndo) {
    gUndo->BeginGroup(LanguageText(kCreateUndoText).c_str(), 1);
    loft->UndoAction(kCreateAction, 0);
    first->UndoAction(kFlagAction, UndoFlag::kMakeMember);
    // Both faces may lie on one solid, which is then recorded once.
    if (second != first) second->UndoAction(kFlagAction, UndoFlag::kMakeMember);
    gUndo->CloseGroup();
  }
  Show(loft);
  if (DataEntryBarExists()) DataEntryBar_Update(loft);
  return loft;
}

void FaceLoftTool_OnValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t pending) {
  double value = 0;
  if (!ParseBarNumber(texts[0], kDataEntryTextSize, &value)) {
    ShowMagnitude(FaceLoftMagnitude());
    return;
  }
  FaceLoftMagnitude() = value;
  SolidClass* loft = BoundLoft();
  // A pending value is only remembered; the solid is rebuilt when the value is final.
  if (pending || !loft) return;
  loft->Draw(4);
  if (gUndo) {
    gUndo->BeginGroup(LanguageText(kChangeUndoText).c_str(), 1);
    // Recorded while the old magnitudes are still in params, so that undoing the group brings them
    // back.
    loft->UndoAction(kChangeAction, 0);
    gUndo->CloseGroup();
  }
  const double before[2] = {loft->data.params[0], loft->data.params[1]};
  loft->data.params[0] = loft->data.params[1] = value;
  if (loft->Regenerate()) {
    Show(loft);
  } else if (gUndo) {
    DoUndoCommand(1);
  } else {
    loft->data.params[0] = before[0];
    loft->data.params[1] = before[1];
  }
  // Read back from the loft, because a failed rebuild has restored the old number: with 1 in force
  // and 5 refused, the remembered value and the bar return to 1.
  FaceLoftMagnitude() = loft->data.params[0];
  ShowMagnitude(FaceLoftMagnitude());
}

void FaceLoftTool() {
  ShowMagnitude(FaceLoftMagnitude());
  if (DataEntryBarExists()) DataEntryBar_SetHandler(FaceLoftTool_OnValues, 1);
  const PickLoopHooks hooks = GetPickLoopHooks();
  // LoftPass uses gSelect unchecked, so the loop is entered only when the selection and both hooks
  // exist.
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    SolidClass* last = nullptr;
    while (ToolChanged == 0) {
      if (last && DataEntryBarExists()) DataEntryBar_Update(last);
      if (SolidClass* made = LoftPass()) last = made;
      gSelect->DeselectAll(1);
    }
  }
  if (gSelect) gSelect->DeselectAll(1);
  // Takes the handler off the bar, so values typed after the tool ends no longer reach this loft
  // code.
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}
