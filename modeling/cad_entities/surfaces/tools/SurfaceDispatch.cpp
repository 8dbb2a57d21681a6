#include "cad_entities/surfaces/tools/SurfaceDispatch.h"

#include <array>
#include <cstddef>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/surfaces/tools/MatchSurfaceTool.h"
#include "cad_entities/surfaces/tools/NSidedSurfaceTool.h"
#include "cad_entities/surfaces/tools/NetSurfaceTool.h"
#include "cad_entities/surfaces/tools/PlaneSurfaceTool.h"
#include "cad_entities/surfaces/tools/RevolutionSurfaceTool.h"
#include "cad_entities/surfaces/tools/RuledSurfaceTool.h"
#include "cad_entities/surfaces/tools/SilhouetteCurveTool.h"
#include "cad_entities/surfaces/tools/SkinSurfaceTool.h"
#include "cad_entities/surfaces/tools/Surface2DBooleanTool.h"
#include "cad_entities/surfaces/tools/SurfaceCutTool.h"
#include "cad_entities/surfaces/tools/SurfaceIntersectTools.h"
#include "cad_entities/surfaces/tools/SurfaceFeatureTools.h"
#include "cad_entities/surfaces/tools/SurfacePrimitiveTools.h"
#include "cad_entities/surfaces/tools/SurfaceJoinTool.h"
#include "cad_entities/surfaces/tools/SurfaceProjectTool.h"
#include "cad_entities/surfaces/tools/SurfaceReplaceTools.h"
#include "cad_entities/surfaces/tools/SurfaceTrimTool.h"
#include "cad_entities/surfaces/tools/Swept1SurfaceTool.h"
#include "cad_entities/surfaces/tools/Swept2SurfaceTool.h"
#include "cad_entities/surfaces/tools/Swept3SurfaceTool.h"
#include "cad_entities/surfaces/tools/TubeSurfaceTool.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr int kNotAvailableText = 874;
constexpr std::size_t kFamilyCount = 5;
constexpr std::size_t kMostItems = 9;
constexpr std::array<short, kFamilyCount> kItemCounts{5, 9, 5, 8, 5};
using ToolRow = std::array<SurfaceToolFn, kMostItems>;

// Each palette's tools in item order; null for a tool the program has not.
std::array<ToolRow, kFamilyCount>& Tools() {
  static std::array<ToolRow, kFamilyCount> tools{{
      {
          PlaneSurfaceTool,
          SurfSphereTool,
          SurfBlockTool,
          SurfCylinderTool,
          SurfPyramidTool,
      },
      {
          NetSurfaceTool,
          RuledSurfaceTool,
          SkinSurfaceTool,
          NSidedSurfaceTool,
          RevolutionSurfaceTool,
          Swept1SurfaceTool,
          Swept2SurfaceTool,
          Swept3SurfaceTool,
          TubeSurfaceTool,
      },
      {
          OffsetSurfaceTool,
          BlendSurfaceTool,
          DraftSurfaceTool,
          FilletSurfaceTool,
          TangentCoverTool,
      },
      {
          SurfaceCutTool,
          SurfaceProjectTool,
          SurfSurfIntersectTool,
          CurveSurfIntersectTool,
          Surface2DBooleanTool,
          SurfaceJoinTool,
          SurfaceTrimTool,
          SilhouetteCurveTool,
      },
      {
          MatchSurfaceTool,
          RebuildSurfaceTool,
          UntrimSurfaceTool,
          ElevateSurfaceTool,
          AddKnotSurfaceTool,
      },
  }};
  return tools;
}

constexpr short kSwept1Item = 5;

bool ValidItem(SurfaceFamily family, short item) {
  const auto f = static_cast<std::size_t>(family);
  return f < kFamilyCount && item >= 0 && item < kItemCounts[f];
}

short SelectedItem(short group) {
  PopUpClass* palette = SurfacePalette(group);
  return palette ? palette->Selection : -1;
}

void DeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

bool SurfaceDispatchStopped() { return ToolChanged != 0 || QuitRequested != 0; }

