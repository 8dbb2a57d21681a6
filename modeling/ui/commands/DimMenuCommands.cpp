/*
 * Carries out the items of the dimension menus. DimMenuCommand sends the font dialog, the
 * Dimension menu and the text sizes their own way and passes the other items, once
 * DimMenuItemBuilt accepts them, to ApplyDimSettingCmd. With a selection the selected dimensions
 * change in one undo group; without one the defaults change and are mostly written to the
 * preferences. RefreshDimensionMenu then derives the check marks from the first selected dimension
 * or the defaults, so no mark is stored anywhere.
 */
#include "ui/commands/DimMenuCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntFonts.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/FontTable.h"
#include "dialogs/ArrowSize.h"
#include "dialogs/ChangeLayerDlg.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/zolArrowSizeDlgC.h"
#include "dialogs/zolDimensionStdDlgC.h"
#include "dialogs/zolFontSizeDlgC.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimenClass.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "drafting/PenWeights.h"
#include "ui/commands/DimensionMenu.h"
#include "ui/commands/FontMenus.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/TextMenu.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/commands/TextMenuItems.h"
#include "ui/zolMenu.h"
#include "ui/zolMenuBar.h"
#include "ui/zolMenuItem.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kTextHeightUndo = 476, kSettingUndo = 477, kWeightTitle = 478, kArrowSizeUndo = 479,
                        kArrowSizeTitle = 480, kLayerTitle = 482, kNoStandardText = 3736, kChooseLayerText = 5694;
// The Header.SubType of an angular dimension. It decides which of the linear and angular precision
// menus act on a dimension.
constexpr unsigned char kAngular = 83;
constexpr short kTextFontMenu = 144;
constexpr short kTextFontDialogItem = 255;
constexpr short kStandardsItem = 1, kArrowSizeItem = 17;
constexpr short kCustomColorItem = 10, kCustomWeightItem = 15, kChooseLayerItem = 3;
constexpr const char* kSection = kDimDefaultsSection;

// Items 1 to 8 of the colour menu and the palette entries they show.
constexpr int kColorEntries[] = {0, 1, 2, 8, 4, 5, 3, 7};

void Mark(short menuId, short item, bool on) { MenuCheckItem(menuId, item, on); }

// A menu item carries only its number, so the colour and the weight picked in a dialog travel
// through these two variables. ApplyDimSettingCmd sets them before DimColorForItem or
// DimWeightForItem reads them.
RGBColor gCustomColor{};
float gCustomWeight = 1.0f;
// Takes the place of the program's own preferences file when not empty.
std::string gPrefsPath;

// Null when no path is known, so each caller tests the result; the setting then still changes but
// is not stored.
std::unique_ptr<IniFile> OpenPrefs() {
  std::string path = gPrefsPath;
  if (path.empty()) path = FILE_GetFilePath(2, 0);
  if (path.empty()) return nullptr;
  return std::make_unique<IniFile>(path, true);
}

// The dynamic_cast at the end is what lets the callers use a plain static_cast to DimenClass on an
// entity that passed.
bool IsSelectedDimension(EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kDimension && entity->Header.Selected && !entity->Header.Deleted &&
         entity->IsVisible() && dynamic_cast<DimenClass*>(entity);
}

// Each visible selected dimension recorded, erased, changed, rebuilt and
// drawn again, in one undo group. The dimension's own record leaves out its
// pen: a pen change records the header too.
void ChangeSelectedDimensions(std::uint32_t undoText, const std::function<void(DimenClass&)>& change,
                              bool penChange = false) {
  if (!gEntList) return;
  // If no group can be opened the changes are made all the same; only the header record and the
  // closing of the group depend on it.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(undoText).c_str(), 1);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!IsSelectedDimension(entity)) continue;
    auto& d = *static_cast<DimenClass*>(entity);
    if (grouped && penChange) gUndo->RecordChange(&d);
    // Recording and erasing come before the change because both need the old values: erased
    // afterwards, the old picture would stay on the screen.
    d.UndoAction(6, 0);
    d.Draw(0);
    change(d);
    d.Regenerate();
    d.Draw(1);
  }
  if (grouped) gUndo->CloseGroup();
}

// Item 4 reads kColorEntries[3] and gives palette entry 8. Any item outside 1 to 8 other than the
// custom one, such as 9, gives palette entry 0.
RGBColor DimColorForItem(short item) {
  bool ok = false;
  if (item >= 1 && item <= 8) return ColorPalette::GetColor(kColorEntries[item - 1], &ok);
  if (item == kCustomColorItem) return gCustomColor;
  return ColorPalette::GetColor(0, &ok);
}

