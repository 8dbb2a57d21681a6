// "Surfaces:" and the five palettes of tools its items open.
#include "cad_entities/surfaces/tools/SurfacePalettes.h"

#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "cad_entities/surfaces/tools/SurfaceDispatch.h"
#include "cad_entities/surfaces/tools/SurfaceToolDefaults.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PaletteAreas.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolPaletteBuild.h"

namespace {

// The "Window" menu's "Surfaces" item shows and hides "Surfaces:".
constexpr short kSurfacesWindowSlot = 3;
constexpr short kSurfacesX = 40, kSurfacesY = 72;
constexpr short kGapUnderMainPalette = 15;
constexpr std::int32_t kSkinStyle = 0;
constexpr short kButtonWidth = 30, kButtonHeight = 24;

using Item = ToolPaletteItem;

constexpr Item kFamilies[] = {
    {900, 4032, 4033, "Surface Prims"}, {904, 1579, 1580, "Surface"},      {1700, 4588, 4589, "Surface Features"},
    {1700, 1581, 1582, "Surface Utils"}, {226, 4590, 4591, "Surface Local"},
};
constexpr Item kPrimitives[] = {
    {900, 1537, 1538, "Plane"},          {11050, 3717, 3718, "Surf Sphere"},  {11052, 3719, 3720, "Surf Block"},
    {11053, 3721, 3722, "Surf Cylinder"}, {11057, 3723, 3724, "Surf Pyramid"},
};
// The three sweeps share their title.
constexpr Item kSurfaceTools[] = {
    {904, 1543, 1544, "Net"},        {320, 4707, 4708, "Ruled"},  {903, 1539, 1540, "Skin"},
    {905, 1541, 1542, "NSided"},     {902, 1545, 1546, "Revolution"}, {188, 1547, 1518, "Swept1"},
    {153, 1547, 1519, "Swept2"},     {186, 1547, 1520, "Swept3"}, {906, 1549, 1550, "Tube"},
};
constexpr Item kFeatures[] = {
    {899, 1551, 1552, "Offset"}, {187, 1553, 1554, "Blend"},          {138, 1555, 1556, "Draft"},
    {161, 1557, 1558, "Fillet"}, {5400, 4593, 4594, "Tangent Cover"},
};
constexpr Item kUtilities[] = {
    {1700, 1560, 1561, "Cut"},        {1701, 1562, 1563, "Project"},
    {1702, 1564, 1565, "Surf/Surf Intersect"}, {1703, 1566, 1567, "Curve/Surf Intersect"},
    {1705, 1568, 1569, "2DBoolean"},  {898, 1570, 1571, "Join"},
    {1706, 1572, 1573, "Trim"},       {327, 4815, 4816, "Silhouette Curve"},
};
constexpr Item kLocal[] = {
    {5604, 4499, 4500, "Match Surface"},   {5602, 4501, 4502, "Rebuild Surface"},
    {5603, 4503, 4504, "Untrim Surface"},  {5601, 4505, 4506, "Elevate Surface"},
    {5600, 4507, 4508, "Add Knot Surface"},
};

constexpr ToolPaletteSpec kSurfaces{kSurfacesGroup, kFamilies, 0, 1576, "Surfaces:", kSurfPrimGroup};
// In the order of the "Surfaces:" items they hang from.
constexpr ToolPaletteSpec kFamilyPalettes[] = {
    {kSurfPrimGroup, kPrimitives, 0, 5318, "SurfPrim:"},     {kSurfGroup, kSurfaceTools, 0, 1536, "Surf:"},
    {kSurfFeatureGroup, kFeatures, 0, 4592, "SurfFeature:"}, {kSurfUtilsGroup, kUtilities, 0, 1559, "SurfUtls:"},
    {kSurfLocalGroup, kLocal, 0, 4498, "SurfLocal:"},
};

PopUpClass* BuildSurfaces() {
  short x = 0, y = 0;
  SurfacesPalettePlace(&x, &y);
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, kSkinStyle, 1, x, y);
  if (!palette) return nullptr;
  palette->SetButtonSize(0, kButtonWidth, kButtonHeight);
  palette->SetMenuId(kSurfacesGroup);
  return FinishToolPalette(palette, kSurfaces);
}

// Builds the palette of the "Surfaces:" item once; true when it built it.
// Without "Surfaces:" (or with another palette on its item) it would hang
// from nothing.
bool BuildFamily(SurfaceFamily family) {
  const auto parentItem = static_cast<short>(family);
  const ToolPaletteSpec& spec = kFamilyPalettes[parentItem];
  return !SurfacePalette(spec.group) && BuildHungToolPalette(kSurfacesGroup, parentItem, kSkinStyle, spec);
}

}  // namespace

void SurfacesPalettePlace(short* x, short* y) {
  *x = kSurfacesX;
  *y = kSurfacesY;
  PopUpClass* main = nullptr;
  if (!PopUpClass::Find(kMainPaletteGroup, &main)) return;
  *x = main->PosX;
  *y = static_cast<short>(main->PosY + main->GetHeight() + kGapUnderMainPalette);
}

void RegisterSurfPrimToolPopup() { BuildFamily(SurfaceFamily::Primitives); }
void RegisterSurfToolPopup() {
  if (BuildFamily(SurfaceFamily::Surfaces)) SetTubeRadiusFromView();
}
void RegisterSurfFeatureToolPopup() { BuildFamily(SurfaceFamily::Features); }
void RegisterSurfUtilsToolPopup() { BuildFamily(SurfaceFamily::Utilities); }
void RegisterSurfLocalToolPopup() { BuildFamily(SurfaceFamily::Local); }

void RegisterSurfaceToolPopups() {
  PopUpClass* surfaces = SurfacePalette(kSurfacesGroup);
  if (!surfaces) surfaces = BuildSurfaces();
  SurfacesPopup = surfaces;
  if (surfaces && globals) globals->PaletteWindow[kSurfacesWindowSlot - 1] = surfaces->WindowId;
  RegisterSurfToolPopup();
  RegisterSurfUtilsToolPopup();
  RegisterMeshToolPopup();
  RegisterSurfPrimToolPopup();
  RegisterSurfLocalToolPopup();
  RegisterSurfFeatureToolPopup();
  SetMetricSurfaceToolDefaults();
}
