/*
 * Builds the main tool palette from a fixed table, one button per entry, with names and tips
 * looked up by text number. Table order matters, because each item's value is set to its index.
 * The bottom edge and the window id are published after layout for other code to use.
 */
#include "ui/commands/MainPalette.h"

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"

PopUpClass* MainPalette = nullptr;
short MainPaletteBottom = 0;

namespace {

constexpr short kButtonWidth = 30;
constexpr short kButtonHeight = 24;
constexpr int kMainPaletteTitleText = 1585;

struct MainTool {
  short icon;
  int nameText;
  int toolTipText;
  const char* englishName;
};

constexpr MainTool kMainTools[kMainPaletteItems] = {
    {129, 1586, 1587, "Select"},      {400, 1588, 1589, "Line"},      {506, 1590, 1591, "Arc"},
    {501, 1592, 1593, "Circle"},      {600, 1594, 1595, "Ellipse"},   {1400, 1596, 1597, "Polygon"},
    {705, 1598, 1599, "Spline"},      {300, 1600, 1601, "Text"},      {224, 480, 4451, "Dimension"},
    {1300, 1602, 1603, "Fillet"},     {207, 1604, 1605, "Trim"},      {1800, 1606, 1607, "CrvUtils"},
    {1500, 1608, 1609, "Xforms"},
};

// Window > Tools.
constexpr short kMainPaletteWindowSlot = 1;

}  // namespace

bool BuildMainToolPalette() {
  MainPalette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, 3, 1, kMainPaletteX, kMainPaletteY);
  MainPalette->SetButtonSize(0, kButtonWidth, kButtonHeight);
  MainPalette->SetMenuId(kMainPaletteGroup);
  for (const MainTool& tool : kMainTools) {
    const LocalString name(static_cast<std::uint32_t>(tool.nameText));
    const LocalString tip(static_cast<std::uint32_t>(tool.toolTipText));
    MainPalette->AddTool(tool.icon, name.c_str(), tip.c_str(), tool.englishName);
  }
  for (short i = 0; i < MainPalette->GetNumItems(); ++i) MainPalette->SetItemValue(i, i);
  // A failed layout does not end the function: the title, the bottom edge and the ids are still
  // set, and only the result tells.
  const bool laidOut = MainPalette->Layout(0) != 0;
  const LocalString title(static_cast<std::uint32_t>(kMainPaletteTitleText));
  MainPalette->Title = title.c_str() ? title.c_str() : "";
  MainPalette->EnglishTitle = "Tools:";
  MainPaletteBottom = static_cast<short>(MainPalette->PosY + MainPalette->GetHeight());
  if (globals) {
    globals->MainPaletteWindow = MainPalette->WindowId;
    // Slots count from 1 and the array from 0, so slot 1 is PaletteWindow[0].
    globals->PaletteWindow[kMainPaletteWindowSlot - 1] = MainPalette->WindowId;
  }
  return laidOut;
}