// The sign tells two kinds of weight apart: the pen table's values come back negative, direct
// weights positive. Item 12 gives 12 - 9 = 3, and item 10 reaches the last line and gives 1.
// RefreshDimensionSubmenus reads the sign the same way.
float DimWeightForItem(short item) {
  if (item >= 1 && item <= PEN_MAX_WTS) return -GetPenWeightValue(item);
  if (item >= 11 && item <= 13) return static_cast<float>(item - 9);
  if (item == kCustomWeightItem) return gCustomWeight;
  return 1.0f;
}

Pen* DefaultDimPen() { return globals ? &globals->DimensionPen : nullptr; }

// Item 1 is entry 0 of the list. The "no standard" item and everything beyond it give null, as
// does a missing list.
const DimStdEntry* StandardOfItem(short item) {
  const DimStdDefs* list = DimStdDefs::Current();
  if (!list || item < 1 || item >= kNoStandardItem) return nullptr;
  return list->GetEntry(item - 1);
}

void RebuildLayerMenu() {
  if (!gMenuBar || !gLayers) return;
  zolMenu* menu = gMenuBar->GetMenu()->FindSubMenu(kDimLayerMenuId);
  if (!menu) return;
  // The menu is emptied and filled again because its first item shows the name of the current
  // dimension layer.
  gMenuBar->RemoveItemsFrom(kDimLayerMenuId, 1);
  char name[256] = {};
  gLayers->GetLayerName(gLayers->GetDimensionLayer(), name, sizeof name);
  const short m = kDimLayerMenuId;
  // The item's id packs the menu id above the item number, menu * 256 + item, so an item number
  // has to stay below 256.
  menu->AddItem(new zolMenuItem(MenuEntryText(name).c_str(), m * 256 + 1, 0, 0, MenuCommandCallback, m, 1));
  menu->AddSeparator();
  menu->AddItem(new zolMenuItem(MenuEntryText(LanguageText(kChooseLayerText).c_str()).c_str(), m * 256 + kChooseLayerItem, 0,
                                0, MenuCommandCallback, m, kChooseLayerItem));
  gMenuBar->CheckItem(m, 1, 1);
}

void DimLayerCmd() {
  if (!gLayers) return;
  std::uint16_t layer = gLayers->GetDimensionLayer();
  // The layer goes in as the dialog's starting choice and comes back as the chosen one. Any result
  // other than 1 leaves the dimension layer alone.
  if (RunChangeLayerDlg(LanguageText(kLayerTitle).c_str(), &layer) != 1) return;
  zolDELayerMgrCtlPgC* page = DesignExplorerOpen(0);
  gLayers->SetDimensionLayer(layer);
  if (page) page->Repaint();
  RebuildLayerMenu();
}

void BuildStandardsMenu() {
  if (!gMenuBar) return;
  zolMenu* menu = gMenuBar->GetMenu()->FindSubMenu(kDimStandardMenuId);
  if (!menu) return;
  gMenuBar->RemoveItemsFrom(kDimStandardMenuId, 1);
  const short m = kDimStandardMenuId;
  if (const DimStdDefs* list = DimStdDefs::Current()) {
    // Capped so that a long list of standards cannot reach the number of the "no standard" item.
    const int count = std::min(list->Count(), kNoStandardItem - 1);
    for (int i = 0; i < count; ++i) {
      const short item = static_cast<short>(i + 1);
      menu->AddItem(new zolMenuItem(MenuEntryText(list->GetEntry(i)->Name().c_str()).c_str(), m * 256 + item, 0, 0,
                                    MenuCommandCallback, m, item));
    }
  }
  menu->AddSeparator();
  menu->AddItem(new zolMenuItem(MenuEntryText(LanguageText(kNoStandardText).c_str()).c_str(), m * 256 + kNoStandardItem, 0,
                                0, MenuCommandCallback, m, kNoStandardItem));
  // This item only reports that the settings match no standard. It gets the check mark from
  // RefreshDimensionSubmenus but cannot be chosen.
  gMenuBar->EnableItem(m, kNoStandardItem, 0);
}

// Replaces the items, and their check marks go with them, so the caller has to set the marks
// afterwards.
void RebuildPrecisionMenu(bool fractional) {
  if (!gMenuBar) return;
  zolMenu* menu = gMenuBar->GetMenu()->FindSubMenu(kLinearPrecisionMenuId);
  if (!menu) return;
  gMenuBar->RemoveItemsFrom(kLinearPrecisionMenuId, 1);
  BuildLinearPrecisionMenu(menu, fractional);
}

