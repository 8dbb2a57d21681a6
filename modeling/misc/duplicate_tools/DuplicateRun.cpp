/*
 * Runs a duplicate tool from a spec of ids and options and a set of step callbacks.
 * RunDuplicateTool makes sure something is selected, collects it into gXformList, sets the
 * reference plane, runs the dialog and then makes the copies or one array solid. gCopyType is the
 * user's choice between entities (0) and features, while FeatureXform() holds what the face pick
 * led to. Exits before the plane step have no plane to restore; both exits after it restore the
 * user's plane.
 */
#include "misc/duplicate_tools/DuplicateRun.h"

#include <memory>

#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidPatterns.h"
#include "dialogs/DuplicateDlgs.h"
#include "misc/SelectionTool.h"
#include "misc/transform/FeatureArrays.h"
#include "misc/transform/FeatureXform.h"
#include "misc/transform/XformEntities.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kEntitiesHelpText = 4069;
constexpr std::uint32_t kFeaturesHelpText = 5539;
constexpr short kStatusKept = 1;
constexpr std::uint8_t kPlaneField = 2;

XformPickFn gPick = nullptr;

// The pick loop over entities, or in features mode over faces of solids.
bool DefaultPick(std::uint32_t prompt) {
  if (!gSelect) return false;
  const bool features = gCopyType != 0;
  ShowStatusMessage(kStatusKept, 0, ExpandOpItemType(LanguageText(prompt), features).c_str());
  const SelectRequest request = XformPickRequest(gSelect->Mask, features);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  // A pick that ended because another tool was chosen or the program is quitting counts as none,
  // even if something was selected.
  return picked && ToolChanged == 0 && QuitRequested == 0 && CountSelected(1) > 0;
}

// The plane type a tool's option stands for.
std::int16_t PlaneType(const DuplicateToolSpec& spec) {
  if (!spec.planeOption) return kDupPlaneCurrent;
  // The checked option is written back, so the stored setting stays in range: 9 with a last option
  // of 4 becomes 0.
  std::int16_t option = DuplicatePlaneOption(*spec.planeOption, spec.lastPlaneOption);
  *spec.planeOption = option;
  // Only the local copy is swapped, after the write-back: list option 2 gives plane type 4, 4
  // gives 2 and 3 stays 3, while the stored option keeps the list's numbering.
  if (spec.swapPlaneTypes && (option == 2 || option == 4)) option = static_cast<std::int16_t>(6 - option);
  return option;
}

// After an ended pick: the options the user chose on the status line.
void ReadBackOptions(const DuplicateToolSpec& spec) {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  const std::uint8_t chosen = line->PressedField;
  if (chosen <= 1) {
    gCopyType = chosen;
  } else if (chosen == kPlaneField && spec.planeOption) {
    // The choice box shows option + 1, so a field value of 4 means option 3. The field must be
    // read before Clear below.
    double value = 0;
    line->GetField(kPlaneField, &value, nullptr);
    *spec.planeOption = DuplicatePlaneOption(static_cast<std::int16_t>(value - 1), spec.lastPlaneOption);
  }
  line->Clear();
}

// The feature-array solid of the step; false when it could not be made.
bool MakeFeatureArray(const DuplicateToolSpec& spec, const DuplicateToolSteps& steps, const DuplicatePlaneStep& plane,
                      const UndoCommand* group) {
  auto solid = std::make_unique<SolidClass>();
  solid->Header.SetSubType(spec.arraySubType);
  solid->Array.ArrayFaceRef = plane.faceId;
  solid->Array.ArrayValue4 = plane.param1;
  solid->Array.ArrayValue5 = plane.param2;
  if (steps.fillArray) steps.fillArray(solid.get(), plane);
  // Only the saved generic fields survive a reload; the array rebuilds from them.
  StorePatternFields(solid->Array, solid.get());
  // release() gives up ownership here whether or not attaching works. Only the first variant gets
  // the undo group, which a failed array then takes back.
  const std::int16_t built = spec.undoFailedArray ? AttachFeatureArrayInGroup(solid.release(), group)
                                                  : AttachFeatureArray(solid.release());
  if (!built) ShowDuplicateRefusal(kFeatureArrayFailedText);
  return built != 0;
}

}  // namespace

void SetXformPick(XformPickFn pick) { gPick = pick; }

