#pragma once
// The two font palettes, one row each: font, size and bold/italic of texts
// (zolSelectFontDlgC) and of dimension texts (zolSelectDimFontDlgC). They
// mirror the marks of their family's font, size and style menus through the
// controller, and a choice the user makes issues that family's menu command;
// a selection the program sets issues nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolDialog.h"

// What a palette asks of the menus of its family; each may be null.
struct FontPaletteHooks {
  // The family's menu command, as if the item had been chosen.
  void (*menuCommand)(short menuId, short item) = nullptr;
  // The family's menus refreshed, which feeds the palette through its controller.
  void (*refreshMenus)() = nullptr;
};
void SetSelectFontDlgHooks(const FontPaletteHooks& hooks);
void SetSelectDimFontDlgHooks(const FontPaletteHooks& hooks);

struct FontPaletteFamily {
  std::uint32_t captionText;
  const char* section;
  short fontMenu, sizeMenu, styleMenu;
  const FontPaletteHooks* hooks;
};

class zolFontPaletteDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kFontLabel = 101, kFontList = 102, kSizeLabel = 103, kSizeList = 104,
                                kBoldCheck = 105, kItalicCheck = 106;
  static constexpr int kSizeCount = 9;
  static constexpr const char* kSizeNames[kSizeCount] = {"6pt",  "9pt",  "10pt", "12pt", "14pt",
                                                          "18pt", "24pt", "36pt", "48pt"};

  zolFontPaletteDlgC(const FontPaletteFamily& family, void* argument);
  ~zolFontPaletteDlgC() override;
  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // Controller codes 1 to 3: the list positions (menu item - 1; 0 clears the
  // list's selection) and the style bits (bit 0 bold, bit 1 italic).
  void SetFontItem(std::int32_t item);
  void SetSizeItem(std::int32_t item);
  void SetStyleBits(std::int32_t bits);
  // Fills the font list again when the font table no longer matches it.
  void RefillFonts();

  void SetArgument(void* argument) { argument_ = argument; }
  std::int32_t FontPosition() const { return fontPos_; }
  std::int32_t SizePosition() const { return sizePos_; }
  const std::vector<std::string>& FontNames() const { return fonts_; }

 private:
  void ListChanged(std::int32_t list);
  void StyleClicked(std::int32_t box, const char* key, short item);

  FontPaletteFamily family_;
  void* argument_ = nullptr;
  std::vector<std::string> fonts_;
  std::int32_t fontPos_ = 1, sizePos_ = 1;
};

class zolSelectFontDlgC : public zolFontPaletteDlgC {
 public:
  static constexpr const char* kName = "SelectFontDlg";
  explicit zolSelectFontDlgC(void* argument);
};

class zolSelectDimFontDlgC : public zolFontPaletteDlgC {
 public:
  static constexpr const char* kName = "SelectDimFontDlg";
  explicit zolSelectDimFontDlgC(void* argument);
};

// Open (non-null argument: created when absent, shown, the family's menus
// refreshed) or delete (null), reshow (1: moved into the work area, 0: laid
// out afresh) and controller (codes 1-3 while open, 4 start-up, 5 exit).
void OpenSelectFontDlg(void* argument);
void ReshowSelectFontDlg(std::int16_t flag);
std::int16_t SelectFontDlgCommand(std::int16_t code, std::int16_t value);
void OpenSelectDimFontDlg(void* argument);
void ReshowSelectDimFontDlg(std::int16_t flag);
std::int16_t SelectDimFontDlgCommand(std::int16_t code, std::int16_t value);
// The open palettes, or null.
zolSelectFontDlgC* SelectFontDlg();
zolSelectDimFontDlgC* SelectDimFontDlg();
// Both palettes' font lists follow a rebuilt font table.
void RefillFontPalettes();