// Also clears: a value outside the range leaves every item of it unchecked.
void CheckRange(short menuId, short first, short last, short on) {
  for (short item = first; item <= last; ++item) Mark(menuId, item, item == on);
}

// Without a pen the colour and weight menus are left alone, and without linear the two linear
// precision menus are. The angular values come separately because the style may belong to a linear
// dimension.
void RefreshDimensionSubmenus(const DimStyle& style, const AngularDimDefaultValues& angular, const Pen* pen,
                              bool linear, bool withAngular) {
  for (int item = 1; item < kSelectFontItem; ++item) Mark(kDimFontMenuId, static_cast<short>(item), false);
  for (short item = 1; item <= kTypedSizeItem; ++item) Mark(kDimTextSizeMenuId, item, false);
  const short fontItem = MenuItemOfFont(style.FontName, kDimFontMenuId);
  Mark(kDimFontMenuId, fontItem, true);
  short pointItem = 0;
  const short preset = SizeItemsOfHeight(style.FontHeight, &pointItem);
  // The font dialog is told the same font, size and style as the menus, but only the two low style
  // bits reach it.
  SelectDimFontDlgCommand(1, fontItem);
  SelectDimFontDlgCommand(2, pointItem);
  SelectDimFontDlgCommand(3, style.FontStyle & 0x03);
  // A height may match a preset and a point size at once, and then both are checked. The typed
  // size item is checked only when neither matches.
  if (preset != kTypedSizeItem) {
    Mark(kDimTextSizeMenuId, preset, true);
    if (pointItem != 0) Mark(kDimTextSizeMenuId, pointItem, true);
  } else {
    Mark(kDimTextSizeMenuId, pointItem != 0 ? pointItem : kTypedSizeItem, true);
  }
  const std::uint8_t fs = style.FontStyle;
  // The style bits are independent, so several items can be checked: a style of 5 checks items 2
  // and 4. Item 1 stands for no bits at all.
  Mark(kDimTextStyleMenuId, 1, fs == 0);
  Mark(kDimTextStyleMenuId, 2, (fs & 0x01) != 0);
  Mark(kDimTextStyleMenuId, 3, (fs & 0x02) != 0);
  Mark(kDimTextStyleMenuId, 4, (fs & 0x04) != 0);
  CheckRange(kDimTextPlacementMenuId, 1, 4, style.TextPlacement);
  CheckRange(kAngularFormatMenuId, 1, 6, static_cast<short>(angular.DecimalPlaces + 1));
  CheckRange(kAngularTolPrecisionMenuId, 1, 6, static_cast<short>(angular.ToleranceDecimalPlaces + 1));
  if (linear) {
    // Rebuilding comes before the two checks below, which would otherwise be lost with the old
    // items. Items 9 to 16 stand for tolerance types 1 to 8: type 3 checks item 11, while types 0,
    // 9 and 10 fall outside and check none.
    RebuildPrecisionMenu(style.StandardCode == 8 || style.StandardCode == 9 || style.ToleranceType == 9 ||
                         style.ToleranceType == 10);
    CheckRange(kLinearPrecisionMenuId, 9, 16, static_cast<short>(style.ToleranceType + 8));
    CheckRange(kLinearPrecisionMenuId, 1, 7, static_cast<short>(style.DecimalPlaces + 1));
    CheckRange(kLinTolPrecisionMenuId, 1, 6, static_cast<short>(style.ToleranceDecimalPlaces + 1));
  }
  // The standard is found by comparing the settings, not by remembering a choice, so changing one
  // setting by hand can move the mark to the "no standard" item.
  short standardItem = kNoStandardItem;
  if (const DimStdDefs* list = DimStdDefs::Current()) {
    int index = -1;
    if (list->FindMatching(style, &index) && index >= 0 && index < kNoStandardItem - 1)
      standardItem = static_cast<short>(index + 1);
  }
  if (gMenuBar) gMenuBar->UncheckAll(kDimStandardMenuId);
  Mark(kDimStandardMenuId, standardItem, true);
  if (pen) {
    short colorItem = kCustomColorItem;
    // A colour that is not one of the eight menu entries leaves the mark on the custom item.
    const int entry = ColorPalette::FindColor(pen->GetColor(), -1, 0);
    for (short item = 1; item <= 8; ++item)
      if (kColorEntries[item - 1] == entry) {
        colorItem = item;
        break;
      }
    CheckRange(kDimColorMenuId, 1, kCustomColorItem, colorItem);
    const float w = pen->GetWeight();
    // The custom item doubles as "not found yet" and ends both loops. A weight of 3 checks item
    // 12, since 12 - 9 = 3; 2.5 matches nothing and stays custom; a weight of 0 or less is
    // compared, negated, with the pen table.
    short weightItem = kCustomWeightItem;
    for (short item = 1; item <= PEN_MAX_WTS && weightItem == kCustomWeightItem; ++item)
      if (w <= 0 && FindPenWeight(item) && std::fabs(-w - GetPenWeightValue(item)) < 1e-4f) weightItem = item;
    for (short item = 10; item <= 13 && weightItem == kCustomWeightItem; ++item)
      if (std::fabs(w - static_cast<float>(item - 9)) < 1e-4f) weightItem = item;
    CheckRange(kDimWeightMenuId, 1, kCustomWeightItem, weightItem);
  }
  CheckRange(kDimArrowMenuId, 1, 11, style.ArrowType);
  Mark(kWitnessLineMenuId, 1, style.WitnessStart != 0);
  Mark(kWitnessLineMenuId, 2, style.WitnessEnd != 0);
  // The precision sub-menus of the Dimension menu follow what is selected.
  if (zolMenu* menu = gMenuBar ? gMenuBar->GetMenu()->FindSubMenu(kDimensionMenuId) : nullptr) {
    // The parent menu enables by position, so the sub-menu's place is looked up first; a sub-menu
    // that is not there is passed over.
    const auto enable = [menu](short menuId, bool on) {
      if (zolMenu* sub = menu->FindSubMenu(menuId)) menu->EnableItem(menu->FindSubMenuPosition(sub), on ? 1 : 0);
    };
    enable(kLinearPrecisionMenuId, linear);
    enable(kLinTolPrecisionMenuId, linear);
    enable(kAngularFormatMenuId, withAngular);
    enable(kAngularTolPrecisionMenuId, withAngular);
  }
}

