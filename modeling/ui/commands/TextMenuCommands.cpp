#include "ui/commands/TextMenuCommands.h"

#include <cstdint>
#include <functional>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/LetterCase.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntFonts.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/TextStyle.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DimMenuCommands.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/TextMenuItems.h"
#include "undo/UndoManager.h"

short gLastSizeItem = 4;
short gSizeLabelsMetric = -1;

namespace {

constexpr std::uint32_t kFontUndo = 711, kStyleUndo = 712, kSizeUndo = 713, kEditUndo = 714;
constexpr short kRedrawCommand = 1;
constexpr short kDimFontMenu = 178;
constexpr short kLastStyleItem = 4;  // items the style menu shows

bool IsSelectedText(EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kText && entity->Header.Selected && !entity->Header.Deleted &&
         entity->IsVisible();
}

// Each visible selected text, erased and recorded, changed, rebuilt and
// drawn, in one undo group; the number changed.
int ChangeSelectedTexts(std::uint32_t undoText, bool eraseFirst, const std::function<void(TextClass&)>& change) {
  if (!gEntList) return 0;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  int changed = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    auto* text = dynamic_cast<TextClass*>(entity);
    if (!text || !IsSelectedText(entity)) continue;
    if (eraseFirst) text->Draw(0);
    text->UndoAction(6, 0);
    if (!eraseFirst) text->Draw(0);
    change(*text);
    text->Regenerate();
    text->Draw(1);
    ++changed;
  }
  if (grouped) gUndo->CloseGroup();
  return changed;
}

void ChangeDefaults(short menuId, short item) {
  if (!globals) return;
  TextStyle& style = globals->DefaultTextStyle;
  switch (menuId) {
    case kTextFontMenuId: globals->SetDefaultTextFont(FontForItem(item, kTextFontMenuId)); break;
    case kTextStyleMenuId: {
      std::uint8_t bits = globals->GetDefaultTextStyle();
      globals->SetDefaultTextStyle(FontStyleForItem(item, &bits));
      break;
    }
    case kTextSizeMenuId: {
      gLastSizeItem = item;
      double height = style.height;
      short pixels = style.pixelSize;
      if (TextSizeFromItem(item, &pixels, &height)) {
        globals->SetDefaultTextHeight(height, 1.0);
        style.pixelSize = pixels;
      }
      break;
    }
    default: break;
  }
  UpdateTextMenuChecks(style, 0, 1.0f);
}

}  // namespace

bool TextMenuItemBuilt(short menuId, short item) {
  switch (menuId) {
    case kTextMenuId: return (item >= 5 && item <= 7) || (item >= 9 && item <= 11);
    case kTextFontMenuId: return item >= 1 && item <= kSelectFontItem;
    case kTextSizeMenuId:
      return (item >= 1 && item <= kPointSizeItems) || (item >= kFirstPresetItem && item <= kLastPresetItem) ||
             item == kTypedSizeItem;
    case kTextStyleMenuId: return item >= 1 && item <= kLastStyleItem;
    default: return false;
  }
}

void TextMenuCommand(short menuId, short item) {
  if (menuId == kTextFontMenuId && item == kSelectFontItem) {
    OpenSelectFontDlg(FontPaletteArgument());
    return;
  }
  if (!TextMenuItemBuilt(menuId, item)) return;
  if (CountSelected(1) > 0) {
    switch (menuId) {
      case kTextMenuId: TextMenuEdit(item); break;
      case kTextFontMenuId: SetSelectedTextFont(item); break;
      case kTextStyleMenuId: ToggleSelectedTextStyle(item); break;
      case kTextSizeMenuId: SetSelectedTextSize(item); break;
      default: break;
    }
    RefreshTextMenus(1);
  } else {
    ChangeDefaults(menuId, item);
  }
  if (menuId == kTextFontMenuId) {
    MarkFontsInUse();
    BuildFontMenu(kTextFontMenuId);
    BuildFontMenu(kDimFontMenu);
  }
  if (gCurView) gCurView->DoCommand(kRedrawCommand);
}

void SetSelectedTextFont(short item) {
  const short font = FontForItem(item, kTextFontMenuId);
  const int changed = ChangeSelectedTexts(kFontUndo, true, [font](TextClass& text) {
    text.SetFontId(font);
    const std::uint8_t s = text.Header.SubType;
    if (s == TextClass::kBox || s == TextClass::kAlongCurve) return;
    if (font == TextClass::kStrokeFontId)
      text.Header.SetSubType(TextClass::kFixed);
    else if (text.GetAngle() == 0)
      text.Header.SetSubType(TextClass::kScreen);
  });
  if (changed > 0 && gGeneralPrefs && gGeneralPrefs->AutoRegen && !RegenerateOutOfDate(false)) DoUndoCommand(1);
}

