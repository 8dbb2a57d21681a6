#include "ui/commands/ToolPaletteBuild.h"

#include "base/LanguageText.h"
#include "ui/commands/PopUpClass.h"

namespace {
constexpr short kToolPaletteBuildButtonWidth = 30, kToolPaletteBuildButtonHeight = 24;
constexpr short kHungX = 100, kHungY = 100;
}  // namespace

PopUpClass* FinishToolPalette(PopUpClass* palette, const ToolPaletteSpec& spec) {
  for (const ToolPaletteItem& item : spec.items)
    palette->AddTool(item.icon, LanguageText(item.title).c_str(), LanguageText(item.tip).c_str(), item.name);
  if (spec.firstChildGroup >= 0)
    for (short i = 0; i < palette->GetNumItems(); ++i)
      palette->SetItemValue(i, static_cast<short>(spec.firstChildGroup + i));
  if (!palette->Layout(spec.firstItem)) {
    delete palette;
    return nullptr;
  }
  palette->Title = LanguageText(spec.title);
  palette->EnglishTitle = spec.name;
  return palette;
}

PopUpClass* BuildHungToolPalette(short parentGroup, short parentItem, std::int32_t skinStyle,
                                 const ToolPaletteSpec& spec) {
  PopUpClass* palette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, skinStyle, 1, kHungX, kHungY);
  if (!palette) return nullptr;
  palette->SetButtonSize(1, kToolPaletteBuildButtonWidth, kToolPaletteBuildButtonHeight);
  palette->AttachToMenu(parentGroup, parentItem, spec.group);
  if (palette->ParentId != parentGroup) {
    delete palette;
    return nullptr;
  }
  return FinishToolPalette(palette, spec);
}