// The change of one menu item on a selected dimension.
void ChangeDimension(DimenClass& d, short menuId, short item) {
  DimStyle& s = d.Style;
  // In a mixed selection the linear precision items pass over angular dimensions and the angular
  // items pass over the others.
  const bool angular = d.Header.SubType == kAngular;
  switch (menuId) {
    case kDimArrowMenuId: s.ArrowType = item; break;
    case kDimTextPlacementMenuId: s.TextPlacement = static_cast<std::uint8_t>(item); break;
    case kDimColorMenuId: d.Header.Pen.SetColor(DimColorForItem(item)); break;
    case kLinearPrecisionMenuId:
      if (angular) break;
      if (item < 8) {
        s.DecimalPlaces = static_cast<std::int16_t>(item - 1);
      } else {
        // This needs the old tolerance type, so it runs before the type is assigned. Item 12 asks
        // for type 12 - 8 = 4.
        ApplyToleranceSignRules(s.ToleranceType, item - 8, &s.UpperTolerance, &s.LowerTolerance);
        const int t = d.Header.SubType;
        if (t != 99 && t != 100 && t != 101 && t != 106) s.ToleranceType = static_cast<std::int16_t>(item - 8);
      }
      break;
    case kLinTolPrecisionMenuId:
      if (!angular) s.ToleranceDecimalPlaces = static_cast<std::int16_t>(item - 1);
      break;
    case kDimFontMenuId: d.SetFont(FontForItem(item, kDimFontMenuId)); break;
    case kDimTextStyleMenuId: {
      std::uint8_t bits = d.GetFontStyle();
      d.SetFontStyle(FontStyleForItem(item, &bits));
      break;
    }
    case kWitnessLineMenuId:
      if (item == 1)
        s.WitnessStart = s.WitnessStart ? 0 : 1;
      else
        s.WitnessEnd = s.WitnessEnd ? 0 : 1;
      break;
    case kDimStandardMenuId:
      if (const DimStdEntry* entry = StandardOfItem(item)) {
        // Applying a standard rewrites the style, so the line offset and tolerance type are read
        // before and put back after. The proportional flag is taken from the new style and passed
        // through its setter.
        const double offset = d.GetLineOffset(true);
        const std::int16_t tolerance = s.ToleranceType;
        DimStdDefs::Current()->ApplyStandard(s, entry->Code(), false);
        d.SetProportional((s.DimFlags & DimFlag::kProportional) != 0);
        d.SetLineOffset(offset, true);
        s.ToleranceType = tolerance;
      }
      break;
    case kDimWeightMenuId: d.Header.Pen.SetWeight(DimWeightForItem(item)); break;
    case kAngularFormatMenuId:
      if (angular) s.DecimalPlaces = static_cast<std::int16_t>(item - 1);
      break;
    case kAngularTolPrecisionMenuId:
      if (angular) s.ToleranceDecimalPlaces = static_cast<std::int16_t>(item - 1);
      break;
    default: break;
  }
}

