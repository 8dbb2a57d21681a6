/*
 * Turns a picked solid and a two-point axis into a new twist solid, over and over until the tool
 * changes. A pass first copies the status-line number into LastTwistSelected, then picks one
 * solid, takes two points and hands them to CreateTwist. The two angles come by another route: the
 * data-entry bar calls its handler, which stores them in the one shared TwistAngles that
 * CreateTwist reads. Typed values therefore apply from the next twist on and carry over between
 * passes.
 */
#include "cad_entities/solids/tools/TwistTool.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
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
#include "cad_entities/solids/SolidWarps.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint8_t kTwistToolStateLink = 4;
constexpr std::uint8_t kTwistToolDeletedByTool = 2;
constexpr double kMostContinuityNumber = 32767;

void TwistToolSetupStatusLine() {
  if (!gStatusLine) return;
  StatusLine& line = *gStatusLine;
  line.Init();
  const std::string label = LanguageText(kTwistContinuityLabel);
  line.SetField(kStatusChoiceBox, 0, 1, LastTwistSelected, kTwistContinuityList, label.c_str(), label.c_str());
  line.ClearSelection();
  line.Draw();
}

void TwistToolSetupBar() {
  if (!DataEntryBarExists()) return;
  // These strings own the label text; the array below holds bare pointers into them, so they must
  // outlive the DataEntryBar_SetFields call.
  const std::string start = LanguageText(kTwistStartLabel), end = LanguageText(kTwistEndLabel);
  const char* labels[] = {start.c_str(), end.c_str()};
  const double values[] = {TwistToolAngles().start, TwistToolAngles().end};
  const std::uint8_t kinds[] = {DataEntryKind::kAngle, DataEntryKind::kAngle};
  DataEntryBar_SetFields(2, labels, values, kinds);
  DataEntryBar_SetHandler(OnTwistValuesChanged, 1);
}

// Starts from the current number, so a field that yields nothing changes nothing. The range test
// comes before the cast because converting a double outside the int16 range is undefined: 2.9 is
// stored as 2 and -2.9 as -2, while 40000 or NaN leaves the old number.
void ReadContinuityNumber() {
  if (!gStatusLine) return;
  gStatusLine->Draw();
  double number = LastTwistSelected;
  gStatusLine->GetField(0, &number, nullptr);
  if (std::isfinite(number) && std::fabs(number) <= kMostContinuityNumber)
    LastTwistSelected = static_cast<std::int16_t>(std::trunc(number));
}

}  // namespace

TwistAngles& TwistToolAngles() {
  static TwistAngles angles;
  return angles;
}

SolidClass* CreateTwist(SolidClass* solid, const Pt3D& axisStart, const Pt3D& axisEnd) {
  if (!solid) return nullptr;
  auto* twist = new SolidClass;
  twist->Header.SubType = WarpSubtype::kTwist;
  const Pt3D axis[] = {axisStart, axisEnd};
  twist->AssignPoints(axis, 2);
  twist->data.params[0] = TwistToolAngles().start;
  twist->data.params[1] = TwistToolAngles().end;
  twist->data.params[2] = LastTwistSelected;
  // The points and parameters do not name the source solid; this link does, so it is made before
  // Rebuild runs.
  LINK_AddLink(solid, twist, LINK_SOLID_TWIST, 0, kTwistToolStateLink);
  if (!twist->Rebuild() || !twist->data.body) {
    LINK_RemoveLinks(twist, false, false);
    twist->Header.SetDeleted(kTwistToolDeletedByTool);
    delete twist;
    return nullptr;
  }
  // Reached only with a built body, so a failed twist never enters the list.
  if (gEntList) gEntList->Append(twist);
  // CloseGroup is called only for a group that was really opened; without an undo manager the
  // twist is still made and drawn.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kTwistUndoText).c_str(), 0);
  CopyEntityAttributes(solid, twist);
  solid->UndoAction(5, UndoFlag::kMakeMember);
  twist->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
  twist->Draw(1);
  return twist;
}

void OnTwistValuesChanged(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t) {
  double value = 0;
  if (ReadToolValue(texts[0], value) && std::isfinite(value)) TwistToolAngles().start = value;
  if (ReadToolValue(texts[1], value) && std::isfinite(value)) TwistToolAngles().end = value;
}

short TwistToolPass() {
  if (!gSelect) return -1;
  ReadContinuityNumber();
  SelectRequest request = gSelect->Mask;
  request.PickFlags = 0x20;
  request.MaxCount = 1;
  for (std::uint8_t& kind : request.KindFilter) kind = 0;
  request.KindFilter[EntKind::kSolid] = 1;
  ShowStatusText(1, static_cast<int>(kTwistPickSolidPrompt));
  gSelect->SelectEntities(request, 0, 0);
  auto* solid = !ToolChanged && gSelect->Count() > 0 ? dynamic_cast<SolidClass*>(gSelect->SelList()[0].Entity)
                                                     : nullptr;
  short result = -1;
  if (solid) {
    ShowStatusText(1, static_cast<int>(kTwistAxisPrompt));
    InputEvent event;
    event.Init(2, 2);
    event.GetInputEvent(kInputUntilMinimum);
    // The count is tested before the two points are read, and a tool change during the input
    // leaves the result at -1, not 0.
    if (!ToolChanged && event.count >= 2) result = CreateTwist(solid, event.GetPt(0), event.GetPt(1)) ? 1 : 0;
    event.Destroy();
  }
  gSelect->DeselectAll(1);
  return result;
}

void TwistTool() {
  TwistToolSetupStatusLine();
  TwistToolSetupBar();
  const PickLoopHooks hooks = GetPickLoopHooks();
  if (!hooks.nextEvent || !hooks.dragRect) {
    WaitForToolChange();
  } else {
    while (ToolChanged == 0) {
      TwistToolPass();
      // A changed status-line field is reported through ToolChanged too. Setting it back to 0
      // keeps the tool running, and the next pass starts by reading the new number.
      if (ToolChanged == kStatusFieldChanged) ToolChanged = 0;
    }
  }
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
  if (gStatusLine) gStatusLine->Clear();
}
