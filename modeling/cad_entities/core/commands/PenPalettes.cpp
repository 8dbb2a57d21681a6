#include "cad_entities/core/commands/PenPalettes.h"

#include <cstdio>
#include <string>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/commands/AttributeCommands.h"
#include "cad_entities/core/commands/ColorTableEdit.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "cad_entities/core/commands/PenTargets.h"
#include "display/Win2D.h"
#include "display/view/ColorPalette.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/PopUpClass.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr short kFillPatternCells = 40;
constexpr short kStripHeight = 25;
constexpr std::uint32_t kTextDefaultPen = 3539, kTextSelectionPen = 3540;
constexpr std::uint32_t kTextDefaultFill = 3541, kTextSelectionFill = 3542;
constexpr std::uint32_t kTextDefaultPattern = 3981, kTextSelectionPattern = 3982;
constexpr short kBlack = 0, kWhite = 1, kRed = 2;

struct GridSize {
  short cells, side, cell;
};
constexpr GridSize kGrids[] = {{16, 4, 19}, {64, 8, 14}, {144, 12, 12}, {256, 16, 9}};

// Stops the highlight from running again through the redraws it starts.
bool gHighlighting = false;

void PenPalettesDrawToPalette(const PopUpClass* p) { Window::SetDrawPort(p->WindowId, 0); }

void DrawToDocument() {
  if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
}

// Where the palette's grid starts on its window's surface (below the
// caption); every point drawn is offset by it.
plat::Point Origin(const PopUpClass* p) { return p->WindowId ? PaletteGridOrigin(*p) : plat::Point{0, 0}; }

void CellRect(const PopUpClass* p, short cell, short* x, short* y) {
  // The colour grids are square: their cells need no transposing.
  p->ItemOrigin(cell, x, y);
  const plat::Point o = Origin(p);
  *x = static_cast<short>(*x + o.x);
  *y = static_cast<short>(*y + o.y);
}

void FrameCell(const PopUpClass* p, short cell, short colorIndex, short inset) {
  if (cell < 0 || cell >= p->GetNumItems()) return;
  short x = 0, y = 0;
  CellRect(p, cell, &x, &y);
  SetPenStyle(0, 1, 1);
  SetDrawColorIndex(colorIndex);
  DrawRectFrame(x, y, x + p->ButtonWidth - inset, y + p->ButtonHeight - inset);
}

// The shown colour and whether it is the default's.
RGBColor ShownColor(const PopUpClass* p, bool* isDefault) {
  short flag = 1;
  RGBColor color;
  if (p->MenuId == kPenColorPalette) {
    if (const Pen* pen = GetCurrentPen(&flag)) color = pen->GetColor();
  } else {
    GetFillState(&color, nullptr, &flag, nullptr);
  }
  *isDefault = flag != 0;
  return color;
}

// The strip under the cells: the colour pointed at and its name, or its
// value as "#RRGGBB" when the table does not hold it.
void DrawColorInfoStrip(const PopUpClass* p, int entry, RGBColor color) {
  const plat::Point o = Origin(p);
  const int top = o.y + p->NumRows * p->ButtonHeight + 2;
  const int left = o.x;
  SetDrawColorIndex(kWhite);
  FillRectStyle(7, left, top, left + p->GetPixelWidth(), top + kStripHeight - 2, 0);
  const ColorPalette::Entry* known = entry >= 0 ? ColorPalette::Get(entry) : nullptr;
  SetPenColor(known ? known->color : color);
  FillRectStyle(2, left + 2, top + 2, left + kStripHeight - 4, top + kStripHeight - 4, 0);
  SetPenStyle(0, 1, 1);
  SetDrawColorIndex(kBlack);
  DrawRectFrame(left + 2, top + 2, left + kStripHeight - 4, top + kStripHeight - 4);
  char value[16];
  std::snprintf(value, sizeof value, "#%2.2X%2.2X%2.2X", color.r, color.g, color.b);
  const std::string text = known && !known->name.empty() ? known->name : value;
  SelectLabelFont();
  DrawTextAt(left + kStripHeight, top + kStripHeight - 8, text.c_str());
}

void SetPaletteTitle(PopUpClass* p, std::uint32_t textId) {
  const std::string title = LanguageText(textId);
  if (!title.empty()) SetViewWindowTitle(p->WindowId, title.c_str());
}

void AddCells(PopUpClass* p) {
  for (short i = 0; i < p->NumCols * p->NumRows; ++i) p->AddCustom();
}

void WriteDefault(const char* section, const char* key, RGBColor c) {
  IniFile file(PreferencesFilePath());
  file.SetRGB(section, key, c.r, c.g, c.b);
}

}  // namespace

