// The helix tool: two points give the axis, the bar gives pitch, diameter,
// height and taper; the helix made last takes values typed next.
#include <cmath>
#include <memory>
#include <string>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "math/Xform3D.h"
#include "math/XformBuilders.h"
#include "misc/DataEntryNumber.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Values shared by the bar, the Ctrl hook and the helix builder. Lengths are in inches, and a
// height of 0 stands for a flat spiral.
double gHelixPitch = 0.1;
double gHelixDiameter = 0.25;
double gHelixHeight = 1.0;
double gHelixTaper = 0;
short gHelixHand = 1;

namespace {

constexpr std::uint32_t kLabels[4] = {377, 378, 70, 1030};
constexpr int kAxisPrompt = 379;
constexpr std::uint32_t kNewHelixTitle = 380;
constexpr std::uint32_t kChangeHelixTitle = 3250;
constexpr int kLeftHandHint = 3251;
constexpr std::uint32_t kSamePointsText = 3252;
constexpr std::uint32_t kSamePointsTitle = 3253;
constexpr double kLeastAxis = 1e-6;

// The Ctrl press already handled. It starts at -2, which differs from the -1 that the hook takes
// as Ctrl being up.
int gHelixCtrlStamp = -2;

std::string HelixToolText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

void SetHelixFields() {
  std::string labels[4];
  const char* labelTexts[4];
  for (int i = 0; i < 4; ++i) labels[i] = HelixToolText(kLabels[i]), labelTexts[i] = labels[i].c_str();
  const double values[4] = {gHelixPitch, gHelixDiameter, gHelixHeight, gHelixTaper};
  const std::uint8_t kinds[4] = {DataEntryKind::kLength, DataEntryKind::kLength, DataEntryKind::kLength,
                                 DataEntryKind::kAngle};
  DataEntryBar_SetFields(4, labelTexts, values, kinds);
}

// Ctrl held gives hand 0 and its hint, Ctrl up gives hand 1 and clears the hint. Repeated calls
// with the stamp of the same press change nothing, so the hint is shown once per press. A helix
// reads the hand when its values are applied, so Ctrl counts at that moment.
short OnHelixCtrlKey(short) {
  if (!globals) return 0;
  const int stamp = globals->CtrlDownTime;
  if (stamp == -1) {
    ShowStatusMessage(5, 0, "");
    gHelixHand = 1;
  } else if (stamp != gHelixCtrlStamp) {
    gHelixCtrlStamp = stamp;
    ShowStatusText(4, kLeftHandHint);
    gHelixHand = 0;
  }
  return 0;
}

void RecordStep(EntData* entity, int action, std::uint32_t title) {
  if (!gUndo) return;
  gUndo->BeginGroup(HelixToolText(title).c_str(), 1);
  entity->UndoAction(static_cast<short>(action), 0);
  gUndo->CloseGroup();
}

}  // namespace

// Replaces the starting values only in metric documents. The sizes are converted because the
// globals hold inches: the 2 mm pitch becomes about 0.079. The taper keeps its value.
void SetHelixMetricDefaults() {
  if (!IsMetricUnit(GetDocumentUnit())) return;
  gHelixPitch = UnitToInches(2, kUnitMillimetre);
  gHelixDiameter = UnitToInches(10, kUnitMillimetre);
  gHelixHeight = UnitToInches(20, kUnitMillimetre);
}

// Copies the globals into the helix and rebuilds it; false means a null helix or a failed rebuild.
// The height is passed on only when it is positive and the helix has two defining points for its
// axis, otherwise R4 is 0.
bool ApplyHelixValues(ACurveClass* helix) {
  if (!helix) return false;
  helix->R1 = gHelixPitch;
  helix->R2 = gHelixDiameter;
  helix->R3 = gHelixTaper;
  helix->R4 = gHelixHeight > 0 && helix->Pts && helix->NumDefPts >= 2 ? gHelixHeight : 0;
  helix->S1 = gHelixHand;
  helix->DisplayMethod &= static_cast<std::uint8_t>(~1u);
  return helix->Regenerate();
}

// Returns a helix that is in no list yet and belongs to the caller, or null when the points are
// closer than kLeastAxis or the rebuild fails. The negated comparison also turns away a NaN
// length.
ACurveClass* MakeHelix(const Pt3D& p0, const Pt3D& p1) {
  const Pt3D axis = p1 - p0;
  if (!(axis.Length() >= kLeastAxis)) return nullptr;
  auto helix = std::make_unique<ACurveClass>();
  Pt3D u, v;
  Pt3DAxesFromDirection(axis, &u, &v);
  // The third point lies on the start circle, half the diameter from p0 and square to the axis: a
  // diameter of 0.25 puts it 0.125 away.
  const Pt3D points[3] = {p0, p1, p0 + (gHelixDiameter / 2) * u};
  helix->Header.SetSubType(ACurveSubType::kHelix);
  helix->AssignPoints(points, 3);
  const double height = gHelixHeight;
  // ApplyHelixValues reads the height from the global, so the clicked axis length is lent to it
  // and the former value put back afterwards. With a height of 1 and points 3 apart the helix is 3
  // high; with a height of 0 it stays flat.
  if (height > 0) gHelixHeight = axis.Length();
  const bool made = ApplyHelixValues(helix.get());
  gHelixHeight = height;
  return made ? helix.release() : nullptr;
}

