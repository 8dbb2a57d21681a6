/*
 * Runs two modeless palettes that share one base class and are told apart by their
 * FontPaletteFamily. State flows in through Controller, which hands menu items and style bits to
 * the Set methods, and flows out through DoDialog, which reports a user's choice to the family's
 * menuCommand hook. Open, Reshow and Controller are templates working on one global instance
 * pointer for each palette.
 */
#include "dialogs/zolSelectFontDlgC.h"

#include <type_traits>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/FontTable.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kSelectFontDlgModeless = kDlgSystemMenu | kDlgToolWindow;
constexpr std::uint32_t kSelectFontDlgPlacement = 0x10000000;
constexpr std::uint32_t kFontLabelText = 3546, kSizeLabelText = 3547, kBoldText = 3548, kItalicText = 3549;
constexpr const char* kSelectFontDlgStartupKey = "DisplayAtStartup";
constexpr short kBoldItem = 2, kItalicItem = 3;

FontPaletteHooks gTextHooks, gDimHooks;
zolSelectFontDlgC* gTextDlg = nullptr;
zolSelectDimFontDlgC* gDimDlg = nullptr;

// After the caption and section come the ids of the font, size and style menus. The hooks are held
// by address, so hooks installed later also reach a palette that already exists.
const FontPaletteFamily kTextFamily = {3545, zolSelectFontDlgC::kName, 144, 156, 146, &gTextHooks};
const FontPaletteFamily kDimFamily = {3544, zolSelectDimFontDlgC::kName, 178, 179, 180, &gDimHooks};

// The font list shows the names the fonts menus show: entries from the
// second one on, a face marked "<O" without its mark.
std::vector<std::string> TableFontNames() {
  std::vector<std::string> names;
  for (int i = 1; i < FontTable::Count(); ++i) {
    const FontTable::Entry* e = FontTable::At(i);
    // A missing entry still adds an empty name, so position p in the list stays index p + 1 in the
    // table.
    std::string face = e ? e->face : std::string();
    if (face.rfind("<O", 0) == 0) face.erase(0, 2);
    names.push_back(face);
  }
  return names;
}

// Gives -1 for a missing control as well as for a failed query; ListChanged takes that as no
// choice.
std::int32_t SelectFontDlgSelected(zolDialog& dialog, std::int32_t id) {
  auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
  std::int32_t index = -1;
  if (!list || !list->GetSelection(&index, nullptr, 0)) return -1;
  return index;
}

void SelectFontDlgSelect(zolDialog& dialog, std::int32_t id, std::int32_t position) {
  if (auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id))) list->SetSelection(position);
}

// What the palettes are opened with; never null, so that code 4 opens them.
void* GlobalSelection() {
  // Static, because the palette keeps this address in argument_ after the function has returned.
  static int none = 0;
  return gSelect ? static_cast<void*>(gSelect) : static_cast<void*>(&none);
}

template <class Dlg>
void Open(Dlg*& instance, void* argument) {
  if (!argument) {
    delete instance;
    instance = nullptr;
    return;
  }
  if (!instance) instance = new Dlg(argument);
  instance->SetArgument(argument);
  // An object without a window is dropped at once, so the next call starts again with a new one.
  if (!instance->GetSysObj()) {
    delete instance;
    instance = nullptr;
    return;
  }
  if (!instance->IsOpened()) instance->RunLoop();
  // The refresh comes after RunLoop because it feeds the palette through Controller, which ignores
  // codes 1 to 3 while the palette is not open.
  const FontPaletteHooks& hooks = std::is_same_v<Dlg, zolSelectFontDlgC> ? gTextHooks : gDimHooks;
  if (hooks.refreshMenus) hooks.refreshMenus();
}

template <class Dlg>
void Reshow(Dlg* instance, std::int16_t flag) {
  if (!instance || !instance->GetSysObj()) return;
  // Collapsing is turned off and undone first, so that the placement below acts on the uncollapsed
  // window.
  instance->SetCollapseModes(0, 0);
  instance->Uncollapse();
  if (flag)
    FitWindowInWorkArea(instance);
  else
    instance->LoadLayout(kSelectFontDlgPlacement, 0);
}

