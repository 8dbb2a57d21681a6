// The text palette and its dispatcher.
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/PlotterFont.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/tools/TextTools.h"
#include "drafting/tools/TextToolShared.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PlacePicture.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPaletteBuild.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr short kTextPalettePaletteGroup = 7;  // also the main palette's item it hangs on
constexpr std::uint32_t kTextPalettePaletteTitle = 715;
constexpr short kAnyPictureType = 12;  // the file dialog's picture files

constexpr ToolPaletteItem kTextPaletteItems[] = {
    {300, 716, 717, "Horizontal"},
    {301, 718, 719, "Along Curve"},
    {302, 720, 721, "At Angle"},
    {323, 5213, 5214, ""},
};

PopUpClass* gTextPalettePalette = nullptr;

// Palettes are destroyed together at shutdown, so the pointer alone may be stale.
bool TextPaletteRegistered(PopUpClass* palette) {
  PopUpClass* found = nullptr;
  return palette && PopUpClass::Find(kTextPalettePaletteGroup, &found) && found == palette;
}

// The picture tool asks for an image file and places it, shown as its
// file's icon, once; then it waits for the next tool.
void PlacePictureFromFile() {
  FileSpec file;
  if (FileDialog::Open(file, kAnyPictureType)) PlacePicture(kPlacePictureAsIcon, file);
  WaitForToolChange();
}

void RunTextTool(short item) {
  switch (item) {
    case kHorizontalText: HorizontalTextCommand(); break;
    case kAlongCurveText: AlongCurveTextCommand(); break;
    case kAtAngleText: AtAngleTextCommand(); break;
    case kBoxText: TextBoxCommand(); break;
    case kPictureItem: {
      const TextToolHooks& hooks = CurrentTextToolHooks();
      hooks.placePicture ? hooks.placePicture() : PlacePictureFromFile();
      break;
    }
    default: WaitForToolChange(); break;
  }
}

}  // namespace

PopUpClass* TextToolPalette() { return TextPaletteRegistered(gTextPalettePalette) ? gTextPalettePalette : nullptr; }

void RegisterTextToolPopup() {
  LoadPlotterFont();
  RefreshTextMenusForUnit();
  if (!TextPaletteRegistered(gTextPalettePalette)) {
    gTextPalettePalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 100, 100);
    if (gTextPalettePalette) {
      gTextPalettePalette->SetButtonSize(1, 30, 24);
      gTextPalettePalette->AttachToMenu(kMainPaletteGroup, kTextPalettePaletteGroup, kTextPalettePaletteGroup);
      for (const ToolPaletteItem& item : kTextPaletteItems)
        gTextPalettePalette->AddTool(item.icon, LanguageText(item.title).c_str(), LanguageText(item.tip).c_str(), item.name);
      gTextPalettePalette->Layout(0);
      gTextPalettePalette->Title = LanguageText(kTextPalettePaletteTitle);
      gTextPalettePalette->EnglishTitle = "Text:";
    }
  }
  if (globals) globals->LoadDefaultTextStyle();
  SetInPlaceEntityEditor(EditTextEntityInPlace);
}

void TextToolLoop() {
  if (gSelect) gSelect->DeselectAll(1);
  // The palette was set up before the window took its size: the default
  // height the user has not chosen follows the view the text goes into.
  if (globals) globals->LoadDefaultTextStyle();
  PopUpClass* palette = TextToolPalette();
  while (ToolChanged == 0 && QuitRequested == 0) {
    RunTextTool(palette ? palette->Selection : static_cast<short>(kHorizontalText));
    if (!palette) break;
    if (ToolChanged == 0) palette->WaitNextTool();
  }
}
