// The spline palette hung off item 6 of the main tool palette and its
// dispatcher; the helix lengths start from the document unit.
#include <string>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/SketchTool.h"
#include "cad_entities/curves/tools/SplineEditTools.h"
#include "cad_entities/curves/tools/SplineTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

// Builds the palette of spline tools and runs whichever tool is selected in it. The row order of
// kSplineItems ties the two halves together: registration adds the buttons in that order, and the
// dispatcher switches on the selected index. Both use gSplinePalette only while the popup registry
// still returns that same palette for its menu item.
PopUpClass* gSplinePalette = nullptr;

namespace {

constexpr short kSplinePaletteItem = 6;
constexpr std::uint32_t kSplineToolPalettePaletteTitle = 386;

// A row's position is its case number in SplineToolDispatch: Helix is row 4 and case 4. Inserting
// or moving a row means renumbering the cases.
constexpr struct {
  short icon;
  std::uint32_t statusText, toolTipText;
  const char* name;
} kSplineItems[] = {
    {705, 387, 388, "BSpline"},         {706, 389, 390, "Vector"},         {221, 399, 400, "Bezier"},
    {294, 4586, 4587, "Sketch"},        {707, 397, 398, "Helix"},          {701, 391, 392, "Add Point"},
    {702, 393, 394, "Remove Point"},    {703, 395, 396, "Set Slope"},      {255, 2183, 2184, "Elevate Curve"},
    {293, 4580, 4585, "Fair Spline"},
};

// Compares pointers without following the palette's, so a pointer the registry no longer knows is
// rejected unread.
bool SplineToolPaletteRegistered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kSplinePaletteItem, &found) && found == palette;
}

}  // namespace

void RegisterSplineToolPopup() {
  if (!SplineToolPaletteRegistered(gSplinePalette)) {
    gSplinePalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gSplinePalette) {
      gSplinePalette->SetButtonSize(1, 30, 24);
      gSplinePalette->AttachToMenu(kMainPaletteGroup, kSplinePaletteItem, kSplinePaletteItem);
      for (const auto& item : kSplineItems) {
        const LocalString status(item.statusText);
        const LocalString tip(item.toolTipText);
        gSplinePalette->AddTool(item.icon, status.c_str(), tip.c_str(), item.name);
      }
      gSplinePalette->Layout(0);
      const LocalString title(kSplineToolPalettePaletteTitle);
      // A text that yields null becomes an empty title.
      gSplinePalette->Title = title.c_str() ? title.c_str() : "";
      gSplinePalette->EnglishTitle = "Spline:";
    }
  }
  SetHelixMetricDefaults();
}

void SplineToolDispatch() {
  if (gSelect) gSelect->DeselectAll(1);
  PopUpClass* palette = SplineToolPaletteRegistered(gSplinePalette) ? gSplinePalette : nullptr;
  while (ToolChanged == 0) {
    // The selection is read again on each pass, so a button chosen during one tool decides the
    // next; -1 stands for no palette and reaches the default.
    switch (palette ? palette->Selection : -1) {
      case 0: BSplineTool(); break;
      case 1: VectorSplineTool(); break;
      case 2: BezierSplineTool(); break;
      case 3: SketchTool(); break;
      case 4: HelixTool(); break;
      case 5: AddPointTool(); break;
      case 6: RemovePointTool(); break;
      case 7: SetSlopeTool(); break;
      case 8: ElevateCurveTool(); break;
      case 9: FairSplineTool(); break;
      case 10: BridgeCurveTool(); break;
      default: WaitForToolChange(); break;
    }
    // Without a palette there is no next selection to wait for, so one wait ends the dispatch.
    if (!palette) break;
    palette->WaitNextTool();
  }
}
