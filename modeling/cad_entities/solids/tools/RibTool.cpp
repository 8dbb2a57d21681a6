#include "cad_entities/solids/tools/RibTool.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/SystemLanguage.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidRibs.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kRibToolStateLink = 4;
constexpr std::uint8_t kRibToolInputLink = 1;
constexpr std::int16_t kRibToolFilterSolids = 4;
constexpr short kDirectionCursor = 87;
constexpr short kRibToolArrowCursor = 38;
constexpr int kRibToolMostCurves = 1000;
constexpr const char* kCreateUndoName = "Undo Rib";

double gRibDraft = 0;

// Remembered options outside their range read as the keys' defaults.
std::int16_t RibKind() {
  if (LastRibSelect < kRibOneSided || LastRibSelect > kRibSymmetric) LastRibSelect = kRibSymmetric;
  return LastRibSelect;
}
std::int16_t ExtendOption() {
  if (LastExtendSelect > 1) LastExtendSelect = 0;
  return LastExtendSelect;
}

void RibToolSetupStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string kind = LanguageText(kRibKindLabel);
  const std::string extend = LanguageText(kRibExtendLabel);
  line.SetField(kStatusChoiceBox, 0, 1, RibKind(), kRibKindList, kind.c_str(), kind.c_str());
  line.SetField(kStatusCheckBox, 1, 1, ExtendOption(), 0, extend.c_str(), extend.c_str());
  line.ClearSelection();
  line.Draw();
}

void RibToolShowFields(const char* const* labels, const double* values, const std::uint8_t* kinds, int count,
                DataEntryBarHandler handler) {
  if (!DataEntryBarExists()) return;
  DataEntryBar_SetFields(count, labels, values, kinds);
  DataEntryBar_SetHandler(handler, 1);
}

SolidClass* BoundRib() {
  auto* rib = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  return rib && rib->Header.SubType == kRibSubtype ? rib : nullptr;
}

// The bound rib takes the values as one undo group; undone when it cannot
// be rebuilt with them.
void ApplyToBoundRib(bool twoSided, double t1, double second, double angle) {
  SolidClass* rib = BoundRib();
  if (!rib || (rib->data.S1 == kRibTwoSided) != twoSided) return;
  rib->Draw(4);
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kRibValuesUndoText).c_str(), 1);
  const auto old = rib->data.params;
  rib->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  rib->data.params[0] = t1;
  rib->data.params[1] = second;
  if (twoSided) rib->data.params[2] = angle;
  rib->Header.OutOfDate = 1;
  if (rib->Rebuild() > 0 && rib->data.body) {
    rib->Draw(1);
    return;
  }
  if (grouped) {
    DoUndoCommand(1);
  } else {
    rib->data.params = old;
    rib->Header.OutOfDate = 1;
    rib->Rebuild();
  }
}

bool RibToolReadFields(const DataEntryTexts& texts, int count, double* values) {
  for (int i = 0; i < count; ++i)
    if (!ReadToolValue(texts[i], values[i]) || !std::isfinite(values[i])) return false;
  return true;
}

SelectRequest Request(std::int16_t kind, std::int16_t most) {
  SelectRequest request = gSelect->Mask;
  SetPickFilter(request.KindFilter, kind, kFilterOnly);
  request.RequiredCount = 1;
  request.MaxCount = most;
  return request;
}

// The kind and the extend option as the status line shows them; a changed
// extend option clears the selection.
void ReadStatusLine() {
  if (!gStatusLine) return;
  gStatusLine->Draw();
  double extend = 0;
  gStatusLine->GetField(1, &extend, nullptr);
  if ((extend != 0 ? 1 : 0) != ExtendOption()) {
    if (gSelect) gSelect->DeselectAll(1);
    LastExtendSelect = extend != 0 ? 1 : 0;
  }
  double chosen = 0;
  gStatusLine->GetField(0, &chosen, nullptr);
  if (chosen >= kRibOneSided && chosen <= kRibSymmetric) LastRibSelect = static_cast<std::uint8_t>(chosen);
}

}  // namespace

