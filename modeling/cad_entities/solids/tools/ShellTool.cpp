#include "cad_entities/solids/tools/ShellTool.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/PrimitiveSolids.h"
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

constexpr double kSmallestThickness = 1e-6;
constexpr std::uint32_t kShellToolFaces = 0x4;
constexpr std::int16_t kShellToolMostFaces = 1000;
constexpr std::uint8_t kShellToolStateLink = 4;
constexpr std::uint8_t kShellToolInputLink = 1;
constexpr std::uint8_t kShellToolDeletedByTool = 2;

// The shell made last in this run of the tool, which the bar edits.
SolidClass* gLastShell = nullptr;

SelectRequest SolidsOnly(std::uint32_t pickFlags, std::int16_t most) {
  SelectRequest request = gSelect->Mask;
  request.PickFlags = pickFlags;
  request.MaxCount = most;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  return request;
}

void ShellToolDrop(SolidClass* solid) {
  LINK_RemoveLinks(solid, false, false);
  solid->Header.SetDeleted(kShellToolDeletedByTool);
}

void ShellToolSetupStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string keep = LanguageText(kShellKeepCoreText);
  line.SetField(kStatusCheckBox, 0, 1, gKeepCore != 0 ? 1 : 0, 0, keep.c_str(), keep.c_str());
  line.ClearSelection();
  line.Draw();
}

void ShellToolSetupBar() {
  if (!DataEntryBarExists()) return;
  const std::string label = LanguageText(kShellThicknessLabel);
  const char* labels[] = {label.c_str()};
  const double values[] = {ShellThickness()};
  const std::uint8_t kinds[] = {DataEntryKind::kLength};
  DataEntryBar_SetFields(1, labels, values, kinds);
  DataEntryBar_SetHandler(OnShellThicknessChanged, 1);
}

}  // namespace

double& ShellThickness() {
  static double thickness = 0.25;
  return thickness;
}

short CreateShellCore(SolidClass* solid, SolidClass* shell) {
  if (!solid || !shell) return 0;
  auto* core = new SolidClass;
  core->Header.SubType = kShellCoreSubtype;
  LINK_AddLink(solid, core, LINK_SOLID_SHELL_CORE, 0, kShellToolInputLink);
  LINK_AddLink(shell, core, LINK_SOLID_SHELL_CORE, 0, kShellToolInputLink);
  if (gEntList) gEntList->Append(core);
  if (!core->Rebuild() || !core->data.body) {
    ShellToolDrop(core);
    return 0;
  }
  CopySolidEntityData(solid, core);
  core->UndoAction(3, 0);
  return 1;
}

SolidClass* CreateShellFromPicks(SolidClass* solid, std::span<const PickRecord> faces, bool keepCore) {
  if (!solid || faces.empty()) return nullptr;
  for (const PickRecord& record : faces) {
    if (record.Entity == solid) continue;
    const std::string text = LanguageText(kShellOtherSolidText);
    const std::string caption = LanguageText(kShellCaptionText);
    ShowMessageBox(kMessageBoxInformation, text.c_str(), caption.c_str());
    if (gSelect) gSelect->DeselectAll(1);
    return nullptr;
  }
  auto* shell = new ShellSolidClass;
  LINK_AddLink(solid, shell, LINK_SOLID_SHELL, 0, kShellToolStateLink);
  shell->Header.SubType = kShellSubtype;
  shell->data.params[0] = ShellThickness();
  // Every hit of every record is a face to open.
  for (const PickRecord& record : faces)
    for (std::int32_t i = 0; i < record.HitCount && i < record.HitCapacity(); ++i)
      if (record.Hits[i] > 0) shell->SetShellParams(record.Hits[i], 0.0, 0);
  if (gEntList) gEntList->Append(shell);
  CopySolidEntityData(solid, shell);
  if (!shell->Rebuild() || !shell->data.body) {
    ShellToolDrop(shell);
    solid->Draw(1);
    return nullptr;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kShellUndoText).c_str(), 0);
  CopyEntityAttributes(solid, shell);
  shell->UndoAction(3, 0);
  solid->UndoAction(5, UndoFlag::kMakeMember);
  if (keepCore) CreateShellCore(solid, shell);
  if (grouped) gUndo->CloseGroup();
  shell->Draw(1);
  return shell;
}

void OnShellThicknessChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t noApply) {
  double value = 0;
  if (!ReadToolValue(texts[0], value)) return;
  value = std::fabs(value);
  if (!(value > kSmallestThickness) || !std::isfinite(value)) return;
  ShellThickness() = value;
  if (noApply) return;
  auto* shell = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  if (!shell) return;
  shell->Draw(4);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kShellThicknessUndoText).c_str(), 1);
  const double old = shell->data.params[0];
  shell->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  shell->data.params[0] = value;
  shell->Header.OutOfDate = 1;
  if (shell->Rebuild() && shell->data.body) {
    shell->Draw(1);
    return;
  }
  if (grouped) {
    DoUndoCommand(1);
  } else {
    shell->data.params[0] = old;
    shell->Header.OutOfDate = 1;
    shell->Rebuild();
  }
}

short ShellToolPass() {
  if (!gSelect) return -1;
  if (gStatusLine) {
    gStatusLine->Draw();
    double keep = 0;
    gStatusLine->GetField(0, &keep, nullptr);
    gKeepCore = static_cast<std::int16_t>(keep);
  }
  if (gLastShell && !gLastShell->Header.Deleted && DataEntryBarExists()) DataEntryBar_Update(gLastShell);
  SelectRequest request = SolidsOnly(0x20, 1);
  ShowStatusText(1, static_cast<int>(kShellPickSolidPrompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return -1;
  auto* solid = dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity);
  if (!solid) return -1;
  gSelect->DeselectAll(0);
  request = SolidsOnly(kShellToolFaces, kShellToolMostFaces);
  ShowStatusText(1, static_cast<int>(kShellPickFacesPrompt));
  gSelect->SelectEntities(request, 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return -1;
  SolidClass* shell = CreateShellFromPicks(solid, gSelect->SelList(), gKeepCore != 0);
  if (!shell) return 0;
  gLastShell = shell;
  if (DataEntryBarExists()) DataEntryBar_Update(shell);
  return 1;
}

void ShellTool() {
  gLastShell = nullptr;
  ShellToolSetupStatusLine();
  ShellToolSetupBar();
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      ShellToolPass();
      if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    }
  }
  if (gStatusLine) gStatusLine->Clear();
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  gLastShell = nullptr;
}
