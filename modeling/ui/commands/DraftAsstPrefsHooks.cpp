// The drafting-assistant preferences reach the assistant through these.
#include <algorithm>

#include "dialogs/DraftAsstPalettes.h"
#include "preferences/DraftAsstAccess.h"
#include "ui/commands/DraftingAssistant.h"

namespace {

// Takes a snapshot by value, so edits to the returned state reach the assistant only through
// TakeSettings or SetHitRadius. Without an assistant the caller gets a default-constructed state.
DraftAsstState Current() {
  DraftAsstState state;
  if (!gSCData) return state;
  const SCData& a = *gSCData;
  state.HitRadius = a.HitRadius;
  state.PointFraction = a.PercentStep;
  state.Angles.AlignAngleCount = a.Align.AlignAngleCount;
  state.Angles.CreationAngleCount = a.Align.CreationAngleCount;
  state.Angles.AlignAngles = a.Align.AlignAngles;
  state.Angles.CreationAngles = a.Align.CreationAngles;
  DraftAsstSwitches& s = state.Switches;
  s[DraftAsstSwitch::kEnable] = a.IsOn(1) ? 1 : 0;
  // The kinds are passed as positive numbers, which read the lasting user switches. A temporary
  // override in the active set therefore never ends up in the preferences.
  s[DraftAsstSwitch::kEndPoint] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kEnd));
  s[DraftAsstSwitch::kMidPoint] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kMid));
  s[DraftAsstSwitch::kIntersect] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kIntersect));
  s[DraftAsstSwitch::kTanPerp] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kTangent));
  s[DraftAsstSwitch::kXYZAlign] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kAlign));
  s[DraftAsstSwitch::kCurveOn] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kOnCurve));
  s[DraftAsstSwitch::kEdgeOn] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kOnEdge));
  s[DraftAsstSwitch::kFaceOn] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kOnFace));
  s[DraftAsstSwitch::kWorkPlane] = a.DropToPlane ? 1 : 0;
  s[DraftAsstSwitch::kToGrid] = static_cast<std::uint8_t>(a.IsFlagSet(SnapKind::kGrid));
  s[DraftAsstSwitch::kPlaneOnly] = a.PlaneFilter ? 1 : 0;
  return state;
}

// The radius has its own path: TakeSettings does not write it, so a caller changing everything
// must use both.
void SetHitRadius(std::uint8_t radius) {
  if (gSCData) gSCData->HitRadius = radius;
}

void TakeSettings(double fraction, const DraftAsstAngles& angles, const DraftAsstSwitches& s) {
  if (!gSCData) return;
  SCData& a = *gSCData;
  a.PercentStep = fraction;
  // The counts are forced into 0 to kMaxAngles before they are stored; a count of -3 becomes 0.
  // The angle arrays are copied whole, including entries beyond the count.
  a.Align.AlignAngleCount = std::clamp<short>(angles.AlignAngleCount, 0, SCAlignData::kMaxAngles);
  a.Align.CreationAngleCount = std::clamp<short>(angles.CreationAngleCount, 0, SCAlignData::kMaxAngles);
  a.Align.AlignAngles = angles.AlignAngles;
  a.Align.CreationAngles = angles.CreationAngles;
  // This goes last because it also clears the feedback, once the new angles are in place. The
  // twelve arguments are all plain shorts matched by position, so two swapped ones would still
  // compile and silently exchange filters.
  a.ApplySettings(s[DraftAsstSwitch::kEnable], s[DraftAsstSwitch::kEndPoint], s[DraftAsstSwitch::kMidPoint],
                  s[DraftAsstSwitch::kIntersect], s[DraftAsstSwitch::kTanPerp], s[DraftAsstSwitch::kXYZAlign],
                  s[DraftAsstSwitch::kCurveOn], s[DraftAsstSwitch::kEdgeOn], s[DraftAsstSwitch::kFaceOn],
                  s[DraftAsstSwitch::kWorkPlane], s[DraftAsstSwitch::kToGrid], s[DraftAsstSwitch::kPlaneOnly]);
}

}  // namespace

void InstallDraftAsstPrefsHooks() {
  DraftAsstHooks hooks;
  hooks.current = Current;
  hooks.setHitRadius = SetHitRadius;
  hooks.takeSettings = TakeSettings;
  // Two windows show these settings, so both are refreshed. The lambda captures nothing, which
  // leaves it convertible to a plain function pointer.
  hooks.refreshSettingsDialog = [] {
    RefreshSnapFiltersDlg();
    RefreshDraftAsstSettingsDlg();
  };
  hooks.rebuildCandidates = RebuildAllCandidates;
  SetDraftAsstHooks(hooks);
}