// An item of the palette whose tool the program has not: said in the
// status line until another tool is chosen.
void WaitNotAvailable() {
  ShowStatusText(1, kNotAvailableText);
  while (!SurfaceDispatchStopped()) GetToolEvent(nullptr, nullptr, nullptr, nullptr, kToolEventOne, nullptr);
}

// The tool of the item, or a wait for the next tool choice; either way the
// call returns only once the tool has changed or the program quits.
void RunItem(SurfaceFamily family, short item) {
  if (!ValidItem(family, item)) {
    WaitForToolChange();
    return;
  }
  const SurfaceToolFn tool = SurfaceToolFor(family, item);
  if (!tool) {
    WaitNotAvailable();
    return;
  }
  tool();
  // A tool that gave up at once waits too, or the loop would spin.
  if (!SurfaceDispatchStopped()) WaitForToolChange();
}

// A press on a palette hung on "Surfaces:" makes its item of "Surfaces:"
// the current command. The choice stays with the palette while that item
// still leads to it, so that its loop runs the new tool without starting
// over.
void KeepChoiceOnPalette(const PopUpClass& palette) {
  if (ToolChanged == 0 || QuitRequested || IsDocActionPending() || !globals) return;
  if (globals->CommandGroup != kSurfacesGroup) return;
  PopUpClass* surfaces = SurfacePalette(kSurfacesGroup);
  if (!surfaces || surfaces->Selection < 0 || surfaces->Selection >= surfaces->NumItems) return;
  if (surfaces->ItemValues[static_cast<std::size_t>(surfaces->Selection)] == palette.MenuId) ToolChanged = 0;
}

// Deselects once, then runs the palette's chosen tool until the user
// leaves the palette.
void RunPaletteLoop(SurfaceFamily family, short group) {
  DeselectAll();
  while (!SurfaceDispatchStopped()) {
    PopUpClass* palette = SurfacePalette(group);
    RunItem(family, palette ? palette->Selection : -1);
    if (!palette) break;
    palette->WaitNextTool();
    KeepChoiceOnPalette(*palette);
  }
}

}  // namespace

SurfaceToolFn SurfaceToolFor(SurfaceFamily family, short item) {
  if (!ValidItem(family, item)) return nullptr;
  return Tools()[static_cast<std::size_t>(family)][static_cast<std::size_t>(item)];
}

bool SetSurfaceTool(SurfaceFamily family, short item, SurfaceToolFn tool) {
  if (!ValidItem(family, item)) return false;
  Tools()[static_cast<std::size_t>(family)][static_cast<std::size_t>(item)] = tool;
  return true;
}

PopUpClass* SurfacePalette(short group) {
  PopUpClass* found = nullptr;
  return PopUpClass::Find(group, &found) ? found : nullptr;
}

void SurfaceGroupDispatch() {
  while (!SurfaceDispatchStopped()) {
    PopUpClass* surfaces = SurfacePalette(kSurfacesGroup);
    switch (surfaces ? surfaces->Selection : -1) {
      case 0: DispatchSurfPrimTool(); break;
      case 1: DispatchSurfTool(); break;
      case 2: DispatchSurfFeatureTool(); break;
      case 3: DispatchSurfUtilsTool(); break;
      case 4: DispatchSurfLocalTool(); break;
      default: WaitForToolChange(); break;
    }
    // Without the palette nothing can choose another surface tool.
    if (!surfaces) break;
    surfaces->WaitNextTool();
  }
}

void DispatchSurfPrimTool() {
  DeselectAll();
  RunItem(SurfaceFamily::Primitives, SelectedItem(kSurfPrimGroup));
}

void DispatchSurfTool() {
  const short item = SelectedItem(kSurfGroup);
  if (item != kSwept1Item) DeselectAll();
  RunItem(SurfaceFamily::Surfaces, item);
}

void DispatchSurfFeatureTool() {
  DeselectAll();
  RunItem(SurfaceFamily::Features, SelectedItem(kSurfFeatureGroup));
}

void DispatchSurfUtilsTool() { RunPaletteLoop(SurfaceFamily::Utilities, kSurfUtilsGroup); }

void DispatchSurfLocalTool() { RunPaletteLoop(SurfaceFamily::Local, kSurfLocalGroup); }