unsigned PenPaletteTitleId(short menuId) {
  bool isDefault = true;
  switch (menuId) {
    case kPenColorPalette: {
      short flag = 1;
      GetCurrentPen(&flag);
      return flag ? kTextDefaultPen : kTextSelectionPen;
    }
    case kFillColorPalette: {
      short flag = 1;
      GetFillState(nullptr, nullptr, &flag, nullptr);
      isDefault = flag != 0;
      return isDefault ? kTextDefaultFill : kTextSelectionFill;
    }
    case kFillPatternPaletteId: {
      short flag = 1;
      GetFillState(nullptr, nullptr, &flag, nullptr);
      return flag ? kTextDefaultPattern : kTextSelectionPattern;
    }
    default: return 0;
  }
}

PopUpClass* CreateColorPopUp(short menuId, const char* title) {
  PopUpClass* p = PopUpClass::Create(kFixedPalette, POPUP_CUSTOM, 3, 0, 200, 100);
  if (!p) return nullptr;
  p->SetGrid(16, 16, 9, 9);
  p->SetMarginRight(1);
  p->SetMarginBottom(kStripHeight);
  p->SetMenuId(menuId);
  p->OnDraw = ColorPopUpPaint;
  p->OnClose = ColorPopUpClose;
  p->OnActivate = [](PopUpClass* palette, short on) { ColorPopUpHighlight(palette, on); };
  p->OnWindowChange = ColorPopUpResize;
  AddCells(p);
  p->Title = title;
  if (p->EnglishTitle.empty()) p->EnglishTitle = title;
  p->Layout(3);
  if (p->WindowId) SetViewWindowTitle(p->WindowId, title);
  return p;
}

void CreateColorPopUps() {
  CreateColorPopUp(kPenColorPalette, "Pen Color");
  CreateColorPopUp(kFillColorPalette, "Fill Color");
}

void ColorPopUpPaint(PopUpClass* p) {
  if (!p) return;
  PenPalettesDrawToPalette(p);
  const plat::Point o = Origin(p);
  FillRectStyle(7, o.x, o.y, o.x + p->GetPixelWidth(), o.y + p->GetHeight(), 0);
  for (short i = 0; i < p->GetNumItems(); ++i) {
    short x = 0, y = 0;
    CellRect(p, i, &x, &y);
    // Cells past the entries lists offer stay empty.
    const ColorPalette::Entry* e = i < ColorPalette::ListCount() ? ColorPalette::Get(i) : nullptr;
    if (!e) continue;
    SetPenColor(e->color);
    FillRectStyle(2, x + 1, y + 1, x + p->ButtonWidth, y + p->ButtonHeight, 0);
  }
  bool isDefault = true;
  const RGBColor color = ShownColor(p, &isDefault);
  const int k = ColorPalette::Exists() ? ColorPalette::FindColor(color, -1, 0) : -1;
  if (k < p->GetNumItems()) {
    if (p->Selection != k) p->SetSelection(static_cast<short>(k));
  } else {
    p->SetSelection(-1);
  }
  if (p->Selection >= 0) FrameCell(p, p->Selection, kBlack, 0);
  DrawColorInfoStrip(p, k, color);
  SetPaletteTitle(p, PenPaletteTitleId(p->MenuId));
}

short ColorPopUpApply(PopUpClass* p) {
  if (!p || !globals || p->Selection < 0) return 1;
  DrawToDocument();
  const int entry = p->TransposeIndex(p->Selection);
  const ColorPalette::Entry* e = entry < ColorPalette::ListCount() ? ColorPalette::Get(entry) : nullptr;
  if (!e) return 1;
  if (p->MenuId == kPenColorPalette) {
    const Pen saved = globals->DefaultPen;
    globals->DefaultPen.SetColor(e->color);
    if (ApplyPenToSelection(kPenColor, nullptr) == 0)
      WriteDefault("DefaultPen", "PenColor", e->color);
    else
      globals->DefaultPen = saved;
  } else if (p->MenuId == kFillColorPalette) {
    const RGBColor saved = globals->GetDefaultFillColor();
    globals->DefaultFillColor = e->color;
    if (ApplyPenToSelection(kPenFillColor, nullptr) == 0)
      WriteDefault("DefaultFill", "FillColor", e->color);
    else
      globals->DefaultFillColor = saved;
  }
  RefreshPenPalettes(0);
  return 1;
}

short ColorPopUpClose(PopUpClass* p) { return PopOutClosePick == 1 ? ColorPopUpApply(p) : 1; }

