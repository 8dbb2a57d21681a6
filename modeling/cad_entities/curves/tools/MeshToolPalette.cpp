// The "Mesh:" palette, its dispatcher and the settings its tools share.
#include <cmath>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gMeshPalette = nullptr;
Pt3D gMeshExtrudeVector{1.0, 0, 0};
int gMeshSampleCount = 25;
std::int16_t gMeshDefaultsPending = 1;

namespace {

constexpr short kMeshGroup = 110;
// The palette's slot among the program's palette windows (the window
// menu's "Meshes" item).
constexpr short kMeshWindowSlot = 2;
constexpr std::uint32_t kTitleText = 1399;

struct MeshItem {
  short icon;
  std::uint32_t statusText;
  std::uint32_t toolTipText;
  const char* name;
};

constexpr MeshItem kMeshItems[] = {
    {7060, 1400, 1401, "3 Nodes"},
    {7061, 1402, 1403, "4 Nodes"},
    {7062, 1404, 1405, "From Curves"},
    {7063, 1406, 1407, "Extrude"},
};

bool MeshToolPaletteRegistered() {
  PopUpClass* found = nullptr;
  return gMeshPalette && PopUpClass::Find(kMeshGroup, &found) && found == gMeshPalette;
}

}  // namespace

int MeshSampleCountFrom(double typed) {
  if (!std::isfinite(typed)) return 0;
  const double whole = std::trunc(std::fabs(typed));
  if (whole < 2 || whole > kMaxMeshSamples) return 0;
  return static_cast<int>(whole);
}

void RegisterMeshToolPopup() {
  if (MeshToolPaletteRegistered()) return;
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, 0, 1, 100, 100);
  if (!palette) return;
  palette->SetButtonSize(0, 30, 24);
  palette->SetMenuId(kMeshGroup);
  for (const MeshItem& item : kMeshItems) {
    const LocalString status(item.statusText);
    const LocalString tip(item.toolTipText);
    palette->AddTool(item.icon, status.c_str(), tip.c_str(), item.name);
  }
  const LocalString title(kTitleText);
  palette->Title = title.c_str() ? title.c_str() : "";
  palette->EnglishTitle = "Mesh:";
  // Outside the palette table nothing could reach or free it.
  if (!palette->Layout(0)) {
    delete palette;
    return;
  }
  gMeshPalette = palette;
  if (globals) globals->PaletteWindow[kMeshWindowSlot - 1] = palette->WindowId;
}

void MeshToolCommand() {
  if (gMeshDefaultsPending) {
    gMeshDefaultsPending = 0;
    const LengthUnit unit = GetDocumentUnit();
    if (unit == kUnitMillimetre) gMeshExtrudeVector.x = UnitToInches(10 * 1.0, kUnitMillimetre);
    if (unit == kUnitCentimetre) gMeshExtrudeVector.x = UnitToInches(10 * 0.1, kUnitCentimetre);
  }
  if (gSelect) gSelect->DeselectAll(1);
  const short item = MeshToolPaletteRegistered() ? gMeshPalette->Selection : (globals ? globals->CommandItem : -1);
  switch (item) {
    case 0: MeshFromNodesTool(3); break;
    case 1: MeshFromNodesTool(4); break;
    case 2: MeshFromCurvesTool(); break;
    case 3: MeshExtrudeTool(); break;
    default: WaitForToolChange(); break;
  }
}
