// "Solids:" and the five palettes of tools its items open.
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/SolidToolUnitDefaults.h"
#include "ui/commands/PaletteAreas.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolPaletteBuild.h"

namespace {

// The "Window" menu's "Solids" item shows and hides "Solids:".
constexpr short kSolidsWindowSlot = 4;
// Used only while there is no "Surfaces:" palette to place "Solids:" under.
constexpr short kSolidsX = 40, kSolidsY = 72;
constexpr short kGapUnderSurfaces = 15;
constexpr std::int32_t kSkinStyle = 1;
constexpr short kButtonWidth = 30, kButtonHeight = 24;

using SolidPalettesItem = ToolPaletteItem;

// The position in this list is the item number used everywhere else: it selects the case in
// SolidFamilyDispatch and the entry of kFamilyPalettes. "Features" is item 2 in all three, so a
// reordering must be made in all of them.
constexpr SolidPalettesItem kFamilies[] = {
    {1050, 1336, 1337, "Primitives"}, {1087, 1338, 1339, "Profiles"},  {1082, 1340, 1341, "Features"},
    {1090, 1342, 1343, "Utils"},      {5500, 4656, 4657, "Face Opts"},
};
// Each position is the column of the tool table in SolidDispatch.cpp: "Ellipsoid" is item 8 and
// runs EllipsoidTool from column 8. A button inserted in the middle would shift the later ones
// onto the wrong tools.
constexpr SolidPalettesItem kPrimitives[] = {
    {1050, 1276, 1277, "Sphere"}, {1051, 1278, 1279, "Slab"},    {1052, 1280, 1281, "Block"},
    {1053, 1282, 1283, "Cylinder"}, {1054, 1284, 1285, "Cone"},  {1055, 1286, 1287, "Torus"},
    {1056, 1288, 1289, "Prism"},  {1057, 1290, 1291, "Pyramid"}, {3001, 2089, 2090, "Ellipsoid"},
};
// SolidProfilesDispatch relies on the first four places, items 0 to 3, being the tools that may
// start from the current selection.
constexpr SolidPalettesItem kProfiles[] = {
    {1058, 1293, 1294, "Lathe"},  {1059, 1295, 1296, "Extrude"}, {1060, 1297, 1298, "Sweep"},
    {316, 4396, 4687, "Sweep 2 Rail"}, {1087, 1316, 1317, "Cutout"}, {1088, 1318, 1319, "Add"},
    {1061, 1301, 1302, "Skinned Solid"}, {1093, 1299, 1300, "Pipe"},
};
// "Twist" at item 6 is the last feature here, matching the last column filled for Features.
constexpr SolidPalettesItem kFeatures[] = {
    {1083, 1308, 1309, "Blend"}, {1084, 1310, 1311, "Chamfer"}, {1085, 1312, 1313, "Hole"},
    {1086, 1314, 1315, "Boss"},  {1091, 1327, 1328, "Shell"},   {285, 4043, 4044, "Bend"},
    {331, 3822, 5736, "Twist"},
};
// Texts 4451 and 1325 belong to other tools; Trim and Stitch keep 9181 and 9182.
constexpr SolidPalettesItem kUtilities[] = {
    {1080, 1147, 1155, "Solid Union"}, {1079, 1150, 1156, "Solid Boolean Subtract"},
    {1082, 1153, 1157, "Solid Intersect"}, {292, 4450, 9181, "Trim solid"},
    {1089, 1323, 1324, "Split"}, {1094, 9182, 1326, "Stitch"},
    {164, 1333, 1334, "Thicken"}, {3000, 2059, 2060, "Loft"},
    {283, 4039, 4040, "Rib"}, {284, 4041, 4042, "Lip"},
};
// Items 0 to 8 line up with the LocalOps row, from DraftFacesTool to StretchTool.
constexpr SolidPalettesItem kLocalOps[] = {
    {5500, 2464, 4408, "Draft"},   {5501, 3841, 4414, "Match"},  {5502, 3836, 4409, "Move"},
    {5503, 3837, 4410, "Offset"},  {5504, 3835, 4411, "Remove"}, {5505, 4412, 4413, "Replace"},
    {1092, 1330, 4416, "PartingLine"}, {176, 3095, 3096, "Deform"}, {329, 3823, 5737, "Stretch"},
};

// The third value is the item a palette opens on: 0 here, while the 2 given for "SolPrim:" below
// lands on "Block", kPrimitives[2].
constexpr ToolPaletteSpec kSolids{kSolidsGroup, kFamilies, 0, 1335, "Solids:", kSolidPrimitivesGroup};
// In the order of the "Solids:" items they hang from.
constexpr ToolPaletteSpec kFamilyPalettes[] = {
    {kSolidPrimitivesGroup, kPrimitives, 2, 1275, "SolPrim:"},
    {kSolidProfilesGroup, kProfiles, 1, 1292, "SolProf:"},
    {kSolidFeaturesGroup, kFeatures, 0, 1307, "SolFeat:"},
    {kSolidUtilitiesGroup, kUtilities, 0, 1320, "SolMisc:"},
    {kSolidLocalGroup, kLocalOps, 0, 4415, "SolLocal:"},
};

// Null when the palette cannot be created; the button size and the group number are set before the
// buttons of kSolids are added.
PopUpClass* BuildSolids() {
  short x = 0, y = 0;
  SolidsPalettePlace(&x, &y);
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, kSkinStyle, 1, x, y);
  if (!palette) return nullptr;
  palette->SetButtonSize(0, kButtonWidth, kButtonHeight);
  palette->SetMenuId(kSolidsGroup);
  return FinishToolPalette(palette, kSolids);
}

