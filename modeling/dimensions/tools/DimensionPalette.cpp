// The dimension palette, its standards list and its dispatcher.
#include <memory>

#include "base/LanguageText.h"
#include "base/UnitChange.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EquationDlg.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/tools/DimValueBar.h"
#include "dimensions/tools/GdtCallout.h"
#include "dimensions/tools/SmartDimension.h"
#include "dimensions/tools/DimensionTools.h"
#include "ui/commands/DimMenuCommands.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPaletteBuild.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Builds the dimension palette and runs the tool selected on it. BuildDimensionPalette creates the
// standards list and the palette if they are missing, installs the hooks that tie the dimension
// code to the bars, menu and equation dialog, and then loads the defaults. DimensionToolCommand is
// the running side: it starts the selected item through RunDimensionItem and waits for the next
// choice until the tool changes or the program quits.
constexpr short kPaletteGroup = 8;  // also the main palette's item it hangs on
constexpr std::uint32_t kPaletteTitle = 486;

// Each row gives the icon, the title and tip text ids, and the name passed to AddTool. The rows
// are added to the palette in this order.
constexpr ToolPaletteItem kItems[] = {
    {224, 3305, 3306, "Smart Dimension"}, {1200, 487, 488, "Horizontal"},   {1201, 489, 490, "Vertical"},
    {1202, 491, 492, "Oblique"},          {1127, 3295, 3296, "Ordinates"},  {1208, 493, 496, "Radial in"},
    {1209, 495, 494, "Radial Out"},       {1210, 497, 498, "Diameter Out"}, {1211, 499, 500, "Diameter In"},
    {1206, 501, 502, "Angular"},          {1205, 503, 504, "CenterMark"},   {550, 505, 506, "Balloon"},
    {295, 4597, 4598, "Length"},          {225, 3307, 3308, "GDT Callout"},
};

PopUpClass* gPalette = nullptr;
std::unique_ptr<DimStdDefs> gStandards;

// Palettes are destroyed together at shutdown, so the pointer alone may be stale.
bool Registered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  // Compares the remembered address with the one registered for the group and never reads through
  // it, so a stale pointer does no harm.
  return palette && PopUpClass::Find(kPaletteGroup, &found) && found == palette;
}

void InstallDimensionHooks() {
  SetDimCreationHooks({[](EntData* dimension) { DataEntryBar_Update(dimension); }});
  DimDefaultsHooks defaults;
  defaults.refreshEquations = [] { RefreshEquationDlg(1); };
  defaults.refreshDimensionMenu = RefreshDimensionMenu;
  SetDimDefaultsHooks(defaults);
  // Setting empty hooks returns those already in place. Only the dimension entry is replaced
  // before they go back, so hooks set by others survive.
  UnitChangeHooks units = SetUnitChangeHooks({});
  units.updateDimensionPresets = DimensionUnitsChanged;
  SetUnitChangeHooks(units);
  InstallDimensionValueBarBinder();
}

// Items whose commands are not part of the program yet wait for the next tool.
void RunDimensionItem(short item) {
  switch (item) {
    case kSmartDimensionItem: SmartDimensionTool(); break;
    case kHorizontalDimItem: HorizontalDimCommand(); break;
    case kVerticalDimItem: VerticalDimCommand(); break;
    case kObliqueDimItem: ObliqueDimCommand(); break;
    case kRadialInItem: RadialInCommand(); break;
    case kRadialOutItem: RadialOutCommand(); break;
    case kDiameterOutItem: DiameterOutCommand(); break;
    case kDiameterInItem: DiameterInCommand(); break;
    case kAngularDimItem: AngularDimCommand(); break;
    case kCenterMarkItem: CenterMarkCommand(); break;
    case kLengthDimItem: LengthDimCommand(); break;
    case kGdtCalloutItem: GDTCalloutCommand(); break;
    case kOrdinateItem: OrdinateCommand(); break;
    case kBalloonItem: BalloonCommand(); break;
    // An item without a case of its own must still wait here; returning at once would end the item
    // before the user had chosen anything else.
    default: WaitForToolChange(); break;
  }
}

}  // namespace

// Callers should fetch the palette through this rather than keep the pointer, and must expect null
// before it is built or after it has been destroyed.
PopUpClass* DimensionToolPalette() { return Registered(gPalette) ? gPalette : nullptr; }

void BuildDimensionPalette() {
  // Calling this again is harmless for the standards and the palette, which are made only when
  // missing. The hooks are set and the defaults loaded on each call.
  if (!gStandards) gStandards = std::make_unique<DimStdDefs>(DimStdDefs::InstalledFiles());
  if (!Registered(gPalette)) {
    gPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gPalette) {
      gPalette->SetButtonSize(1, 30, 24);
      gPalette->AttachToMenu(kMainPaletteGroup, kPaletteGroup, kPaletteGroup);
      for (const ToolPaletteItem& item : kItems)
        gPalette->AddTool(item.icon, LanguageText(item.title).c_str(), LanguageText(item.tip).c_str(), item.name);
      gPalette->Title = LanguageText(kPaletteTitle);
      gPalette->EnglishTitle = "Dimen:";
      gPalette->Layout(0);
    }
  }
  InstallDimensionHooks();
  LoadDimensionDefaults();
}

// Frees the list before static destruction; a later BuildDimensionPalette would create it again.
void DestroyDimensionStandards() { gStandards.reset(); }

void DimensionToolCommand() {
  if (gSelect) gSelect->DeselectAll(1);
  // On a sheet, the click that activates a view places the dimension's
  // (or the frame's) first point in it.
  const ToolClicksIntoActivatedViews clicks;
  PopUpClass* palette = DimensionToolPalette();
  while (ToolChanged == 0 && QuitRequested == 0) {
    // Forgets the last dimension before each item starts, so a new tool cannot drag the text of
    // one made by the tool before it.
    SetLastToolDim(nullptr);
    if (globals) globals->CommandFlag = 1;
    RunDimensionItem(palette ? palette->Selection : static_cast<short>(kHorizontalDimItem));
    if (globals) globals->CommandFlag = 0;
    // Without a palette there is no selection to wait for, so the horizontal dimension command
    // runs once and the tool ends.
    if (!palette) break;
    if (ToolChanged == 0) palette->WaitNextTool();
  }
}
