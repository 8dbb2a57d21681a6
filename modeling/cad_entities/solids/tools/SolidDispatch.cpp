/*
 * Maps each button of the solid palettes to a tool function and runs the chosen one.
 * SolidFamilyDispatch reads the family selected in "Solids:" and calls that family's dispatcher,
 * which prepares the selection and hands its own palette's item to RunItem. RunItem looks the tool
 * up in one shared table, which SetSolidTool can change while the program runs. Control comes back
 * up once ToolChanged or QuitRequested is set, and the family loop then decides whether to go
 * another round.
 */
#include "cad_entities/solids/tools/SolidDispatch.h"

#include <array>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/tools/BendTool.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/DeformTool.h"
#include "cad_entities/solids/tools/DraftFacesTool.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/BooleanTools.h"
#include "cad_entities/solids/tools/BossTool.h"
#include "cad_entities/solids/tools/ChamferTool.h"
#include "cad_entities/solids/tools/ConeTool.h"
#include "cad_entities/solids/tools/CutoutTool.h"
#include "cad_entities/solids/tools/CylinderTool.h"
#include "cad_entities/solids/tools/EllipsoidTool.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/FaceLoftTool.h"
#include "cad_entities/solids/tools/FaceReplaceTools.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/LatheTool.h"
#include "cad_entities/solids/tools/LipTool.h"
#include "cad_entities/solids/tools/MoveFacesTool.h"
#include "cad_entities/solids/tools/OffsetFacesTool.h"
#include "cad_entities/solids/tools/PartingLineDraftTool.h"
#include "cad_entities/solids/tools/PipeTool.h"
#include "cad_entities/solids/tools/PrismTool.h"
#include "cad_entities/solids/tools/PyramidTool.h"
#include "cad_entities/solids/tools/RibTool.h"
#include "cad_entities/solids/tools/ShellTool.h"
#include "cad_entities/solids/tools/SkinTool.h"
#include "cad_entities/solids/tools/SlabTool.h"
#include "cad_entities/solids/tools/SolidSplitTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/SphereTool.h"
#include "cad_entities/solids/tools/StitchTool.h"
#include "cad_entities/solids/tools/StretchTool.h"
#include "cad_entities/solids/tools/SweepTool.h"
#include "cad_entities/solids/tools/ThickenTool.h"
#include "cad_entities/solids/tools/ThinSolidTool.h"
#include "cad_entities/solids/tools/TorusTool.h"
#include "cad_entities/solids/tools/TrimSolidTool.h"
#include "cad_entities/solids/tools/TwistTool.h"
#include "cad_entities/solids/tools/TwoRailSweepTool.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Room for the items of each family; "SolProf:" has an item 8 without a
// button (profile solids of kind 40).
constexpr int kMostItems = 16;
using ToolRow = std::array<SolidToolFn, kMostItems>;