// Builds the palette of the "Solids:" item once; without "Solids:" (or with
// another palette on its item) it would hang from nothing.
void BuildFamily(short parentItem) {
  // The index is not checked, so parentItem must be 0 to 4, as the five builders below pass it.
  const ToolPaletteSpec& spec = kFamilyPalettes[parentItem];
  if (!SolidPalette(spec.group)) BuildHungToolPalette(kSolidsGroup, parentItem, kSkinStyle, spec);
}

}  // namespace

// Looked up on each call instead of being kept, so callers get null once a palette is gone and not
// a stale pointer.
PopUpClass* SolidPalette(short group) {
  PopUpClass* found = nullptr;
  return PopUpClass::Find(group, &found) ? found : nullptr;
}

void SolidsPalettePlace(short* x, short* y) {
  *x = kSolidsX;
  *y = kSolidsY;
  // The fixed place written above stands unless "Surfaces:" exists. With that palette at PosY 100
  // and 200 high, y becomes 100 + 200 + 15 = 315, and x follows its left position.
  if (!SurfacesPopup) return;
  *x = SurfacesPopup->PosX;
  *y = static_cast<short>(SurfacesPopup->PosY + SurfacesPopup->GetHeight() + kGapUnderSurfaces);
}

// The number is both the "Solids:" item that the palette hangs from and its place in
// kFamilyPalettes.
void BuildSolPrimPopup() { BuildFamily(0); }
void BuildSolProfPopup() { BuildFamily(1); }
void BuildSolFeatPopup() { BuildFamily(2); }
void BuildSolMiscPopup() { BuildFamily(3); }
void BuildSolLocalPopup() { BuildFamily(4); }

// Can be called again: palettes already there are kept and missing ones are built. "Solids:" has
// to come first because the families hang from its items; if it cannot be made, nothing else is
// done, the unit defaults included.
void RegisterSolidToolPopups() {
  PopUpClass* solids = SolidPalette(kSolidsGroup);
  if (!solids) solids = BuildSolids();
  if (!solids) return;
  // Slots count from 1 and the array from 0, so slot 4 is stored at index 3.
  if (globals) globals->PaletteWindow[kSolidsWindowSlot - 1] = solids->WindowId;
  BuildSolPrimPopup();
  BuildSolProfPopup();
  BuildSolFeatPopup();
  BuildSolMiscPopup();
  BuildSolLocalPopup();
  SetSolidToolUnitDefaults();
}