short ColorPopUpHighlight(PopUpClass* p, short on) {
  if (!p) return 0;
  if (gHighlighting || (p->MenuId != kPenColorPalette && p->MenuId != kFillColorPalette)) {
    p->SelectionFlag = 0;
    return 0;
  }
  gHighlighting = true;
  PenPalettesDrawToPalette(p);
  if (on && ColorInfoStripClick(p) == -1) {
    // A rename with no cell selected: nothing is framed or applied.
  } else if (!on) {
    FrameCell(p, p->Selection, kWhite, 1);
  } else if (p->SelectionFlag) {
    RedefinePaletteColor(p);
  } else {
    FrameCell(p, p->Selection, kBlack, 1);
    const int entry = p->Selection >= 0 ? p->TransposeIndex(p->Selection) : -1;
    const ColorPalette::Entry* e = entry >= 0 ? ColorPalette::Get(entry) : nullptr;
    DrawColorInfoStrip(p, entry, e ? e->color : RGBColor{});
    if (!p->InPopOut) ColorPopUpApply(p);
  }
  gHighlighting = false;
  p->SelectionFlag = 0;
  return 1;
}

void ColorPopUpResize(PopUpClass* p) {
  if (!p) return;
  const short cells = static_cast<short>(p->NumCols * p->NumRows);
  GridSize next = kGrids[0];
  for (std::size_t i = 0; i + 1 < std::size(kGrids); ++i)
    if (kGrids[i].cells == cells) next = kGrids[i + 1];
  p->SetGrid(next.side, next.side, next.cell, next.cell);
  AddCells(p);
  if (p->WindowId) {
    SizeViewWindow(p->WindowId, static_cast<short>(next.side * next.cell + 1),
                   static_cast<short>(next.side * next.cell + kStripHeight));
    p->Draw(2, -1, -1);
  }
}

void CreateFillPatternPopUp() {
  PopUpClass* p = PopUpClass::Create(kVerticalPalette, POPUP_CUSTOM, 3, 0, 200, 200);
  if (!p) return;
  p->SetGrid(5, 8, 20, 17);
  p->SetMenuId(kFillPatternPaletteId);
  p->OnActivate = FillPatternPopUpHighlight;
  p->OnDraw = FillPatternPopUpPaint;
  p->OnClose = FillPatternPopUpClose;
  for (short i = 0; i < kFillPatternCells; ++i) p->AddTool(i, "", "", "");
  p->Layout(0);
  p->SetSelection(0);
  p->Title = "Patterns";
  if (p->WindowId) SetViewWindowTitle(p->WindowId, "Patterns");
}

void FillPatternPopUpPaint(PopUpClass* p) {
  if (!p) return;
  PenPalettesDrawToPalette(p);
  SetPenStyle(0, 1, 1);
  const plat::Point o = Origin(p);
  FillRectStyle(1, o.x, o.y, o.x + p->NumCols * p->ButtonWidth + p->Margin[0] + p->Margin[2],
                o.y + p->NumRows * p->ButtonHeight + p->Margin[1] + p->Margin[3], 0);
  for (short i = 1; i < p->GetNumItems() - 1; ++i) {
    short x = 0, y = 0;
    CellRect(p, i, &x, &y);
    SetDrawColorIndex(kBlack);
    FillRectStyle(4, x + 1, y + 1, x + p->ButtonWidth - 1, y + p->ButtonHeight - 1, i);
  }
  std::uint8_t pattern = 0;
  short flag = 1;
  GetFillState(nullptr, &pattern, &flag, nullptr);
  if (pattern < p->GetNumItems()) p->SetSelection(pattern);
  SetPaletteTitle(p, flag ? kTextDefaultPattern : kTextSelectionPattern);
  FrameCell(p, p->Selection, kRed, 1);
}

void FillPatternPopUpHighlight(PopUpClass* p, short on) {
  if (!p) return;
  PenPalettesDrawToPalette(p);
  FrameCell(p, p->Selection, on ? kRed : kWhite, 1);
  if (on && !p->InPopOut) FillPatternPopUpApply(p);
}

short FillPatternPopUpApply(PopUpClass* p) {
  if (!p || p->Selection < 0) return 1;
  DrawToDocument();
  const std::uint8_t saved = gDefaultFillPattern;
  gDefaultFillPattern = static_cast<std::uint8_t>(p->Selection);
  CurrentFillPattern = gDefaultFillPattern;
  if (ApplyPenToSelection(kPenFillPattern, nullptr) == 0) {
    SetDefaultFillPattern(static_cast<std::uint8_t>(p->Selection));
    IniFile file(PreferencesFilePath());
    file.SetUINT32("DefaultFill", "FillPattern", static_cast<std::uint32_t>(p->Selection));
  } else {
    gDefaultFillPattern = saved;
  }
  RefreshPenPalettes(0);
  return 1;
}

short FillPatternPopUpClose(PopUpClass* p) { return PopOutClosePick == 1 ? FillPatternPopUpApply(p) : 1; }
