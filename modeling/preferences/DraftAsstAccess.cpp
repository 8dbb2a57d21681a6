#include "preferences/DraftAsstAccess.h"

namespace {

DraftAsstHooks gHooks;

DraftAsstState& StandIn() {
  static DraftAsstState state;
  return state;
}

}  // namespace

void SetDraftAsstHooks(const DraftAsstHooks& hooks) { gHooks = hooks; }

DraftAsstState DraftAsstCurrent() { return gHooks.current ? gHooks.current() : StandIn(); }

void DraftAsstSetHitRadius(std::uint8_t radius) {
  if (gHooks.setHitRadius)
    gHooks.setHitRadius(radius);
  else
    StandIn().HitRadius = radius;
}

void DraftAsstTakeSettings(double fraction, const DraftAsstAngles& angles, const DraftAsstSwitches& switches) {
  if (gHooks.takeSettings) {
    gHooks.takeSettings(fraction, angles, switches);
    return;
  }
  DraftAsstState& state = StandIn();
  state.PointFraction = fraction;
  state.Angles = angles;
  state.Switches = switches;
}

void DraftAsstRefreshSettingsDialog() {
  if (gHooks.refreshSettingsDialog) gHooks.refreshSettingsDialog();
}

void DraftAsstRebuildCandidates() {
  if (gHooks.rebuildCandidates) gHooks.rebuildCandidates();
}
