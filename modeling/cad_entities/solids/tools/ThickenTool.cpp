#include "cad_entities/solids/tools/ThickenTool.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidShells.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kThickenToolStateLink = 4;
constexpr std::uint8_t kThickenToolInputLink = 1;
constexpr std::uint8_t kThickenToolDeletedByTool = 2;
constexpr std::uint32_t kThickenToolFaces = 0x4;

bool IsSolid(const EntData* e) { return e->Header.IsType(EntKind::kSolid); }

}  // namespace

double& ThickenThickness() { return gRibThickness; }

void ThickenTool_SetFields(double thickness) {
  ThickenThickness() = thickness;
  if (!DataEntryBarExists()) return;
  const std::string label = LanguageText(kThickenLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {thickness};
  const std::uint8_t kinds[] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
  DataEntryBar_SetHandler(ThickenTool_OnValues, 1);
}

SolidClass* CreateThickenFromPick(const PickRecord& record) {
  EntData* source = record.Entity;
  if (!source) return nullptr;
  auto* thick = new SolidClass;
  thick->Header.SubType = kThickenSubtype;
  thick->data.params[0] = ThickenThickness();
  const bool fromSolid = IsSolid(source);
  if (fromSolid) {
    auto* solid = dynamic_cast<SolidClass*>(source);
    const bool everyFace = solid && record.HitCount == static_cast<std::int32_t>(solid->data.faceIds.size());
    thick->data.auxIndex = everyFace || record.HitCount <= 0 ? -1 : record.FirstHit();
  }
  if (gEntList) gEntList->Append(thick);
  LINK_AddLink(source, thick, LINK_SOLID_THICKEN, 0, fromSolid ? kThickenToolStateLink : kThickenToolInputLink);
  if (!thick->Rebuild() || !thick->data.body) {
    LINK_RemoveLinks(thick, false, false);
    thick->Header.SetDeleted(kThickenToolDeletedByTool);
    const std::string text = LanguageText(kThickenFailedText);
    const std::string title = LanguageText(kThickenFailedTitle);
    ShowMessageBox(kMessageBoxError, text.c_str(), title.c_str());
    return nullptr;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kThickenUndoText).c_str(), fromSolid ? 0 : 1);
  if (fromSolid) {
    CopyEntityAttributes(source, thick);
    source->UndoAction(5, UndoFlag::kMakeMember);
  }
  thick->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  if (DataEntryBarExists()) DataEntryBar_Update(thick);
  return thick;
}

void ThickenTool_OnValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t pending) {
  double value = 0;
  if (!ReadToolValue(texts[0], value) || !std::isfinite(value)) return;
  if (value == 0) {
    Beep(1);
    return;
  }
  ThickenThickness() = value;
  if (pending) return;
  auto* thick = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  if (!thick || thick->Header.SubType != kThickenSubtype) return;
  thick->Draw(4);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kThickenUndoText).c_str(), 1);
  const double old = thick->data.params[0];
  thick->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  thick->data.params[0] = value;
  thick->Header.OutOfDate = 1;
  if (thick->Rebuild() && thick->data.body) {
    thick->Draw(1);
    return;
  }
  if (grouped) {
    DoUndoCommand(1);
  } else {
    thick->data.params[0] = old;
    thick->Header.OutOfDate = 1;
    thick->Rebuild();
  }
}

short CycleThickenSide(SolidClass* thick) {
  if (!thick || thick->Header.SubType != kThickenSubtype) return 0;
  const std::int16_t old = thick->data.S1;
  const std::int16_t next = old == 2 ? 3 : old == 3 ? 1 : 2;
  thick->Draw(4);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kThickenSideUndoText).c_str(), 1);
  thick->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  thick->data.S1 = next;
  thick->Header.OutOfDate = 1;
  if (thick->Rebuild() && thick->data.body) {
    thick->Draw(1);
    return 1;
  }
  if (grouped) {
    DoUndoCommand(1);
  } else {
    thick->data.S1 = old;
    thick->Header.OutOfDate = 1;
    thick->Rebuild();
  }
  return 0;
}

short ThickenTool_OnCtrl(short state) {
  if (!globals || !globals->CtrlTapped(state)) return 1;
  auto* thick = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  CycleThickenSide(thick);
  return 1;
}

short ThickenToolPass() {
  if (!gSelect) return -1;
  ShowStatusText(1, static_cast<int>(kThickenPrompt));
  SelectRequest request = gSelect->Mask;
  request.PickFlags = kThickenToolFaces;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kKernelSurface] = 1;
  request.KindFilter[EntKind::kSolid] = 1;
  request.KindFilter[EntKind::kText] = 1;
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return -1;
  return CreateThickenFromPick(gSelect->SelList()[0]) ? 1 : 0;
}

void ThickenTool() {
  ThickenTool_SetFields(ThickenThickness());
  if (globals) globals->SetControlKeyHook(ThickenTool_OnCtrl);
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) ThickenToolPass();
  }
  if (gStatusLine) gStatusLine->Clear();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (globals) globals->SetControlKeyHook(nullptr);
}