void ChangeDefault(short menuId, short item) {
  DimStyle& s = DefaultDimStyle;
  AngularDimDefaultValues& a = AngularDimDefaults;
  Pen* pen = DefaultDimPen();
  // Item 1 of the layer menu only shows the layer's name, so nothing but the choose item acts.
  if (menuId == kDimLayerMenuId) {
    if (item == kChooseLayerItem) DimLayerCmd();
    return;
  }
  if (menuId == kDimStandardMenuId) {
    const DimStdEntry* entry = StandardOfItem(item);
    if (!entry) return;
    // ChooseDefaultStandard is handed the preferences itself, null if there are none, so this menu
    // stays out of the switch below.
    const std::unique_ptr<IniFile> prefs = OpenPrefs();
    ChooseDefaultStandard(*entry, prefs.get());
    return;
  }
  const std::unique_ptr<IniFile> prefs = OpenPrefs();
  IniFile* p = prefs.get();
  switch (menuId) {
    case kDimArrowMenuId:
      s.ArrowType = item;
      if (p) p->SetINT32(kSection, "DimArrowType", static_cast<std::int32_t>(item));
      break;
    case kDimTextPlacementMenuId:
      s.TextPlacement = static_cast<std::uint8_t>(item);
      if (p) p->SetINT32(kSection, "DimTextPlacement", static_cast<std::int32_t>(item));
      break;
    case kDimColorMenuId:
      if (!pen) break;
      pen->SetColor(DimColorForItem(item));
      if (p) {
        const RGBColor c = pen->GetColor();
        p->SetRGB(kSection, "DimColor", c.r, c.g, c.b);
      }
      break;
    case kLinearPrecisionMenuId:
      if (item < 8) {
        s.DecimalPlaces = static_cast<std::int16_t>(item - 1);
        if (p) p->SetINT32(kSection, "DimLinearNumDec", static_cast<std::int32_t>(s.DecimalPlaces));
      } else {
        s.ToleranceType = static_cast<std::int16_t>(item - 8);
        // The sign follows the convention of ApplyToleranceSignRules: type 4 keeps the lower limit
        // positive, here 0.001, and the other types get -0.001.
        s.LowerTolerance = s.ToleranceType == 4 ? 0.001 : -0.001;
        if (p) p->SetINT32(kSection, "DimLinearTextTol", static_cast<std::int32_t>(s.ToleranceType));
      }
      break;
    case kLinTolPrecisionMenuId:
      s.ToleranceDecimalPlaces = static_cast<std::int16_t>(item - 1);
      if (p) p->SetINT32(kSection, "DimLinearTol", static_cast<std::int32_t>(s.ToleranceDecimalPlaces));
      break;
    case kDimFontMenuId:
      s.FontName = FontForItem(item, kDimFontMenuId);
      // The name is stored rather than the id, cut to its first 63 characters.
      if (p) p->SetString(kSection, "DimFontType", FontTable::NameOfId(s.FontName).substr(0, 63).c_str());
      break;
    case kDimTextStyleMenuId:
      s.FontStyle = FontStyleForItem(item, &s.FontStyle);
      if (p) p->SetINT32(kSection, "DimFontStyle", static_cast<std::int32_t>(s.FontStyle));
      break;
    case kWitnessLineMenuId:
      if (item == 1) {
        s.WitnessStart = s.WitnessStart ? 0 : 1;
        if (p) p->SetBool(kSection, "DimWitnessStart", s.WitnessStart != 0);
      } else {
        s.WitnessEnd = s.WitnessEnd ? 0 : 1;
        if (p) p->SetBool(kSection, "DimWitnessEnd", s.WitnessEnd != 0);
      }
      break;
    case kDimWeightMenuId:
      if (!pen) break;
      pen->SetWeight(DimWeightForItem(item));
      if (p) p->SetDFLOAT(kSection, "DimWeight", pen->GetWeight());
      break;
    case kAngularFormatMenuId:
      a.DecimalPlaces = static_cast<std::int16_t>(item - 1);
      if (p) p->SetINT32(kSection, "DimAngularNumDec", static_cast<std::int32_t>(a.DecimalPlaces));
      break;
    case kAngularTolPrecisionMenuId: a.ToleranceDecimalPlaces = static_cast<std::int16_t>(item - 1); break;
    default: break;
  }
}