template <class Dlg>
std::int16_t Controller(Dlg*& instance, std::int16_t code, std::int16_t value) {
  // A palette that exists but is not open counts as closed: codes 1 to 3 then do nothing and code
  // 5 stores false.
  const bool open = instance && instance->IsOpened();
  switch (code) {
    case 1:
      if (open) instance->SetFontItem(value);
      break;
    case 2:
      if (open) instance->SetSizeItem(value);
      break;
    case 3:
      if (open) instance->SetStyleBits(value);
      break;
    case 4: {
      const IniFile file(DialogSettingsFilePath(), false);
      // Opens the palette only if code 5 stored true earlier; a missing key counts as false.
      if (file.GetBool(Dlg::kName, kSelectFontDlgStartupKey, false)) Open(instance, GlobalSelection());
      break;
    }
    case 5: {
      IniFile file(DialogSettingsFilePath());
      file.SetBool(Dlg::kName, kSelectFontDlgStartupKey, open);
      break;
    }
    default: break;
  }
  return 0;
}

}  // namespace

zolFontPaletteDlgC::zolFontPaletteDlgC(const FontPaletteFamily& family, void* argument)
    : zolDialog(kIdDialog, LanguageText(family.captionText).c_str(), DialogRect(100, 100, 492, 123),
                kSelectFontDlgModeless | DialogOwnerFlag(), nullptr, family.section),
      family_(family),
      argument_(argument) {
  if (!sysObj) return;
  LoadLayout(kSelectFontDlgPlacement, 0);
  AddStaticText(this, kFontLabel, DialogRect(4, 5, 54, 19), LanguageText(kFontLabelText).c_str());
  new zolDropDownControl(this, kFontList, 0, DialogRect(56, 1, 170, 180));
  AddStaticText(this, kSizeLabel, DialogRect(174, 5, 232, 19), LanguageText(kSizeLabelText).c_str());
  new zolDropDownControl(this, kSizeList, 0, DialogRect(234, 1, 286, 180));
  new zolCheckBtnControl(this, kBoldCheck, 0, LanguageText(kBoldText).c_str(), DialogRect(290, 3, 338, 20), nullptr);
  new zolCheckBtnControl(this, kItalicCheck, 0, LanguageText(kItalicText).c_str(), DialogRect(340, 3, 392, 20),
                         nullptr);
  auto* fonts = dynamic_cast<zolDropDownControl*>(FindControlById(kFontList));
  auto* sizes = dynamic_cast<zolDropDownControl*>(FindControlById(kSizeList));
  // All four controls are needed; if one is missing the palette ends before its lists are filled.
  if (!fonts || !sizes || !FindControlById(kBoldCheck) || !FindControlById(kItalicCheck)) {
    EndDialog(0);
    return;
  }
  RefillFonts();
  // Set here too, because RefillFonts returns before selecting anything when the font table gives
  // no names and fonts_ is still empty.
  fonts->SetSelection(fontPos_);
  for (const char* size : kSizeNames) sizes->AddItem(size);
  sizes->SetSelection(sizePos_);
}

zolFontPaletteDlgC::~zolFontPaletteDlgC() {
  if (sysObj) SaveLayout();
}

void zolFontPaletteDlgC::RefillFonts() {
  std::vector<std::string> names = TableFontNames();
  // An unchanged table leaves the list and its selection untouched, so this can be called freely
  // after any rebuild.
  if (names == fonts_) return;
  fonts_ = std::move(names);
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kFontList));
  if (!list) return;
  list->Clear();
  for (const std::string& name : fonts_) list->AddItem(name.c_str());
  // Clearing dropped the selection; it is restored by position, not by face name.
  list->SetSelection(fontPos_);
}

void zolFontPaletteDlgC::SetFontItem(std::int32_t item) {
  // Item 3 becomes position 2, and item 0 becomes -1, no selection. The position is stored before
  // the list is set, so if that raises a change event, ListChanged finds nothing new and issues no
  // menu command.
  fontPos_ = item - 1;
  SelectFontDlgSelect(*this, kFontList, fontPos_);
}