// The table is built on the first call and returned by reference, so SetSolidTool writes to the
// same table that SolidToolFor reads. Rows are families and columns are item positions in the
// family's palette: "Slab" is the second primitive button, so SlabTool sits at column 1. The order
// of the assignments does not matter, but moving a button means moving its column as well. Entries
// not assigned stay null and count as items without a tool.
std::array<ToolRow, 5>& Tools() {
  static std::array<ToolRow, 5> tools = [] {
    std::array<ToolRow, 5> t{};
    t[static_cast<int>(SolidFamily::Primitives)][0] = SphereTool;
    t[static_cast<int>(SolidFamily::Primitives)][2] = BlockTool;
    t[static_cast<int>(SolidFamily::Primitives)][1] = SlabTool;
    t[static_cast<int>(SolidFamily::Primitives)][3] = CylinderTool;
    t[static_cast<int>(SolidFamily::Primitives)][4] = ConeTool;
    t[static_cast<int>(SolidFamily::Primitives)][5] = TorusTool;
    t[static_cast<int>(SolidFamily::Primitives)][8] = EllipsoidTool;
    t[static_cast<int>(SolidFamily::Profiles)][1] = ExtrudeTool;
    t[static_cast<int>(SolidFamily::Profiles)][2] = SweepTool;
    t[static_cast<int>(SolidFamily::Profiles)][3] = TwoRailSweepTool;
    t[static_cast<int>(SolidFamily::Profiles)][7] = PipeTool;
    t[static_cast<int>(SolidFamily::Profiles)][0] = LatheTool;
    t[static_cast<int>(SolidFamily::Profiles)][4] = CutoutTool;
    t[static_cast<int>(SolidFamily::Profiles)][5] = AddOnTool;
    t[static_cast<int>(SolidFamily::Profiles)][8] = ThinSolidTool;
    t[static_cast<int>(SolidFamily::Profiles)][6] = SkinSolidTool;
    t[static_cast<int>(SolidFamily::Primitives)][6] = PrismTool;
    t[static_cast<int>(SolidFamily::Primitives)][7] = PyramidTool;
    t[static_cast<int>(SolidFamily::Features)][0] = BlendTool;
    t[static_cast<int>(SolidFamily::Features)][1] = ChamferTool;
    t[static_cast<int>(SolidFamily::Features)][4] = ShellTool;
    t[static_cast<int>(SolidFamily::Features)][2] = HoleToolLoop;
    t[static_cast<int>(SolidFamily::Features)][3] = BossTool;
    t[static_cast<int>(SolidFamily::Utilities)][0] = SolidUnionTool;
    t[static_cast<int>(SolidFamily::Utilities)][1] = SolidSubtractTool;
    t[static_cast<int>(SolidFamily::Utilities)][2] = SolidIntersectTool;
    t[static_cast<int>(SolidFamily::Utilities)][3] = TrimSolidTool;
    t[static_cast<int>(SolidFamily::Utilities)][4] = SolidSplitTool;
    t[static_cast<int>(SolidFamily::Utilities)][5] = StitchTool;
    t[static_cast<int>(SolidFamily::Utilities)][6] = ThickenTool;
    t[static_cast<int>(SolidFamily::Utilities)][7] = FaceLoftTool;
    t[static_cast<int>(SolidFamily::Utilities)][8] = RibTool;
    t[static_cast<int>(SolidFamily::Utilities)][9] = LipTool;
    t[static_cast<int>(SolidFamily::Features)][5] = BendTool;
    t[static_cast<int>(SolidFamily::Features)][6] = TwistTool;
    t[static_cast<int>(SolidFamily::LocalOps)][0] = DraftFacesTool;
    t[static_cast<int>(SolidFamily::LocalOps)][1] = MatchFaceTool;
    t[static_cast<int>(SolidFamily::LocalOps)][2] = MoveFacesTool;
    t[static_cast<int>(SolidFamily::LocalOps)][3] = OffsetFacesTool;
    t[static_cast<int>(SolidFamily::LocalOps)][4] = RemoveFacesTool;
    t[static_cast<int>(SolidFamily::LocalOps)][5] = ReplaceFaceTool;
    t[static_cast<int>(SolidFamily::LocalOps)][6] = PartingLineDraftTool;
    t[static_cast<int>(SolidFamily::LocalOps)][7] = DeformTool;
    t[static_cast<int>(SolidFamily::LocalOps)][8] = StretchTool;
    return t;
  }();
  return tools;
}

// Guards every index into the table. It also turns away the -1 that SelectedItem gives for a
// missing palette. Columns run from 0 to 15, more than the longest palette uses, so a tool can be
// installed at an item that has no button.
bool ValidItem(SolidFamily family, short item) {
  const int f = static_cast<int>(family);
  return f >= 0 && f < 5 && item >= 0 && item < kMostItems;
}

// With no palette the answer is -1, which finds no tool, so RunItem goes straight to waiting.
short SelectedItem(short group) {
  PopUpClass* palette = SolidPalette(group);
  return palette ? palette->Selection : -1;
}

void SolidDispatchDeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

// The boolean tools make one attempt a call; they run again while they
// stay chosen.
bool RunsOnePass(SolidFamily family, short item) { return family == SolidFamily::Utilities && item >= 0 && item <= 2; }

// The pick loop needs the selection set and both hooks; with one of them missing, RunItem does not
// start the boolean tools at all.
bool PickInputConnected() {
  const PickLoopHooks hooks = GetPickLoopHooks();
  return gSelect && hooks.nextEvent && hooks.dragRect;
}