// All four texts are read and checked before a global changes, so one bad entry leaves the earlier
// values whole. A non-zero flag stores the values without touching the bound helix.
void OnHelixValuesTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  double pitch = 0, diameter = 0, height = 0, taper = 0;
  if (!ReadDataEntryNumber(texts[0], &pitch) || !ReadDataEntryNumber(texts[1], &diameter) ||
      !ReadDataEntryNumber(texts[2], &height) || !ReadDataEntryNumber(texts[3], &taper))
    return;
  if (!(pitch > 0) || !(diameter > 0) || !(std::fabs(taper) < 90) || !std::isfinite(height)) return;
  gHelixPitch = pitch, gHelixDiameter = diameter, gHelixHeight = height, gHelixTaper = taper;
  // A flat spiral keeps its diameter above twice the pitch. Pitch 0.2 with diameter 0.25 gives 0.4
  // >= 0.25, so the diameter becomes 0.6 and the bar is filled again to show it.
  if (gHelixHeight == 0 && 2 * gHelixPitch >= gHelixDiameter) {
    gHelixDiameter = 3 * gHelixPitch;
    SetHelixFields();
  }
  if (flag != 0) return;
  auto* helix = dynamic_cast<ACurveClass*>(DataEntryBar_GetEntity(1));
  if (!helix || helix->Header.SubType != ACurveSubType::kHelix || !gEntList) return;
  // The points alone would not bring the old winding back on undo: the
  // reshaped helix is a copy that replaces it.
  Xform3D identity;
  identity.SetIdentity();
  std::unique_ptr<EntData> copy(helix->Copy(identity));
  auto* edited = dynamic_cast<ACurveClass*>(copy.get());
  if (!edited) return;
  // The typed height itself: 0 turns the helix into a flat spiral.
  edited->R1 = gHelixPitch, edited->R2 = gHelixDiameter, edited->R3 = gHelixTaper, edited->R4 = gHelixHeight;
  edited->S1 = gHelixHand;
  edited->DisplayMethod &= static_cast<std::uint8_t>(~1u);
  // Until the list has taken the copy, the unique_ptr still owns it, so a failed rebuild or append
  // frees it and leaves the old helix as it was.
  if (!edited->Regenerate() || !gEntList->Append(edited)) return;
  copy.release();
  // The deletion, the addition and the replacement share one group, so a single undo restores the
  // old helix. Links and entity data move over before the new helix is drawn.
  const bool grouped = gUndo && gUndo->BeginGroup(HelixToolText(kChangeHelixTitle).c_str(), 1);
  helix->Draw(4);
  helix->UndoAction(5, 1);
  helix->Header.Deleted = 1;
  edited->UndoAction(3, 19);
  if (gUndo) gUndo->RecordReplace(helix, edited);
  LINK_ReplaceEntity(helix, edited);
  CopyEntityData(helix, edited);
  if (grouped) gUndo->CloseGroup();
  edited->Draw(1);
  SetHelixFields();
}

// Makes one helix per pair of clicked points until the tool changes. Input that ends early or with
// coinciding points starts the next round with nothing made.
void HelixTool() {
  SetHelixFields();
  DataEntryBar_SetHandler(OnHelixValuesTyped, 1);
  while (ToolChanged == 0) {
    InputEvent event;
    event.Init(2, 2);
    ShowStatusText(1, kAxisPrompt);
    if (globals) globals->SetControlKeyHook(OnHelixCtrlKey);
    event.GetInputEvent(kInputUntilMinimum);
    if (ToolChanged || event.count < 2) {
      event.Destroy();
      continue;
    }
    // The points are copied out before the event that holds them is destroyed.
    const Pt3D p0 = event.GetPt(0), p1 = event.GetPt(1);
    event.Destroy();
    if (!(Pt3DDistance(p0, p1) >= kLeastAxis)) {
      ShowMessageBox(kMessageBoxInformation, HelixToolText(kSamePointsText).c_str(),
                     HelixToolText(kSamePointsTitle).c_str());
      continue;
    }
    ACurveClass* helix = MakeHelix(p0, p1);
    if (!helix || !gEntList || !gEntList->Append(helix)) {
      delete helix;
      continue;
    }
    helix->Draw(1);
    RecordStep(helix, 3, kNewHelixTitle);
    // The bar takes over the height just drawn, while 0 stays 0 so that the next helix is flat
    // too.
    gHelixHeight = gHelixHeight > 0 ? Pt3DDistance(p0, p1) : 0;
    SetHelixFields();
    // Binding the helix to the bar lets OnHelixValuesTyped find it for the values typed next.
    DataEntryBar_Update(helix);
  }
  if (globals) globals->SetControlKeyHook(nullptr);
  DataEntryBar_SetHandler(nullptr, 1);
}