bool RibToolPass(bool madeSided) {
  if (!gSelect) return false;
  if (RibKind() == kRibTwoSided)
    RibTool_SetTwoSidedFields(gRibThickness, gRibThickness2, gRibDraft);
  else
    RibTool_SetFields(gRibThickness, gRibDraft);
  ShowStatusText(1, static_cast<int>(madeSided ? kRibFlipPrompt : kRibTargetPrompt));
  gSelect->SelectEntities(Request(kRibToolFilterSolids, 1), 0, 0);
  if (ToolChanged || gSelect->Count() == 0) return false;
  EntData* target = gSelect->SelList()[0].Entity;
  ShowStatusText(1, static_cast<int>(kRibCurvesPrompt));
  gSelect->SelectEntities(Request(kFilterCurves, kRibToolMostCurves), 0, 0);
  bool sided = false;
  if (!ToolChanged && gSelect->Count() > 0) {
    std::vector<EntData*> curves;
    CollectSelection(1, &curves);
    ShowStatusText(1, static_cast<int>(kRibDirectionPrompt));
    SetCursorIndex(kDirectionCursor);
    InputEvent event;
    event.Init(2, 2);
    event.GetInputEvent(kInputUntilMinimum);
    if (!ToolChanged && event.count >= 2) {
      const Pt3D a = event.GetPt(0), b = event.GetPt(1);
      const Pt3D direction{b.x - a.x, b.y - a.y, b.z - a.z};
      const std::int16_t k = RibKind();
      if (RibTool_Create(target, curves, direction, k, ExtendOption()) && k != kRibSymmetric) sided = true;
    }
    event.Destroy();
  }
  SetCursorIndex(kRibToolArrowCursor);
  return sided;
}

double& RibDraft() { return gRibDraft; }

SolidClass* RibTool_Create(EntData* target, const std::vector<EntData*>& curves, const Pt3D& direction,
                           std::int16_t kind, std::int16_t extend) {
  if (!target || curves.empty()) return nullptr;
  auto* rib = new (std::nothrow) SolidClass;
  if (!rib) return nullptr;
  rib->Header.SubType = kRibSubtype;
  rib->data.xDir = direction;
  rib->data.S1 = kind;
  rib->data.S2 = 0;
  rib->data.S3 = extend;
  rib->data.params[0] = gRibThickness;
  if (kind == kRibTwoSided) {
    rib->data.params[1] = gRibThickness2;
    rib->data.params[2] = gRibDraft;
  } else {
    rib->data.params[1] = gRibDraft;
  }
  LINK_AddLink(target, rib, LINK_SOLID_RIB, 0, kRibToolStateLink);
  for (EntData* curve : curves) LINK_AddLink(curve, rib, LINK_SOLID_RIB, 0, kRibToolInputLink);
  if (!rib->Regenerate() || !rib->data.body || !gEntList) {
    LINK_RemoveLinks(rib, false, false);
    delete rib;
    if (gSelect) gSelect->DeselectAll(1);
    return nullptr;
  }
  const bool grouped = gUndo && gUndo->BeginGroup(kCreateUndoName, 1);
  CopyEntityAttributes(target, rib);
  target->UndoAction(5, UndoFlag::kMakeMember);
  gEntList->Append(rib);
  rib->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  rib->Draw(1);
  if (DataEntryBarExists()) DataEntryBar_Update(rib);
  return rib;
}

void RibTool_SetFields(double thickness, double angle) {
  gRibThickness = thickness;
  gRibDraft = angle;
  const std::string l0 = LanguageText(kRibThicknessLabel), l1 = LanguageText(kRibDraftLabel);
  const char* labels[] = {l0.c_str(), l1.c_str()};
  const double values[] = {thickness, angle};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kAngle};
  RibToolShowFields(labels, values, kinds, 2, RibTool_OnValues);
}

