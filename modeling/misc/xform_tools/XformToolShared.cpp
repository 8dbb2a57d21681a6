/*
 * Brings a transform tool from its start to its end: it resets the shared step state, gets a
 * selection, installs key hooks and clears them again. StartXformTool comes first, the tool's
 * input loop can poll Interrupted, and EndXformTool undoes the hooks and the bar handler. The
 * hooks live in globals, so they stay active until they are replaced or cleared.
 */
#include "misc/xform_tools/XformToolShared.h"

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "misc/DataEntryBar.h"
#include "misc/transform/FeatureXform.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace xformtools {

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  // Returned as a std::string because the characters must outlive the local LocalString; a null
  // text becomes an empty one.
  return text.c_str() ? text.c_str() : "";
}

void Prompt(std::uint32_t id) { ShowStatusMessage(1, 0, Text(id).c_str()); }

void Tell(std::uint32_t text, std::uint32_t title) {
  ShowMessageBox(kMessageBoxInformation, Text(text).c_str(), Text(title).c_str());
}

bool StartXformTool(std::uint32_t selectPrompt) {
  CopyFlag = 0;
  // A step left from an earlier tool must not be replaced by a value typed in this one.
  ForgetXformStep();
  ResetFeatureXform();
  if (globals) globals->SetControlKeyHook(XformCopyKeyHook);
  const bool features = gCopyType != 0;
  // An existing selection skips the pick; in features mode StartFeatureXform still has to accept
  // it.
  if (CountSelected(1) != 0) return !features || StartFeatureXform();
  if (!gSelect) return false;
  ShowStatusMessage(1, 0, ExpandOpItemType(Text(selectPrompt), features).c_str());
  const SelectRequest request = XformPickRequest(gSelect->Mask, features);
  const bool picked = gSelect->SelectEntities(request, 0, 0) != 0;
  // Entities may be selected even though the pick was broken off, so the count alone does not
  // decide.
  if (!picked || ToolChanged != 0 || CountSelected(1) == 0) return false;
  return !features || FinishFeaturePick();
}

void InstallStepHooks() {
  if (!globals) return;
  globals->SetShiftKeyHook(ShiftSelectHook);
  globals->SetControlKeyHook(XformCopyKeyHook);
}

void EndXformTool() {
  if (globals) {
    globals->SetControlKeyHook(nullptr);
    globals->SetShiftKeyHook(nullptr);
  }
  DataEntryBar_SetHandler(nullptr, 1);
  SetCursorIndex(cursor::kEnd);
}

bool Interrupted() { return ToolChanged != 0 || QuitRequested != 0 || FeatureStepTaken(); }

// The marker exists once a feature step has begun, whether or not it succeeded, so a failed one
// ends the tool too.
bool FeatureStepTaken() { return FeatureXform().FeatureMode != 0 && FeatureXform().Marker != nullptr; }

// Without a work plane the world Z axis serves as normal.
Pt3D WorkNormal() { return gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1}; }

}  // namespace xformtools