// False means a dialog was cancelled or gave no usable number; nothing has been changed by then.
// The first selected dimension's pen, or the default pen, supplies the dialog's starting value.
bool ApplyDimSettingCmd(short menuId, short item) {
  DimenClass* angular = nullptr;
  DimenClass* first = FindSelectedDimension(&angular);
  const Pen* pen = first ? &first->Header.Pen : DefaultDimPen();
  if (menuId == kDimColorMenuId && item == kCustomColorItem) {
    RGBColor color = pen ? pen->GetColor() : RGBColor{};
    if (!ChooseColorDialog(-1, &color, 0)) return false;
    gCustomColor = color;
  }
  if (menuId == kDimWeightMenuId && item == kCustomWeightItem) {
    float weight = pen ? pen->GetWeight() : 1.0f;
    if (RunFontSizeDlg(&weight, "", LanguageText(kWeightTitle).c_str()) != 1 || !std::isfinite(weight)) return false;
    gCustomWeight = weight;
  }
  // Anything selected counts, not just dimensions: with only a line selected, neither the line nor
  // the defaults change. The layer menu does nothing while there is a selection.
  if (CountSelected(1) > 0) {
    if (menuId != kDimLayerMenuId) {
      RedrawBracket(1);
      ChangeSelectedDimensions(
          kSettingUndo, [menuId, item](DimenClass& d) { ChangeDimension(d, menuId, item); },
          menuId == kDimColorMenuId || menuId == kDimWeightMenuId);
      RedrawBracket(2);
    }
  } else {
    ChangeDefault(menuId, item);
  }
  // A font may have come into use, so the marking comes first and then both font menus, for text
  // and for dimensions, are built again.
  if (menuId == kDimFontMenuId) {
    MarkFontsInUse();
    BuildFontMenu(kTextFontMenu);
    BuildFontMenu(kDimFontMenuId);
  }
  return true;
}

void DimTextHeightCmd(short item) {
  DimenClass* angular = nullptr;
  DimenClass* first = FindSelectedDimension(&angular);
  // The starting value for a typed size. TextSizeFromItem replaces it, or returns false and the
  // command ends with nothing changed.
  double height = first ? first->GetLength(&DimStyle::FontHeight, false) : DefaultDimStyle.FontHeight;
  short pixels = 0;
  if (!TextSizeFromItem(item, &pixels, &height)) return;
  if (CountSelected(1) > 0) {
    ChangeSelectedDimensions(kTextHeightUndo, [height](DimenClass& d) { d.SetTextHeight(height, false); });
    return;
  }
  DefaultDimStyle.FontHeight = height;
  if (const std::unique_ptr<IniFile> prefs = OpenPrefs()) prefs->SetDFLOAT(kSection, "DimFontHeight", height);
}

void DimArrowSizeCmd() {
  // A local copy that only carries the sizes into the dialog; the default pen is not touched until
  // the end.
  Pen pen = DefaultDimPen() ? *DefaultDimPen() : Pen{};
  bool any = false;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      if (!IsSelectedDimension(e->GetEnt())) continue;
      auto* d = static_cast<DimenClass*>(e->GetEnt());
      // Arrow sizes are stored without the owner's scale and shown with it. A stored 2 under a
      // scale of 3 appears as 6, and an entered 9 is stored as 3. With several dimensions selected
      // the last one supplies the starting sizes.
      const double scale = EntityOwnerScale(d, nullptr);
      pen.SetArrowLength(d->Style.ArrowLength * scale);
      pen.SetArrowWidth(d->Style.ArrowHeight * scale);
      any = true;
    }
  ArrowSize arrow{pen.GetArrowLength(), pen.GetArrowWidth()};
  if (!RunArrowSizeDlg(&arrow, false, false, LanguageText(kArrowSizeTitle).c_str())) return;
  if (any) {
    ChangeSelectedDimensions(kArrowSizeUndo, [&arrow](DimenClass& d) {
      const double scale = EntityOwnerScale(&d, nullptr);
      // Written this way round so that a NaN is turned away along with zero and negative scales,
      // none of which could be divided by.
      if (!(scale > 0)) return;
      d.Style.ArrowLength = arrow.length / scale;
      d.Style.ArrowHeight = arrow.width / scale;
    });
    return;
  }
  // The default size is held both in the dimension pen and in the default style, so both are set
  // together; the dialog above starts from the pen's.
  if (Pen* target = DefaultDimPen()) {
    target->SetArrowLength(arrow.length);
    target->SetArrowWidth(arrow.width);
  }
  DefaultDimStyle.ArrowLength = arrow.length;
  DefaultDimStyle.ArrowHeight = arrow.width;
  if (const std::unique_ptr<IniFile> prefs = OpenPrefs()) {
    prefs->SetDFLOAT(kSection, "DimArrowLength", arrow.length);
    prefs->SetDFLOAT(kSection, "DimArrowHeight", arrow.width);
  }
}

