#include "preferences/DraftAsstAccess.h"

namespace {

DraftAsstHooks gDraftAsstAccessHooks;

DraftAsstState& StandIn() {
  static DraftAsstState state;
  return state;
}

}  // namespace

void SetDraftAsstHooks(const DraftAsstHooks& hooks) { gDraftAsstAccessHooks = hooks; }

DraftAsstState DraftAsstCurrent() {
  return gDraftAsstAccessHooks.current ? gDraftAsstAccessHooks.current() : StandIn();
}

void DraftAsstSetHitRadius(std::uint8_t radius) {
  if (gDraftAsstAccessHooks.setHitRadius)
    gDraftAsstAccessHooks.setHitRadius(radius);
  else
    StandIn().HitRadius = radius;
}

void DraftAsstTakeSettings(double fraction, const DraftAsstAngles& angles, const DraftAsstSwitches& switches) {
  if (gDraftAsstAccessHooks.takeSettings) {
    gDraftAsstAccessHooks.takeSettings(fraction, angles, switches);
    return;
  }
  DraftAsstState& state = StandIn();
  state.PointFraction = fraction;
  state.Angles = angles;
  state.Switches = switches;
}

void DraftAsstRefreshSettingsDialog() {
  if (gDraftAsstAccessHooks.refreshSettingsDialog) gDraftAsstAccessHooks.refreshSettingsDialog();
}

void DraftAsstRebuildCandidates() {
  if (gDraftAsstAccessHooks.rebuildCandidates) gDraftAsstAccessHooks.rebuildCandidates();
}
