// The "CrvUtls:" palette, the table of the tools its items run, and the
// lengths the tools share.
#include <array>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/CurveProjectTools.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"

// Builds the curve utility palette, maps its items to tool functions and holds the lengths the
// tools start from. RegisterCurveUtilPopup creates the palette if needed and resets the lengths
// from the document unit. CurveUtilToolCommand turns the palette's selection into an item number,
// looks it up in the table and runs the tool found there. SetCurveUtilTool can exchange a table
// entry at run time.
PopUpClass* gCurveUtilPalette = nullptr;
double gCurveOffsetDistance = 1.0;
Pt3D gExtrudeVector{0, 0, 1.0};
double gExtrudeLength = 1.0;

namespace {

constexpr short kPaletteItem = 11;
constexpr std::uint32_t kCurveUtilPalettePaletteTitle = 245;

struct CurveUtilPalettePaletteItem {
  short icon;
  std::uint32_t statusText;
  std::uint32_t toolTipText;
  const char* name;
};

// Buttons are added in this order and the selected one is used as the item number, so the order
// has to match CurveUtilItem. "Project Curve", fourth here, is item 3. The approximation tool has
// a table entry but no button in this list.
constexpr CurveUtilPalettePaletteItem kItems[] = {
    {1800, 246, 247, "Offset Curve"},  {212, 248, 249, "Extrude Curve"}, {213, 250, 251, "Revolve Curve"},
    {1608, 252, 253, "Project Curve"}, {215, 2126, 2125, "Explode curve"},
};

std::array<CurveUtilToolFn, kCurveUtilItems>& Tools() {
  // The table is filled on the first call, so it is ready whether a getter or a setter comes
  // first. Items without an assignment stay null.
  static std::array<CurveUtilToolFn, kCurveUtilItems> tools = [] {
    std::array<CurveUtilToolFn, kCurveUtilItems> t{};
    t[static_cast<short>(CurveUtilItem::kOffset)] = OffsetCurveTool;
    t[static_cast<short>(CurveUtilItem::kExtrude)] = ExtrudeCurveTool;
    t[static_cast<short>(CurveUtilItem::kRevolve)] = RevolveCurveTool;
    t[static_cast<short>(CurveUtilItem::kProject)] = ProjectCurveTool;
    t[static_cast<short>(CurveUtilItem::kExplode)] = ExplodeCurveTool;
    t[static_cast<short>(CurveUtilItem::kApproximate)] = ApproximateCurvesTool;
    return t;
  }();
  return tools;
}

bool CurveUtilPaletteRegistered() {
  PopUpClass* found = nullptr;
  // The stored pointer is only compared with the palette found under the number and not followed,
  // so a pointer to a palette that is gone yields false.
  return gCurveUtilPalette && PopUpClass::Find(kPaletteItem, &found) && found == gCurveUtilPalette;
}

}  // namespace

void SetCurveUtilTool(short item, CurveUtilToolFn tool) {
  if (item >= 0 && item < kCurveUtilItems) Tools()[static_cast<std::size_t>(item)] = tool;
}

CurveUtilToolFn GetCurveUtilTool(short item) {
  return item >= 0 && item < kCurveUtilItems ? Tools()[static_cast<std::size_t>(item)] : nullptr;
}

void SetCurveUtilUnitDefaults(LengthUnit unit) {
  double length = 1.0;
  // The defaults are held in inches: 10 mm and 1 cm both come to about 0.3937. Any other unit
  // keeps 1.0.
  if (unit == kUnitMillimetre) length = UnitToInches(10 * 1.0, kUnitMillimetre);
  if (unit == kUnitCentimetre) length = UnitToInches(10 * 0.1, kUnitCentimetre);
  gCurveOffsetDistance = length;
  gExtrudeVector = {0, 0, length};
  gExtrudeLength = length;
}

void RegisterCurveUtilPopup() {
  if (!CurveUtilPaletteRegistered()) {
    gCurveUtilPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gCurveUtilPalette) {
      gCurveUtilPalette->SetButtonSize(1, 30, 24);
      gCurveUtilPalette->AttachToMenu(kMainPaletteGroup, kPaletteItem, kPaletteItem);
      // Without the main palette it stands alone under its own group.
      if (gCurveUtilPalette->ParentId == -1) gCurveUtilPalette->SetMenuId(kPaletteItem);
      for (const CurveUtilPalettePaletteItem& item : kItems) {
        const LocalString status(item.statusText);
        const LocalString tip(item.toolTipText);
        gCurveUtilPalette->AddTool(item.icon, status.c_str(), tip.c_str(), item.name);
      }
      const LocalString title(kCurveUtilPalettePaletteTitle);
      gCurveUtilPalette->Title = title.c_str() ? title.c_str() : "";
      gCurveUtilPalette->EnglishTitle = "CrvUtls:";
      gCurveUtilPalette->Layout(0);
    }
  }
  // This runs even when the palette already exists, so registering again overwrites lengths
  // changed in the meantime.
  SetCurveUtilUnitDefaults(GetDocumentUnit());
}

void CurveUtilToolCommand() {
  // Without a registered palette the item is -1, for which the lookup returns null, and the
  // command just waits for a tool change.
  const short item = CurveUtilPaletteRegistered() ? gCurveUtilPalette->Selection : -1;
  // Offset and explode start from nothing picked; the others take what is
  // selected as their first pick.
  if ((item == static_cast<short>(CurveUtilItem::kOffset) || item == static_cast<short>(CurveUtilItem::kExplode)) &&
      gSelect)
    gSelect->DeselectAll(1);
  if (CurveUtilToolFn tool = GetCurveUtilTool(item))
    tool();
  else
    WaitForToolChange();
}
