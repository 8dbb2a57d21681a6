// The line palette, its dispatcher and the state the line tools share: the
// last line, the line values and the eight line fields of the bar.
#include <cmath>
#include <string>

#include "base/IString.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tools/AxisLines.h"
#include "cad_entities/curves/tools/ConnectedLines.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "cad_entities/curves/tools/ParallelLines.h"
#include "cad_entities/curves/tools/PointTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/MouseStroke.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gLinePalette = nullptr;
LastLineRef gLastLine;
InputEvent* gLineInput = nullptr;
std::array<double, kLineFieldCount> gLineValues{};
double gParallelDistance = 1.0;
int gRepeatPress = -2;

namespace {

constexpr std::uint32_t kLineToolPalettePaletteTitle = 318;

struct LineToolPalettePaletteItem {
  short icon;
  std::uint32_t text;
  std::uint32_t toolTip;
  const char* name;
};

constexpr LineToolPalettePaletteItem kLineItems[] = {
    {400, 319, 320, "Single Line"},
    {127, 5724, 5725, "MidPoint Lines"},
    {401, 321, 322, "Connected Line"},
    {402, 323, 324, "Parallel"},
    {147, 325, 326, "Point"},
};

// Labels of the eight fields: start X, Y, Z, delta X, Y, Z, length, angle.
constexpr std::uint32_t kFieldLabels[kLineFieldCount] = {134, 135, 136, 150, 151, 152, 303, 154};
constexpr std::uint8_t kFieldKinds[kLineFieldCount] = {
    DataEntryKind::kPointX,     DataEntryKind::kPointY,     DataEntryKind::kPointZ, DataEntryKind::kDirectionX,
    DataEntryKind::kDirectionY, DataEntryKind::kDirectionZ, DataEntryKind::kLength, DataEntryKind::kAngle,
};

short gFirstDispatch = 1;

std::string LineToolPaletteText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// Whether the palette is still the one registered for its group: palettes
// are destroyed together at shutdown, so the pointer alone may be stale.
bool LineToolPaletteRegistered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(1, &found) && found == palette;
}

// A metric document starts its offered lengths at 10 mm or 1 cm.
double DefaultLength() {
  const LengthUnit unit = GetDocumentUnit();
  if (unit == kUnitMillimetre) return UnitToInches(10, kUnitMillimetre);
  if (unit == kUnitCentimetre) return UnitToInches(1, kUnitCentimetre);
  return 1.0;
}

}  // namespace

EntData* LastLineRef::Get() const {
  if (id == 0 || !gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && entity->Header.EntityId == id && !entity->Header.Deleted)
      return entity;
  return nullptr;
}

void LastLineRef::Set(const EntData* entity) { id = entity ? entity->Header.EntityId : 0; }

void RegisterLineToolPopup() {
  if (!LineToolPaletteRegistered(gLinePalette)) {
    gLinePalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gLinePalette) {
      gLinePalette->SetButtonSize(1, 30, 24);
      gLinePalette->AttachToMenu(kMainPaletteGroup, 1, 1);
      for (const LineToolPalettePaletteItem& item : kLineItems)
        gLinePalette->AddTool(item.icon, LineToolPaletteText(item.text).c_str(), LineToolPaletteText(item.toolTip).c_str(), item.name);
      gLinePalette->Title = LineToolPaletteText(kLineToolPalettePaletteTitle);
      gLinePalette->EnglishTitle = "Line";
      gLinePalette->Layout(0);
    }
  }
  SetStrokeAxisLineHandler(GestureAxisLine);
  gLineValues.fill(0);
  gLineValues[kDeltaY] = gLineValues[kLength] = DefaultLength();
}

void LineToolDispatch() {
  if (gFirstDispatch) {
    gFirstDispatch = 0;
    const LengthUnit unit = GetDocumentUnit();
    if (unit == kUnitMillimetre || unit == kUnitCentimetre) gParallelDistance = DefaultLength();
  }
  if (gSelect) gSelect->DeselectAll(1);
  PopUpClass* palette = LineToolPaletteRegistered(gLinePalette) ? gLinePalette : nullptr;
  while (ToolChanged == 0) {
    switch (palette ? palette->Selection : -1) {
      case 0: SingleLineTool(); break;
      case 1: MidPointLineTool(); break;
      case 2: ConnectedLineTool(); break;
      case 3: ParallelLineTool(); break;
      case 4: PointToolGroup(); break;
      default: WaitForToolChange(); break;
    }
    if (!palette) break;
    palette->WaitNextTool();
  }
}

double WorkPlaneAngle(const Pt3D& direction) {
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = Pt3DCross(normal, xAxis);
  const double x = Pt3DDot(direction, xAxis), y = Pt3DDot(direction, yAxis);
  if (std::fabs(x) < 1e-14 && std::fabs(y) < 1e-14) return 0;
  double degrees = std::atan2(y, x) * 180.0 / M_PI;
  if (degrees < 0) degrees += 360.0;
  return degrees >= 360.0 ? 0.0 : degrees;
}

void LineBar_ShowValues() {
  std::string labels[kLineFieldCount];
  const char* pointers[kLineFieldCount];
  for (int i = 0; i < kLineFieldCount; ++i) {
    labels[i] = LineToolPaletteText(kFieldLabels[i]);
    pointers[i] = labels[i].c_str();
  }
  DataEntryBar_SetFields(kLineFieldCount, pointers, gLineValues.data(), kFieldKinds);
}

void LineBar_Setup() {
  DataEntryBar_SetMode(0);
  LineBar_ShowValues();
  DataEntryBar_SetHandler(LineBar_OnValue, 1);
}

void LineBar_FillFromLine(const EntData* line) {
  if (!line || !line->Pts || line->NumDefPts < 2) return;
  const Pt3D p0 = line->Pts[0], p1 = line->Pts[1];
  const Pt3D delta = p1 - p0;
  gLineValues = {p0.x, p0.y, p0.z, delta.x, delta.y, delta.z, delta.Length(), WorkPlaneAngle(delta)};
  LineBar_ShowValues();
}
