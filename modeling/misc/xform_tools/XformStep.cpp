/*
 * Runs transform steps inside undo groups and remembers the latest replaceable one by its group
 * number and source entities. RunXformStep goes to RunFeatureStep in features mode and to
 * RunGroupedStep otherwise; only the latter records a step. ReplaceLastXformStep undoes the
 * remembered step and runs a new one on the same sources, which is valid only while TopGroup still
 * gives the remembered number. The record is file-level state shared with LastStep and
 * LastWasCopy, so the four have to change together.
 */
#include "misc/xform_tools/XformStep.h"

#include "base/IString.h"
#include "base/zolList.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/XformState.h"
#include "misc/transform/FeatureXform.h"
#include "misc/transform/XformEntities.h"
#include "undo/UndoManager.h"

namespace xformtools {

namespace {

// The group number of the remembered step; 0 for none.
std::int32_t gStepGroup = 0;
std::vector<EntData*> gStepSources;

std::int32_t TopGroup() {
  if (!gUndo) return 0;
  const UndoCommand* top = gUndo->TopUndoCmd();
  return top ? top->Number() : 0;
}

bool Usable(const EntData* e) { return e && !e->Header.Deleted; }

}  // namespace

std::vector<EntData*> StepSources() {
  std::vector<EntData*> sources;
  for (int i = 0; i < gXformList.Count(); ++i)
    if (auto* e = static_cast<EntData*>(gXformList.Get(i)); Usable(e)) sources.push_back(e);
  return sources;
}

std::int16_t RunGroupedStep(const std::vector<EntData*>& sources, std::int16_t copy, std::uint32_t groupText,
                            const std::function<std::int16_t()>& body) {
  const LocalString name(groupText);
  std::int32_t group = 0;
  // Without an undo manager, or when no group opens, group stays 0: the body still runs, but the
  // step is not remembered.
  if (gUndo && gUndo->BeginGroup(name.c_str() ? name.c_str() : "", 1)) group = gUndo->GroupCounter();
  const std::int16_t result = body();
  // A failed step has taken its own group back already; a step that changed
  // nothing leaves an empty group, which closing drops.
  bool kept = false;
  // The number is compared first because after a failed body the top group may be an older one,
  // which must not be closed here.
  if (group != 0 && TopGroup() == group) kept = gUndo->CloseGroup();
  if (result && kept) {
    gStepGroup = group;
    gStepSources.assign(sources.begin(), sources.end());
    LastWasCopy = copy;
    LastStep = kLastStepReplaceable;
  } else {
    ForgetXformStep();
  }
  return result;
}

std::int16_t RunFeatureStep(std::int16_t copy, std::uint32_t groupText, const std::function<std::int16_t()>& apply) {
  ForgetXformStep();
  const LocalString name(groupText);
  std::int32_t group = 0;
  if (gUndo && gUndo->BeginGroup(name.c_str() ? name.c_str() : "", 1)) group = gUndo->GroupCounter();
  std::int16_t result = 0;
  if (EntData* marker = CreateXformMarker()) {
    CollectXformList();
    result = apply();
    // The array is built before the group closes, so one undo takes back both the marker's
    // transform and the array. A null first member means the step moved.
    if (result) result = BuildFeatureArray(copy ? marker : nullptr);
  }
  // A failed step has taken its own group back already.
  if (group != 0 && TopGroup() == group) gUndo->CloseGroup();
  return result;
}

std::int16_t RunXformStep(const std::vector<EntData*>& sources, const Xform3D& xform, std::int16_t copy,
                          std::uint32_t groupText) {
  // The marker has no feature history of its own: its copies are plain ones.
  if (FeatureXform().FeatureMode)
    return RunFeatureStep(copy, groupText, [&] { return XformEntities(&gXformList, xform, copy, 0, nullptr); });
  return RunGroupedStep(sources, copy, groupText, [&] {
    zolList list;
    list.SetGrowStep(-1);
    // Filtered again, since remembered sources may have been marked deleted after they were
    // collected.
    for (EntData* e : sources)
      if (Usable(e)) list.Add(e);
    return XformEntities(&list, xform, copy, 0, nullptr);
  });
}

bool LastXformStepOnTop() {
  // The test for 0 matters: with an empty undo stack TopGroup is also 0 and would match "no step".
  return LastStep == kLastStepReplaceable && gStepGroup != 0 && TopGroup() == gStepGroup;
}

bool UndoLastXformStep(std::vector<EntData*>* sources) {
  if (!LastXformStepOnTop()) {
    ForgetXformStep();
    return false;
  }
  // Copied because ForgetXformStep clears gStepSources before the caller gets the list.
  std::vector<EntData*> kept = gStepSources;
  DoUndoCommand(0);
  // The undo counts as done only if the newest group number changed.
  const bool undone = TopGroup() != gStepGroup;
  ForgetXformStep();
  if (!undone) return false;
  if (sources) *sources = std::move(kept);
  return true;
}

bool ReplaceLastXformStep(const Xform3D& xform, std::int16_t copy, std::uint32_t groupText) {
  // Read first, because the new step overwrites LastWasCopy.
  const std::int16_t wasCopy = LastWasCopy;
  std::vector<EntData*> sources;
  if (!UndoLastXformStep(&sources)) return false;
  // A copy stays a copy: copy 0 with wasCopy 1 passes 1. The new step's result is not returned;
  // true means the old step was taken back.
  RunXformStep(sources, xform, copy || wasCopy ? 1 : 0, groupText);
  return true;
}

void ForgetXformStep() {
  gStepGroup = 0;
  gStepSources.clear();
  LastStep = 0;
}

}  // namespace xformtools