// The standards dialog starts from the first selected dimension that is not
// angular, else the first angular one, else the default settings.
void DimStandardsCmd() {
  // A copy, so the dialog does not edit the dimension or the defaults through this pointer. It
  // must outlive the dialog, which is why it is declared first.
  DimStyle record = DefaultDimStyle;
  const DimenClass* angular = nullptr;
  const DimenClass* other = nullptr;
  if (gEntList)
    for (EntListElement* e = gEntList->Head(); e && !other; e = e->Next()) {
      if (!IsSelectedDimension(e->GetEnt())) continue;
      const auto* d = static_cast<DimenClass*>(e->GetEnt());
      if (d->Header.SubType == kAngular) {
        if (!angular) angular = d;
      } else {
        other = d;
      }
    }
  if (other)
    record = other->Style;
  else if (angular)
    record = angular->Style;
  zolDimensionStdDlgC dialog(&record, 0, kDlgModal, [] { RefreshDimensionMenu(); });
  if (!dialog.GetSysObj()) return;
  dialog.RunLoop();
}

void DimSettingsMenuCmd(short item) {
  if (item == kStandardsItem)
    DimStandardsCmd();
  else if (item == kArrowSizeItem)
    DimArrowSizeCmd();
}

}  // namespace

// Adapts the two limits when the tolerance type changes. Type 4 keeps both positive, the others
// usually keep the lower one negative: 0.2 and -0.1 become 0.2 and 0.1 going from 3 to 4, and turn
// back going from 4 to 3. The order of the branches matters, since the general ones would also
// match 3, 5 and 6. An unchanged type, or a change between two types other than 4, alters nothing.
// Neither pointer may be null.
void ApplyToleranceSignRules(int from, int to, double* upper, double* lower) {
  double& u = *upper;
  double& l = *lower;
  if ((from == 5 || from == 6) && to == 4) {
    if (u >= 0 && l <= 0) l = -l;
  } else if (from == 3 && to == 4) {
    if (u > 0 && l < 0) {
      l = -l;
    } else {
      u = std::fabs(u);
      l = std::fabs(l);
    }
  } else if (from == 4 && to == 3) {
    if (u > 0 && l > 0) {
      l = -l;
    } else {
      u = std::fabs(u);
      l = -std::fabs(l);
    }
  } else if (from != 4 && to == 4) {
    l = -l;
  } else if (from == 4 && to != 4) {
    // A lower limit that is already negative, or a negative upper one, is left as it is.
    if (u >= 0 && l >= 0) l = -l;
  }
}

void SetDimMenuPrefsPath(const std::string& path) { gPrefsPath = path; }

// A new dimension menu needs its case here, in DimMenuItemBuilt and in DimMenuCommand.
bool IsDimensionMenu(short menuId) {
  switch (menuId) {
    case kLinearPrecisionMenuId:
    case kLinTolPrecisionMenuId:
    case kDimensionMenuId:
    case kDimArrowMenuId:
    case kDimTextPlacementMenuId:
    case kDimColorMenuId:
    case kDimFontMenuId:
    case kDimTextSizeMenuId:
    case kDimTextStyleMenuId:
    case kWitnessLineMenuId:
    case kDimStandardMenuId:
    case kDimWeightMenuId:
    case kDimLayerMenuId:
    case kAngularFormatMenuId:
    case kAngularTolPrecisionMenuId:
      return true;
    default: return false;
  }
}