// The tool of the item, or the wait for the next tool choice; either way
// the call returns only once the tool has changed or the program quits.
void RunItem(SolidFamily family, short item) {
  // Looked up once per call, so a tool swapped by SetSolidTool takes effect the next time the item
  // is run.
  const SolidToolFn tool = SolidToolFor(family, item);
  // Union, subtract and intersect (Utilities items 0 to 2) are called again and again here. The
  // conditions are tested before each attempt, so without pick input the loop runs zero times and
  // control drops to the wait below.
  if (tool && RunsOnePass(family, item)) {
    // Without pick input each attempt would end at once.
    while (ToolChanged == 0 && QuitRequested == 0 && PickInputConnected()) tool();
  } else if (tool) {
    // Called a single time: a tool such as SlabTool keeps its own loop and returns when it is
    // stopped.
    tool();
  }
  // A tool that gave up at once waits too, or the loop would spin.
  if (ToolChanged == 0 && QuitRequested == 0) WaitForToolChange();
}

}  // namespace

// Null covers both an item out of range and an empty entry; RunItem treats the two alike. For
// example, Primitives with item 1 gives SlabTool, while item 16 is rejected before the table is
// touched.
SolidToolFn SolidToolFor(SolidFamily family, short item) {
  if (!ValidItem(family, item)) return nullptr;
  return Tools()[static_cast<std::size_t>(family)][static_cast<std::size_t>(item)];
}

// A null tool is accepted and empties the entry. An item out of range changes nothing.
bool SetSolidTool(SolidFamily family, short item, SolidToolFn tool) {
  if (!ValidItem(family, item)) return false;
  Tools()[static_cast<std::size_t>(family)][static_cast<std::size_t>(item)] = tool;
  return true;
}

// The palette is looked up and its selection read afresh in every round, so a family chosen in the
// meantime is picked up and a palette that has gone is noticed.
void SolidFamilyDispatch() {
  if (globals) globals->CommandGroup = kSolidsGroup;
  while (ToolChanged == 0 && QuitRequested == 0) {
    PopUpClass* solids = SolidPalette(kSolidsGroup);
    // The cases follow the button order of "Solids:", which is also the order of SolidFamily. A
    // missing palette becomes -1 and takes the default branch, so it waits once before the loop is
    // left below.
    switch (solids ? solids->Selection : -1) {
      case 0: SolidPrimitivesDispatch(); break;
      case 1: SolidProfilesDispatch(); break;
      case 2: SolidFeaturesDispatch(); break;
      case 3: SolidUtilsDispatch(); break;
      case 4: FaceOptsDispatch(); break;
      default: WaitForToolChange(); break;
    }
    // Without the palette nothing can choose another solid tool.
    if (!solids) break;
    // The loop condition is tested only after this wait, so ToolChanged as it stands then decides
    // whether another family is run or the caller gets control back.
    solids->WaitNextTool();
  }
}

// The selection is cleared before the tool starts, so a primitive tool does not begin with
// entities picked earlier.
void SolidPrimitivesDispatch() {
  SolidDispatchDeselectAll();
  RunItem(SolidFamily::Primitives, SelectedItem(kSolidPrimitivesGroup));
}

void SolidProfilesDispatch() {
  // Read before any deselecting, because the item decides whether the selection survives: Extrude
  // (1) keeps it, while Cutout (4) or a missing palette (-1) clears it.
  const short item = SelectedItem(kSolidProfilesGroup);
  // Lathe, Extrude, Sweep and Sweep 2 Rail may take what is selected.
  if (item < 0 || item > 3) SolidDispatchDeselectAll();
  RunItem(SolidFamily::Profiles, item);
}

void SolidFeaturesDispatch() {
  // EditSolidFeature may have left a feature here; it is dropped so that a feature tool does not
  // start with that one still marked as edited.
  gEditedFeature = nullptr;
  SolidDispatchDeselectAll();
  RunItem(SolidFamily::Features, SelectedItem(kSolidFeaturesGroup));
}

// The selection is cleared once, before RunItem. The repeated passes of a boolean tool are not
// separated by another clearing here, so what one attempt leaves selected is still there for the
// next unless the tool clears it.
void SolidUtilsDispatch() {
  SolidDispatchDeselectAll();
  RunItem(SolidFamily::Utilities, SelectedItem(kSolidUtilitiesGroup));
}

// Serves the "Face Opts" button, whose tools stand in the LocalOps row and whose palette is
// "SolLocal:".
void FaceOptsDispatch() {
  SolidDispatchDeselectAll();
  RunItem(SolidFamily::LocalOps, SelectedItem(kSolidLocalGroup));
}