bool SelectForXform(std::uint32_t prompt) {
  // Clears the state of an earlier run, so that FeatureMode afterwards tells the caller about this
  // pick alone.
  ResetFeatureXform();
  if (!(gPick ? gPick(prompt) : DefaultPick(prompt))) return false;
  if (gCopyType == 0) return true;
  return FinishFeaturePick();
}

EntData* FirstSelectedEntity() {
  if (!gSelect || gSelect->Count() == 0) return nullptr;
  return gSelect->SelList()[0].Entity;
}

void ShowDuplicateStatusFields(const DuplicateToolSpec& spec) {
  StatusLine* line = GetStatusLine();
  if (!line) return;
  line->Init();
  line->PressedField = static_cast<std::uint8_t>(gCopyType == 1 ? 1 : 0);
  const LocalString entities(kEntitiesHelpText);
  const LocalString features(kFeaturesHelpText);
  line->SetField(kStatusIconButton, 0, 1, kEntitiesPicture, 0, "", entities.c_str() ? entities.c_str() : "");
  line->SetField(kStatusIconButton, 1, 1, kFeaturesPicture, 0, "", features.c_str() ? features.c_str() : "");
  if (spec.planeOption) {
    const LocalString help(spec.planeHelp);
    const std::int16_t option = DuplicatePlaneOption(*spec.planeOption, spec.lastPlaneOption);
    line->SetField(kStatusChoiceBox, kPlaneField, 1, option + 1.0, spec.planeList, "", help.c_str() ? help.c_str() : "");
  }
  line->ClearSelection();
  line->Draw();
}

// The steps are called in the order dialog, accept, then copies or fillArray, and all of them
// before this returns, so they may refer to the caller's locals.
void RunDuplicateTool(const DuplicateToolSpec& spec, const DuplicateToolSteps& steps) {
  ShowDuplicateStatusFields(spec);
  if (ToolChanged != 0 || QuitRequested != 0) return;
  ResetFeatureXform();
  if (CountSelected(1) == 0) {
    if (!SelectForXform(spec.pickPrompt)) {
      // A pick of faces that are not of one solid was refused: the options
      // stay as they are.
      if (FeatureXform().FeatureMode == 0)
        ReadBackOptions(spec);
      else if (StatusLine* line = GetStatusLine())
        line->Clear();
      return;
    }
  } else if (gCopyType != 0 && !StartFeatureXform()) {
    return;
  }
  // Taken from the pick's state, not from gCopyType, and used for the rest of the run.
  const bool featureMode = FeatureXform().FeatureMode != 0;
  if (!spec.hintAfterPlane) ShowStatusText(kStatusKept, static_cast<int>(spec.hint));
  if (ToolChanged != 0 || QuitRequested != 0) return;

  CollectXformList();
  DuplicatePlaneStep plane;
  if (spec.planeOption) SetDuplicatePlane(PlaneType(spec), &plane);
  if (spec.hintAfterPlane) ShowStatusText(kStatusKept, static_cast<int>(spec.hint));
  if (!spec.hintAfterPlane)
    if (StatusLine* line = GetStatusLine()) line->Clear();

  // Interrupted point input skips the dialog and is treated like Cancel: no undo group is opened
  // and the main tool comes back.
  const bool ok = !plane.interrupted && steps.dialog && steps.dialog(plane, featureMode);
  // Only a refusal by accept ends the run without SelectMainTool; a cancelled dialog leaves this
  // false.
  bool endsHere = ok && steps.accept && !steps.accept();
  if (ok && !endsHere) {
    RedrawBracket(1);
    const LocalString groupName(spec.undoText);
    UndoCommand* group = nullptr;
    // The group is remembered so that the end of the run can tell whether it is still the top
    // command.
    if (gUndo && gUndo->BeginGroup(groupName.c_str() ? groupName.c_str() : "", 1)) group = gUndo->TopUndoCmd();
    if (featureMode)
      MakeFeatureArray(spec, steps, plane, group);
    else if (steps.copies)
      steps.copies(&gXformList);
    // A failed step has taken the group back already; close only our own.
    if (gUndo && group && gUndo->TopUndoCmd() == group) gUndo->CloseGroup();
    RedrawBracket(2);
  }
  if (endsHere) {
    RestoreDuplicatePlane(&plane);
    return;
  }
  SelectMainTool();
  RestoreDuplicatePlane(&plane);
}