// The ranges have gaps that count as not built: item 8 of the linear precision menu lies between
// the decimals (1 to 7) and the tolerances (9 to 16), and item 9 is absent from both the colour
// and weight menus.
bool DimMenuItemBuilt(short menuId, short item) {
  switch (menuId) {
    case kDimensionMenuId: return item == kArrowSizeItem || item == kStandardsItem;
    case kDimArrowMenuId: return item >= 1 && item <= 11;
    case kDimTextPlacementMenuId: return item >= 1 && item <= 4;
    case kDimColorMenuId: return (item >= 1 && item <= 8) || item == kCustomColorItem;
    case kLinearPrecisionMenuId: return (item >= 1 && item <= 7) || (item >= 9 && item <= 16);
    case kLinTolPrecisionMenuId: return item >= 1 && item <= 6;
    case kDimFontMenuId: return item >= 1 && item <= kTextFontDialogItem;
    case kDimTextSizeMenuId:
      return (item >= 1 && item <= kPointSizeItems) || (item >= kFirstPresetItem && item <= kLastPresetItem) ||
             item == kTypedSizeItem;
    case kDimTextStyleMenuId: return item >= 1 && item <= 6;
    case kWitnessLineMenuId: return item == 1 || item == 2;
    case kDimStandardMenuId: return item >= 1 && item < kNoStandardItem;
    case kDimWeightMenuId: return (item >= 1 && item <= 8) || (item >= 10 && item <= 13) || item == kCustomWeightItem;
    case kDimLayerMenuId: return item == 1 || item == kChooseLayerItem;
    case kAngularFormatMenuId: return item >= 1 && item <= 6;
    case kAngularTolPrecisionMenuId: return item >= 1 && item <= 6;
    default: return false;
  }
}

void DimMenuCommand(short menuId, short item) {
  // Tested first, because DimMenuItemBuilt accepts 255 as a font item too and the number would be
  // taken for a font.
  if (menuId == kDimFontMenuId && item == kTextFontDialogItem) {
    OpenSelectDimFontDlg(FontPaletteArgument());
    return;
  }
  if (menuId == kDimensionMenuId) {
    DimSettingsMenuCmd(item);
    return;
  }
  if (menuId == kDimTextSizeMenuId) {
    DimTextHeightCmd(item);
    RefreshDimensionMenu();
    return;
  }
  switch (menuId) {
    case kDimArrowMenuId:
    case kDimTextPlacementMenuId:
    case kDimColorMenuId:
    case kLinearPrecisionMenuId:
    case kLinTolPrecisionMenuId:
    case kDimFontMenuId:
    case kDimTextStyleMenuId:
    case kWitnessLineMenuId:
    case kDimStandardMenuId:
    case kDimWeightMenuId:
    case kDimLayerMenuId:
    case kAngularFormatMenuId:
    case kAngularTolPrecisionMenuId:
      // Keeps stray numbers away from the code behind it, which computes values such as item - 1
      // without testing them again.
      if (!DimMenuItemBuilt(menuId, item)) return;
      // The result is not needed: the refresh follows even after a cancelled dialog and derives
      // the marks from the unchanged settings.
      ApplyDimSettingCmd(menuId, item);
      RefreshDimensionMenu();
      return;
    default: BeepTimes(4); return;
  }
}

// The first dimension that is not angular wins, wherever it stands in the list; the first angular
// one is reported separately. With only angular ones selected that one is returned, but a caller
// passing null for it gets null.
DimenClass* FindSelectedDimension(DimenClass** angular) {
  if (angular) *angular = nullptr;
  if (!gEntList) return nullptr;
  DimenClass* found = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    if (!IsSelectedDimension(e->GetEnt())) continue;
    auto* d = static_cast<DimenClass*>(e->GetEnt());
    if (d->Header.SubType == kAngular) {
      if (angular && !*angular) *angular = d;
    } else if (!found) {
      found = d;
    }
  }
  return found ? found : (angular ? *angular : nullptr);
}

void RefreshDimensionMenu() {
  AngularDimDefaultValues angular = AngularDimDefaults;
  // Comes before the marks are set, since rebuilding the standards menu discards them.
  BuildStandardsMenu();
  DimenClass* ang = nullptr;
  DimenClass* dim = FindSelectedDimension(&ang);
  if (!dim) {
    // Without a selected dimension the menus show the defaults, and both the linear and the
    // angular precision menus are enabled.
    RefreshDimensionSubmenus(DefaultDimStyle, angular, DefaultDimPen(), true, true);
    return;
  }
  if (ang) angular = {ang->Style.DecimalPlaces, ang->Style.ToleranceType, ang->Style.ToleranceDecimalPlaces};
  // The two are the same only when every selected dimension is angular, which turns the linear
  // menus off. One linear and one angular dimension together keep both kinds enabled.
  RefreshDimensionSubmenus(dim->Style, angular, &dim->Header.Pen, dim != ang, ang != nullptr);
}