void zolFontPaletteDlgC::SetSizeItem(std::int32_t item) {
  sizePos_ = item - 1;
  SelectFontDlgSelect(*this, kSizeList, sizePos_);
}

void zolFontPaletteDlgC::SetStyleBits(std::int32_t bits) {
  // Bits of 3 tick both boxes, 2 only italic and 0 neither. The state is held by the boxes alone,
  // not by a field.
  if (auto* bold = dynamic_cast<zolCheckBtnControl*>(FindControlById(kBoldCheck))) bold->SetChecked((bits & 1) ? 1 : 0);
  if (auto* italic = dynamic_cast<zolCheckBtnControl*>(FindControlById(kItalicCheck)))
    italic->SetChecked((bits & 2) ? 1 : 0);
}

void zolFontPaletteDlgC::ListChanged(std::int32_t list) {
  const std::int32_t position = SelectFontDlgSelected(*this, list);
  if (position < 0) return;
  std::int32_t& current = list == kFontList ? fontPos_ : sizePos_;
  // Choosing the current row again issues no command; this is also what keeps selections set by
  // the program silent.
  if (position == current) return;
  // Stored before the hook runs, since the command may lead back to the controller with this same
  // position.
  current = position;
  // The reverse of SetFontItem and SetSizeItem: position 2 goes out as menu item 3.
  if (family_.hooks->menuCommand)
    family_.hooks->menuCommand(list == kFontList ? family_.fontMenu : family_.sizeMenu,
                               static_cast<short>(position + 1));
}

void zolFontPaletteDlgC::StyleClicked(std::int32_t box, const char* key, short item) {
  auto* check = dynamic_cast<zolCheckBtnControl*>(FindControlById(box));
  {
    // The inner block ends the life of the settings object before the menu command runs. A missing
    // check box is stored as off.
    IniFile file(DialogSettingsFilePath());
    file.SetBool(family_.section, key, check && check->IsChecked() == 1);
  }
  // The item tells which box was clicked, 2 for bold or 3 for italic, and not whether it is now
  // on.
  if (family_.hooks->menuCommand) family_.hooks->menuCommand(family_.styleMenu, item);
}

void zolFontPaletteDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == LIST_SELCHANGE && (controlId == kFontList || controlId == kSizeList)) {
    ListChanged(controlId);
  } else if (event->reason == CHK_CLICKED && (controlId == kBoldCheck || controlId == kItalicCheck)) {
    const bool bold = controlId == kBoldCheck;
    StyleClicked(controlId, bold ? "Bold" : "Italics", bold ? kBoldItem : kItalicItem);
    event->handled = 1;
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    CloseModeless();
  }
}

zolSelectFontDlgC::zolSelectFontDlgC(void* argument) : zolFontPaletteDlgC(kTextFamily, argument) {}
zolSelectDimFontDlgC::zolSelectDimFontDlgC(void* argument) : zolFontPaletteDlgC(kDimFamily, argument) {}

void SetSelectFontDlgHooks(const FontPaletteHooks& hooks) { gTextHooks = hooks; }
void SetSelectDimFontDlgHooks(const FontPaletteHooks& hooks) { gDimHooks = hooks; }

void OpenSelectFontDlg(void* argument) { Open(gTextDlg, argument); }
void ReshowSelectFontDlg(std::int16_t flag) { Reshow(gTextDlg, flag); }
std::int16_t SelectFontDlgCommand(std::int16_t code, std::int16_t value) { return Controller(gTextDlg, code, value); }
void OpenSelectDimFontDlg(void* argument) { Open(gDimDlg, argument); }
void ReshowSelectDimFontDlg(std::int16_t flag) { Reshow(gDimDlg, flag); }
std::int16_t SelectDimFontDlgCommand(std::int16_t code, std::int16_t value) {
  return Controller(gDimDlg, code, value);
}
zolSelectFontDlgC* SelectFontDlg() { return gTextDlg; }
zolSelectDimFontDlgC* SelectDimFontDlg() { return gDimDlg; }

void RefillFontPalettes() {
  // A palette that does not exist needs nothing here, as its constructor reads the table as it is
  // then.
  if (gTextDlg) gTextDlg->RefillFonts();
  if (gDimDlg) gDimDlg->RefillFonts();
}
