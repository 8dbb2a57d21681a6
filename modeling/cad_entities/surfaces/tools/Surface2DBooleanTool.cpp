/*
 * Combines two picked bodies into a surface linked to both, and hides the inputs. A pass picks the
 * first and second body with prompts that follow the mode buttons, then calls MakeSurfaceBoolean
 * inside an undo group. The mode is read again from the status line at each step, so the loop need
 * not carry it from run to run. The inputs stay shown until the new surface has been built and
 * listed.
 */
#include "cad_entities/surfaces/tools/Surface2DBooleanTool.h"

#include <array>
#include <memory>

#include "acis/AcisBinding.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CombinationSurfaces.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureFrame.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoAction.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

struct ModeTexts {
  double picture;
  std::uint32_t label, firstPrompt, secondPrompt, undo;
  std::uint8_t type;
};
// Indexed by mode, so the rows must keep the order of SurfaceBooleanMode: 0 unite, 1 subtract, 2
// intersect.
constexpr std::array<ModeTexts, 3> kModes{{
    {5056, 1523, 1485, 1488, 4441, ASURF_UNION},
    {5057, 1524, 1486, 1489, 4442, ASURF_SUBTRACT},
    {5058, 1525, 1487, 1490, 4443, ASURF_INTERSECT},
}};

bool Surface2DBooleanToolIsMode(int mode) { return mode >= 0 && mode < static_cast<int>(kModes.size()); }

// The pressed button of the status line, else the remembered mode.
short CurrentMode() {
  const int pressed = gStatusLine ? gStatusLine->PressedField : LastBooleanSelect;
  // A field that is no mode button falls back to subtract.
  return static_cast<short>(Surface2DBooleanToolIsMode(pressed) ? pressed : SurfaceBooleanMode::kSubtract);
}

void Surface2DBooleanToolShowModes(short mode) {
  ShowSurfaceModeButtons({{kModes[0].picture, kModes[0].label},
                          {kModes[1].picture, kModes[1].label},
                          {kModes[2].picture, kModes[2].label}},
                         static_cast<std::uint8_t>(mode));
}

// The first picked entity other than `other`; null when the pick failed.
EntData* PickOne(const SelectRequest& request, std::uint32_t prompt, const EntData* other) {
  if (!PickSurfaceInputs(request, prompt)) return nullptr;
  for (const PickRecord& r : SelectedRecords())
    if (r.Entity && r.Entity != other) return r.Entity;
  // When the selection holds nothing but the first entity, that entity comes back. The caller sees
  // second equal to first and ends the pass without building.
  return other ? const_cast<EntData*>(other) : nullptr;
}

// With an undo manager the hiding goes through RecordFlag, so that undo can show the entity again;
// without one the header flag is cleared directly.
void Hide(EntData* entity) {
  entity->Draw(4);
  if (gUndo)
    gUndo->RecordFlag(entity, UndoFlag::kHide);
  else
    entity->Header.Shown = 0;
}

}  // namespace

ASurfClass* MakeSurfaceBoolean(EntData* first, EntData* second, short mode) {
  if (!first || !second || first == second || !Surface2DBooleanToolIsMode(mode) || !gEntList) return nullptr;
  // Owned here until release below, so each early return destroys the unfinished surface.
  auto result = std::make_unique<ASurfClass>();
  result->Header.SetSubType(kModes[static_cast<std::size_t>(mode)].type);
  // Both links go in before Regenerate, which gets no inputs of its own. They differ in nothing
  // but their order, so for a subtract it is this order that says which body is cut: the first
  // one.
  LINK_AddLink(first, result.get(), LINK_SURFACE_BOOLEAN, 0, LinkFlag::kDependency);
  LINK_AddLink(second, result.get(), LINK_SURFACE_BOOLEAN, 0, LinkFlag::kDependency);
  // Appending comes last, so a surface that did not build or has no kernel body never enters the
  // list.
  if (!result->Regenerate() || !GetAcisEntity(result.get()) || !gEntList->Append(result.get())) {
    result->Relink(false, false);
    return nullptr;
  }
  ASurfClass* made = result.release();
  // The result takes its entity data from the first input, not the second.
  CopyEntityData(first, made);
  Hide(first);
  Hide(second);
  // Recorded as an addition: undoing the step removes the surface. The caller must have the group
  // open, or this and the hiding would not form one step.
  made->UndoAction(UNDO_REMOVE, 0);
  made->Draw(1);
  return made;
}

void Surface2DBooleanTool() {
  short mode = static_cast<short>(Surface2DBooleanToolIsMode(LastBooleanSelect) ? LastBooleanSelect : SurfaceBooleanMode::kSubtract);
  Surface2DBooleanToolShowModes(mode);
  const SelectRequest request = FeatureRequest({EntKind::kKernelSurface, EntKind::kSolid}, {}, kPickWholeBodies, 1);
  const auto pass = [&] {
    // Picks up a button pressed since the last pass. Pressing subtract between the two picks of a
    // unite gives the second prompt 1489, undo text 4442 and an ASURF_SUBTRACT surface.
    mode = CurrentMode();
    EntData* first = PickOne(request, kModes[static_cast<std::size_t>(mode)].firstPrompt, nullptr);
    if (first) {
      // A button pressed between the picks takes effect at the second.
      mode = CurrentMode();
      const ModeTexts& texts = kModes[static_cast<std::size_t>(mode)];
      EntData* second = PickOne(request, texts.secondPrompt, first);
      if (second && second != first) {
        if (gUndo) gUndo->BeginGroup(LanguageText(texts.undo).c_str(), 1);
        MakeSurfaceBoolean(first, second, mode);
        if (gUndo) gUndo->CloseGroup();
      }
    }
    // Remembered even when a pick was cancelled, so the tool opens next time in the mode last
    // shown.
    LastBooleanSelect = static_cast<std::uint8_t>(CurrentMode());
    DeselectAllEntities();
  };
  for (;;) {
    // After a mode press the passes simply start again, and the first line of the pass reads the
    // new mode.
    RunSurfacePasses(pass);
    // A press on a mode button ends only the pick it interrupted.
    if (AbortRequested() != kStatusFieldChanged) break;
  }
  if (gStatusLine) gStatusLine->Clear();
}
