// "Solids:" and the family palettes it opens.
#include <cstdint>
#include <span>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/solids/tools/SolidToolUnitDefaults.h"
#include "ui/commands/PopUpClass.h"

namespace {

// The "Window" menu's "Solids" item shows and hides "Solids:".
constexpr short kSolidsWindowSlot = 4;
constexpr short kSolidsX = 40, kSolidsY = 72;

struct Item {
  short icon;  // 0 for a text row
  std::uint32_t text;
  const char* name;
  std::uint32_t tip = 0;  // 0: the tool-tip is the title
};

constexpr Item kFamilies[] = {
    {7080, 7042, "Primitives"}, {7081, 7043, "Profiles"}, {7082, 7044, "Features"},
    {7083, 7045, "Utils"},      {7084, 7046, "Face Opts"},
};
constexpr Item kPrimitives[] = {
    {7085, 7048, "Sphere"}, {7086, 7049, "Slab"},  {7087, 7050, "Block"},   {7088, 7051, "Cylinder"},
    {7089, 7052, "Cone"},   {7090, 7053, "Torus"}, {7091, 7054, "Prism"},   {7092, 7055, "Pyramid"},
    {7093, 7056, "Ellipsoid"},
};
constexpr Item kProfiles[] = {
    {0, 7058, "Lathe"},  {0, 7059, "Extrude"}, {0, 7060, "Sweep"},         {0, 7061, "Sweep 2 Rail"},
    {0, 7062, "Cutout"}, {0, 7063, "Add"},     {0, 7064, "Skinned Solid"}, {0, 7065, "Pipe"},
};
constexpr Item kFeatures[] = {
    {0, 7067, "Blend"}, {0, 7068, "Chamfer"}, {0, 7069, "Hole"}, {0, 7070, "Boss"},
    {0, 7071, "Shell"}, {0, 7072, "Bend"},    {0, 7073, "Twist"},
};

constexpr Item kUtilities[] = {
    {1080, 1147, "Solid Union", 1155}, {1079, 1150, "Solid Boolean Subtract", 1156},
    {1082, 1153, "Solid Intersect", 1157}, {292, 4450, "Trim solid", 9181},
    {1089, 1323, "Split", 1324}, {1094, 9182, "Stitch", 1326},
    {164, 1333, "Thicken", 1334}, {3000, 2059, "Loft", 2060},
    {283, 4039, "Rib", 4040}, {284, 4041, "Lip", 4042},
};
constexpr Item kLocalOps[] = {
    {5500, 2464, "Draft", 4408},   {5501, 3841, "Match", 4414},  {5502, 3836, "Move", 4409},
    {5503, 3837, "Offset", 4410},  {5504, 3835, "Remove", 4411}, {5505, 4412, "Replace", 4413},
    {1092, 1330, "PartingLine", 4416}, {176, 3095, "Deform", 3096}, {329, 3823, "Stretch", 5737},
};

struct Family {
  short group;
  std::span<const Item> items;
  std::uint32_t title;
  const char* name;
};

constexpr Family kFamilyPalettes[] = {
    {kSolidPrimitivesGroup, kPrimitives, 7047, "SolPrim:"},
    {kSolidProfilesGroup, kProfiles, 7057, "SolProf:"},
    {kSolidFeaturesGroup, kFeatures, 7066, "SolFeat:"},
    {kSolidUtilitiesGroup, kUtilities, 1320, "SolMisc:"},
    {kSolidLocalGroup, kLocalOps, 4415, "SolLocal:"},
};

void AddItems(PopUpClass* palette, std::span<const Item> items) {
  for (const Item& item : items) {
    const std::string text = LanguageText(item.text);
    const std::string tip = item.tip ? LanguageText(item.tip) : text;
    if (item.icon)
      palette->AddTool(item.icon, text.c_str(), tip.c_str(), item.name);
    else
      palette->AddString(text.c_str(), 0, text.c_str(), tip.c_str(), item.name);
  }
}

void Name(PopUpClass* palette, std::uint32_t title, const char* name) {
  palette->Title = LanguageText(title);
  palette->EnglishTitle = name;
}

PopUpClass* BuildSolids() {
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, 3, 1, kSolidsX, kSolidsY);
  if (!palette) return nullptr;
  palette->SetButtonSize(0, 30, 24);
  palette->SetMenuId(kSolidsGroup);
  AddItems(palette, kFamilies);
  // Each item carries the command group of the palette it opens.
  for (short i = 0; i < palette->GetNumItems(); ++i)
    palette->SetItemValue(i, static_cast<short>(kSolidPrimitivesGroup + i));
  Name(palette, 7041, "Solids:");
  // A palette that found no place in the table would be reached by nothing.
  if (!palette->Layout(0)) {
    delete palette;
    return nullptr;
  }
  return palette;
}

void BuildFamily(const Family& family, short parentItem) {
  const bool text = family.items.front().icon == 0;
  PopUpClass* palette =
      PopUpClass::Create(kHorizontalPalette, text ? POPUP_STRS : POPUP_SKINNED, 3, 1, 100, 100);
  if (!palette) return;
  palette->SetButtonSize(1, text ? 120 : 30, text ? 18 : 24);
  palette->AttachToMenu(kSolidsGroup, parentItem, family.group);
  AddItems(palette, family.items);
  Name(palette, family.title, family.name);
  if (!palette->Layout(0)) delete palette;
}

}  // namespace

PopUpClass* SolidPalette(short group) {
  PopUpClass* found = nullptr;
  return PopUpClass::Find(group, &found) ? found : nullptr;
}

void RegisterSolidPalettes() {
  PopUpClass* solids = SolidPalette(kSolidsGroup);
  const bool built = !solids;
  if (!solids) solids = BuildSolids();
  if (!solids) return;
  if (built) SetSolidToolUnitDefaults();
  if (globals) globals->PaletteWindow[kSolidsWindowSlot - 1] = solids->WindowId;
  for (short i = 0; i < static_cast<short>(std::size(kFamilyPalettes)); ++i)
    if (!SolidPalette(kFamilyPalettes[i].group)) BuildFamily(kFamilyPalettes[i], i);
}