void RibTool_SetTwoSidedFields(double thickness1, double thickness2, double angle) {
  gRibThickness = thickness1;
  gRibThickness2 = thickness2;
  gRibDraft = angle;
  const std::string l0 = LanguageText(kRibFirstThicknessLabel), l1 = LanguageText(kRibSecondThicknessLabel),
                    l2 = LanguageText(kRibDraftLabel);
  const char* labels[] = {l0.c_str(), l1.c_str(), l2.c_str()};
  const double values[] = {thickness1, thickness2, angle};
  const std::uint8_t kinds[] = {DataEntryKind::kLength, DataEntryKind::kLength, DataEntryKind::kAngle};
  RibToolShowFields(labels, values, kinds, 3, RibTool_OnTwoSidedValues);
}

void RibTool_OnValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t pending) {
  double v[2] = {0, 0};
  if (!RibToolReadFields(texts, 2, v)) return;
  if (v[0] == 0) {
    Beep(1);
    return;
  }
  gRibThickness = v[0];
  gRibDraft = v[1];
  if (!pending) ApplyToBoundRib(false, v[0], v[1], v[1]);
}

void RibTool_OnTwoSidedValues(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t,
                              std::int16_t pending) {
  double v[3] = {0, 0, 0};
  if (!RibToolReadFields(texts, 3, v)) return;
  if (v[0] == 0) {
    Beep(1);
    return;
  }
  gRibThickness = v[0];
  gRibThickness2 = v[1];
  gRibDraft = v[2];
  if (!pending) ApplyToBoundRib(true, v[0], v[1], v[2]);
}

short FlipRibSide(SolidClass* rib) {
  if (!rib) return 0;
  if (rib->Header.SubType != kRibSubtype) {
    AssertFailed("Solid must have RIB subtype", __FILE__, __LINE__);
    return 0;
  }
  if (rib->data.S1 != kRibOneSided && rib->data.S1 != kRibTwoSided) {
    AssertFailed("It must be one or two -sided RIB solid", __FILE__, __LINE__);
    return 0;
  }
  rib->Draw(4);
  const std::int16_t old = rib->data.S2;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kRibFlipUndoText).c_str(), 1);
  rib->UndoAction(6, 0);
  if (grouped) gUndo->CloseGroup();
  rib->data.S2 = old == 0 ? 1 : 0;
  rib->Header.OutOfDate = 1;
  if (rib->Rebuild() > 0 && rib->data.body) {
    rib->Draw(1);
    if (DataEntryBarExists()) DataEntryBar_Update(rib);
    return 1;
  }
  if (grouped) {
    DoUndoCommand(1);
  } else {
    rib->data.S2 = old;
    rib->Header.OutOfDate = 1;
    rib->Rebuild();
  }
  rib->Draw(1);
  return 0;
}

short RibTool_FlipSide(short state) {
  if (!globals || !globals->CtrlTapped(state)) return 0;
  auto* rib = dynamic_cast<SolidClass*>(DataEntryBarExists() ? DataEntryBar_GetEntity(1) : nullptr);
  if (!rib || !rib->Header.Selected) return 0;
  return FlipRibSide(rib);
}

void RibTool() {
  RibToolSetupStatusLine();
  if (globals) globals->SetControlKeyHook(nullptr);
  if (gSelect) gSelect->DeselectAll(1);
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!gSelect || !hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    bool madeSided = false;
    while (ToolChanged == 0) {
      ReadStatusLine();
      if (RibToolPass(madeSided)) {
        madeSided = true;
        if (globals) globals->SetControlKeyHook(RibTool_FlipSide);
      }
      // A click on the kind or the extend box is no tool change.
      StatusLine::PollFieldChange();
    }
  }
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (gStatusLine) gStatusLine->Clear();
  if (globals) globals->SetControlKeyHook(nullptr);
}