void ToggleSelectedTextStyle(short item) {
  ChangeSelectedTexts(kStyleUndo, true, [item](TextClass& text) {
    std::uint8_t bits = text.GetStyleBits();
    text.SetStyleBits(FontStyleForItem(item, &bits));
  });
}

void SetSelectedTextSize(short item) {
  TextClass* first = FirstSelectedText();
  if (!first) return;
  double height = first->GetSize(false);
  short pixels = 0;
  if (!TextSizeFromItem(item, &pixels, &height)) return;
  ChangeSelectedTexts(kSizeUndo, true, [height](TextClass& text) { text.SetSize(height, false); });
}

void TextMenuEdit(short item) {
  if (!((item >= 5 && item <= 7) || (item >= 9 && item <= 11))) return;
  ChangeSelectedTexts(kEditUndo, false, [item](TextClass& text) {
    if (item >= 9) {
      text.SetJustification(static_cast<std::uint8_t>(item - 9));
      return;
    }
    const LetterCase mode = item == 5 ? LetterCase::Lower : item == 6 ? LetterCase::Upper : LetterCase::CapitalWords;
    // A box text draws its long text: both change.
    const std::string longText = text.GetLongText();
    text.SetText(ChangeLetterCase(text.GetText(), mode));
    if (!longText.empty()) text.SetLongText(ChangeLetterCase(longText, mode).c_str());
  });
}

TextClass* FirstSelectedText() {
  if (!gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (IsSelectedText(e->GetEnt())) return dynamic_cast<TextClass*>(e->GetEnt());
  return nullptr;
}

void RefreshTextMenus(short fromSelection) {
  TextClass* text = fromSelection == 1 ? FirstSelectedText() : nullptr;
  if (text) {
    UpdateTextMenuChecks(text->Own.Style, 0, static_cast<float>(EntityOwnerScale(text, nullptr)));
  } else if (globals) {
    UpdateTextMenuChecks(globals->DefaultTextStyle, 0, 1.0f);
  }
  for (short item = 5; item <= 7; ++item) MenuEnableItem(kTextMenuId, item, text != nullptr);
}

void UpdateTextMenuChecks(const TextStyle& style, short, float scale) {
  for (int item = 1; item < kSelectFontItem; ++item) MenuCheckItem(kTextFontMenuId, static_cast<short>(item), false);
  for (short item = 1; item <= kTypedSizeItem; ++item) MenuCheckItem(kTextSizeMenuId, item, false);
  const short fontItem = MenuItemOfFont(style.fontId, kTextFontMenuId);
  MenuCheckItem(kTextFontMenuId, fontItem, true);
  short pointItem = 0;
  const short preset = SizeItemsOfHeight(static_cast<double>(style.height) * scale, &pointItem);
  SelectFontDlgCommand(1, fontItem);
  SelectFontDlgCommand(2, pointItem);
  SelectFontDlgCommand(3, style.styleBits & 0x03);
  if (pointItem != 0) {
    MenuCheckItem(kTextSizeMenuId, pointItem, true);
    if (preset != kTypedSizeItem) MenuCheckItem(kTextSizeMenuId, preset, true);
  } else {
    MenuCheckItem(kTextSizeMenuId, preset, true);
  }
  CheckStyleItems(style.styleBits);
}

void* FontPaletteArgument() {
  static int none = 0;
  return gSelect ? static_cast<void*>(gSelect) : static_cast<void*>(&none);
}

void CheckStyleItems(std::uint8_t style) {
  constexpr short kMenu = kTextStyleMenuId;
  MenuCheckItem(kMenu, short{1}, style == 0);
  MenuCheckItem(kMenu, short{2}, (style & 0x01) != 0);
  MenuCheckItem(kMenu, short{3}, (style & 0x02) != 0);
  MenuCheckItem(kMenu, short{4}, (style & 0x04) != 0);
}

void UpdateSizePresetTexts() {
  const short metric = IsMetricUnit(GetDocumentUnit()) ? 1 : 0;
  if (metric == gSizeLabelsMetric) return;
  gSizeLabelsMetric = metric;
  for (short item = kFirstPresetItem; item <= kLastPresetItem; ++item)
    MenuSetItemText(kTextSizeMenuId, item, MenuTextWithMnemonic(PresetItemLabel(item, metric == 1)).c_str());
}

void RefreshTextMenusForUnit() {
  UpdateSizePresetTexts();
  RefreshTextMenus(1);
}

void InstallFontPaletteHooks() {
  FontPaletteHooks text;
  text.menuCommand = TextMenuCommand;
  text.refreshMenus = [] { RefreshTextMenus(1); };
  SetSelectFontDlgHooks(text);
  FontPaletteHooks dim;
  dim.menuCommand = DimMenuCommand;
  dim.refreshMenus = RefreshDimensionMenu;
  SetSelectDimFontDlgHooks(dim);
}
