/*
 * Sweeps one or more profiles along two rails while a control-key hook may change the kind of
 * sweep during the picks. PickSwept3Inputs advances gSwept3Step before each rail pick; the hook
 * reads that step to choose its prompt and sets gSwept3Alternative, which Swept3Pass writes into
 * the surface it builds. The tool resets this shared state and installs the hook before its
 * passes, then puts the earlier hook back.
 */
#include "cad_entities/surfaces/tools/Swept3SurfaceTool.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/TwoRailSections.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/Palettes.h"

std::int16_t gSwept3Alternative = 0;
std::int16_t gSwept3Step = 0;

namespace {

constexpr std::uint32_t kSwept3SurfaceToolUndoText = 1444;
constexpr std::uint32_t kPrompts[3] = {3382, 3383, 3384};
constexpr std::uint32_t kAlternativePrompts[3] = {4688, 4689, 4690};
// The sections are copies of the profiles placed at stations along the rails.
constexpr std::int16_t kStationSweep = 3;

// The press time the hook answered last; repeated calls with the same time then leave the prompt
// alone.
int gRememberedStamp = -1;

// The step is a global that other code can set, so a value such as -1 or 3 falls back to 0 and the
// prompt tables are not read out of bounds.
int StepIndex() { return gSwept3Step >= 0 && gSwept3Step <= 2 ? gSwept3Step : 0; }

// The first selected input; null when the pick failed or gave none.
EntData* PickRail(const SelectRequest& request, PassEdgeCurves& edges) {
  // The flag is read as the pick begins, so Ctrl still held from the previous pick brings up the
  // alternative prompt at once.
  const std::uint32_t prompt = (gSwept3Alternative ? kAlternativePrompts : kPrompts)[StepIndex()];
  if (gSelect) gSelect->DeselectAll(1);
  if (!PickSurfaceInputs(request, prompt)) return nullptr;
  const std::vector<EntData*> inputs = SelectedInputs(edges);
  return inputs.empty() ? nullptr : inputs.front();
}

void Swept3Pass(const SelectRequest& request) {
  PassEdgeCurves edges;
  std::vector<EntData*> profiles;
  EntData* rail1 = nullptr;
  EntData* rail2 = nullptr;
  const bool picked = PickSwept3Inputs(request, profiles, rail1, rail2, edges);
  // Cleared on success and failure alike; the picked entities are already held in the local
  // variables.
  if (gSelect) gSelect->DeselectAll(1);
  if (!picked) return;
  // Rails first, then the profiles in pick order: two profiles give rail1, rail2, profile 0,
  // profile 1.
  std::vector<EntData*> inputs{rail1, rail2};
  inputs.insert(inputs.end(), profiles.begin(), profiles.end());
  const std::initializer_list<SurfaceInputs> links{{inputs, LINK_SWEEP_SURF}};
  ASurfClass* made = BuildCurveSurface(ASURF_SWEPT3, links, [](ASurfClass& s) {
    s.Options[0] = kStationSweep;
    // Read after the last pick, so the flag as the hook last left it applies to the whole surface.
    s.Options[1] = gSwept3Alternative;
  });
  if (!made) return;
  CommitCurveSurface(made, kSwept3SurfaceToolUndoText, links, edges);
  if (gSelect) gSelect->Select(made, 1, 1, 1);
}

}  // namespace

// The request is taken by value: refusing groups for the rails does not carry over to the next
// pass, whose profiles may again be groups. On false, the profiles and rail1 may already be filled
// in, so callers must go by the result.
bool PickSwept3Inputs(SelectRequest request, std::vector<EntData*>& profiles, EntData*& rail1, EntData*& rail2,
                      PassEdgeCurves& edges) {
  profiles.clear();
  rail1 = rail2 = nullptr;
  gSwept3Step = 0;
  request.CountPrompt = 1;
  if (gSelect) gSelect->DeselectAll(1);
  if (!PickSurfaceInputs(request, kPrompts[0])) return false;
  profiles = SelectedInputs(edges);
  if (profiles.empty()) return false;
  // One rail a pick, and a rail is one curve.
  request.CountPrompt = 0;
  SetPickFilter(request.KindFilter, EntKind::kGroup, kFilterRefuse);
  gSwept3Step = 1;
  rail1 = PickRail(request, edges);
  if (!rail1) return false;
  gSwept3Step = 2;
  rail2 = PickRail(request, edges);
  return rail2 != nullptr;
}

// A time of 0, or -1 with state 0, restores the normal prompt and clears the flag. Otherwise a new
// time such as 12345 shows the alternative prompt and sets the flag, and a second call with 12345
// changes nothing. Without globals the time counts as 0.
short Swept3CtrlHook(short state) {
  const int stamp = globals ? globals->CtrlDownTime : 0;
  if ((state == 0 && stamp == -1) || stamp == 0) {
    ShowStatusText(1, static_cast<int>(kPrompts[StepIndex()]));
    gSwept3Alternative = 0;
    return 0;
  }
  if (stamp == gRememberedStamp) return 0;
  ShowStatusText(1, static_cast<int>(kAlternativePrompts[StepIndex()]));
  gRememberedStamp = stamp;
  gSwept3Alternative = 1;
  return 0;
}

void Swept3SurfaceTool() {
  const AppContext::KeyHook previous = globals ? globals->GetControlKeyHook() : nullptr;
  if (globals) globals->SetControlKeyHook(Swept3CtrlHook);
  gSwept3Alternative = 0;
  gSwept3Step = 0;
  gRememberedStamp = -1;
  const SelectRequest request = SurfaceToolRequest({EntKind::kGroup, EntKind::kKernelSurface}, {EntKind::kPoint}, 1);
  RunSurfacePasses([&] { Swept3Pass(request); });
  if (globals) globals->SetControlKeyHook(previous);
}
