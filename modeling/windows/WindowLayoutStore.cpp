#include "windows/WindowLayoutStore.h"

#include <algorithm>
#include <set>
#include <vector>

#include "base/AsciiCase.h"
#include "base/IniFile.h"
#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/ModelessDialogControllers.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "dialogs/RenderDialogs.h"
#include "dialogs/SelectMaskDlg.h"
#include "plat/control.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "preferences/DrawingPrefs.h"
#include "ui/ViewRotationTool.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/zolDialog.h"
#include "windows/PaletteHomes.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"
#include "windows/system/WindowLayoutEntries.h"

namespace {

constexpr const char* kPositions = "PalletPositions";
constexpr short kTrackballWindow = 9;
// Sizes a stored colour grid may have; anything else is refused.
constexpr short kMaxButton = 256, kMaxGridSide = 64, kMaxCells = 1024;
// Frames narrower or lower than this are no frames.
constexpr short kMinFrame = 40;
// A drawing window kept farther out than this lies on no screen.
constexpr short kFarPlace = 8000;

bool gFirstDrawingWindow = true;

struct ColourPalette {
  short menuId;
  const char* section;
};
constexpr ColourPalette kColourPalettes[] = {{kPenColorPalette, "PenColor"}, {kFillColorPalette, "FillColor"}};

std::string Key(const std::string& name, const char* suffix) { return name + suffix; }

short IndexOfWindow(short windowId) {
  for (short i = 0; i < Window::Count(); ++i)
    if (const Window* w = Window::At(i); w && w->id == windowId) return i;
  return -1;
}

// A palette's layout name and its title; the rotation window is kept under
// "TrackBall:" with its title as the second name.
bool LayoutEntry(short index, bool second, short* shown, std::string* name, short* x, short* y) {
  const Window* w = Window::At(index);
  const bool trackball = w && w->kind == kTrackballWindow;
  return trackball != second ? Window::GetLayoutInfo2(index, shown, name, x, y, true)
                             : Window::GetLayoutInfo(index, shown, name, x, y, true);
}

void SaveFrame(IniFile& ini) {
  if (!FrameWindow()) return;
  if (IsViewWindowZoomed(kFrameWindowIndex)) {
    ini.SetString(kPositions, "FrameWin", "Maximized");
  } else if (IsViewWindowIconic(kFrameWindowIndex)) {
    ini.SetString(kPositions, "FrameWin", "Iconic");
  } else {
    short l = 0, t = 0, r = 0, b = 0;
    GetViewWindowRect(kFrameWindowIndex, &l, &t, &r, &b);
    ini.SetRect(kPositions, "FrameWin", l, t, static_cast<short>(r - l), static_cast<short>(b - t));
  }
}

Window* FirstDrawingWindow() {
  for (short i = 0; i < Window::Count(); ++i)
    if (Window* w = Window::At(i); w && w->kind == kDrawingWindow) return w;
  return nullptr;
}

// `kept` is what the file held before: the place a window beside others
// keeps instead of its share of the frame.
void SaveDrawingWindow(IniFile& ini, const char* kept) {
  const Window* w = FirstDrawingWindow();
  if (!w) return;
  if (IsViewWindowZoomed(w->id)) {
    ini.SetString(kPositions, "DrawWin", "Maximized");
  } else if (IsViewWindowIconic(w->id)) {
    ini.SetString(kPositions, "DrawWin", "Iconic");
  } else if (Window::CountDocuments() > 1) {
    // Beside other documents (tiled, say) the first window holds only its
    // share of the frame: the next start's first window keeps the place
    // kept before, not a strip.
    if (kept && *kept) ini.SetString(kPositions, "DrawWin", kept);
  } else {
    short l = 0, t = 0, r = 0, b = 0;
    GetViewWindowRect(w->id, &l, &t, &r, &b);
    short x = l, y = t;
    ViewScreenToClient(kMdiClientIndex, &x, &y);
    ini.SetRect(kPositions, "DrawWin", x, y, static_cast<short>(r - l), static_cast<short>(b - t));
  }
}

void SavePalettes(IniFile& ini) {
  for (short i = 0; i < Window::Count(); ++i) {
    const Window* w = Window::At(i);
    short shown = 0, x = -1, y = -1;
    std::string name;
    if (!w || !LayoutEntry(i, false, &shown, &name, &x, &y) || name.empty() || x == -1 || !shown) continue;
    // Where the user dragged it, as placing takes it.
    short px = 0, py = 0;
    if (!w->collapsed && GetViewWindowPlace(w->id, &px, &py)) {
      x = px;
      y = py;
    }
    if (w->kind != kFixedPalette) {
      ini.SetPoint(kPositions, name.c_str(), x, y);
      const char* flip = OrientationName(w->kind);
      ini.SetString(kPositions, Key(name, "Flip").c_str(), flip ? flip : "");
      ini.SetBool(kPositions, Key(name, "Displayed").c_str(), true);
    }
    if (w->collapsed)
      ini.SetRect(kPositions, Key(name, "Collapse").c_str(), w->collapseLeft, w->collapseTop, w->collapseRight,
                  w->collapseBottom);
  }
}

plat::Point FrameMargin(const ViewRotationTool& tool) {
  return tool.Window() ? plat::GetWindowFrameMargin(tool.Window()->GetSysObj()) : plat::Point{};
}

// The rotation window is a floating window of its own, kept under the
// trackball's name while it is on show.
void SaveTrackball(IniFile& ini) {
  const ViewRotationTool* tool = ViewRotationTool::Get();
  if (!tool || !tool->IsShown()) return;
  const zolRect rect = tool->WindowRect();
  if (!rect.IsValid()) return;
  // The corner kept is the window's own area's: the place restored puts that
  // area there and the window manager's frame around it.
  const plat::Point frame = FrameMargin(*tool);
  ini.SetPoint(kPositions, kTrackballLayoutName, static_cast<short>(rect.left + frame.x),
               static_cast<short>(rect.top + frame.y));
  ini.SetBool(kPositions, Key(kTrackballLayoutName, "Displayed").c_str(), true);
}

void RestoreTrackball(const IniFile& ini) {
  short x = 0, y = 0;
  if (!ini.GetPoint(kPositions, kTrackballLayoutName, &x, &y) ||
      !ini.GetBool(kPositions, Key(kTrackballLayoutName, "Displayed").c_str(), false))
    return;
  ViewRotationTool* tool = ViewRotationTool::Get();
  if (!tool) tool = ViewRotationTool::Create();
  const zolRect rect = tool ? tool->WindowRect() : zolRect::Empty();
  if (!rect.IsValid()) return;
  short width = static_cast<short>(rect.Width()), height = static_cast<short>(rect.Height());
  // The window lies on the screen, not in the frame: kept on the screen's
  // work area.
  Window::ClampToWorkArea(&x, &y, &width, &height, 0);
  // Placed once on show: a window manager places a window as it maps it.
  tool->Show(true);
  // A frame the window manager has not put round the window yet is not
  // taken off.
  const plat::Point frame = FrameMargin(*tool);
  tool->MoveTo(x - frame.x, y - frame.y);
  if (globals) globals->SetPaletteShown(kTrackballSlot, 1);
  MenuCheckItem(kWindowMenuId, kTrackballSlot, true);
}

void RememberDialogs() {
  SelectMaskDlgCommand(0x20);
  SelectFontDlgCommand(5, 0);
  SelectDimFontDlgCommand(5, 0);
  RenderLibraryDlgCommand(100, 0);
  EntEditDlgCommand(100);
  DesignExplorerCommand(100, 0);
  SnapFiltersDlgCommand(100);
  DraftAsstSettingsDlgCommand(100);
  EquationDlgCommand(100);
}

void ReopenDialogs() {
  SelectMaskDlgCommand(0x10);
  SelectFontDlgCommand(4, 0);
  SelectDimFontDlgCommand(4, 0);
  RenderLibraryDlgCommand(99, 0);
  EntEditDlgCommand(99);
  DesignExplorerCommand(99, 0);
  SnapFiltersDlgCommand(99);
  DraftAsstSettingsDlgCommand(99);
  EquationDlgCommand(99);
}

void SaveColourPalette(IniFile& ini, const ColourPalette& colours) {
  ini.DeleteSection(colours.section);
  PopUpClass* p = nullptr;
  if (!PopUpClass::Find(colours.menuId, &p) || !p) return;
  ini.SetPoint(kPositions, colours.section, p->PosX, p->PosY);
  ini.SetPoint(colours.section, "BtnWdHt", p->ButtonWidth, p->ButtonHeight);
  ini.SetPoint(colours.section, "BtnRowsCols", p->GetNumRows(), p->GetNumCols());
  ini.SetBool(colours.section, "Displayed", p->IsShown != 0);
}

// The palette's window size for a grid: the buttons and the palette's frame.
void GridWindowSize(const PopUpClass& p, short cols, short rows, short* width, short* height) {
  short frameW = kFrameBorderWidth, frameH = kFrameBorderWidth;
  if (p.FrameStyle == kFrameMargins) {
    frameW = static_cast<short>(p.Margin[0] + p.Margin[2]);
    frameH = static_cast<short>(p.Margin[1] + p.Margin[3]);
  } else if (p.FrameStyle == kFrameNone) {
    frameW = frameH = 0;
  } else if (p.Margin[0] + p.Margin[2] + p.Margin[1] + p.Margin[3] > 0) {
    // A bordered palette that keeps margins for an information strip keeps them.
    frameW = static_cast<short>(p.Margin[0] + p.Margin[2]);
    frameH = static_cast<short>(p.Margin[1] + p.Margin[3]);
  }
  *width = static_cast<short>(cols * p.ButtonWidth + frameW);
  *height = static_cast<short>(rows * p.ButtonHeight + frameH);
}

void RestoreColourPalette(const IniFile& ini, const ColourPalette& colours) {
  PopUpClass* p = nullptr;
  if (!PopUpClass::Find(colours.menuId, &p) || !p) return;
  short x = 0, y = 0, bw = 0, bh = 0, rows = 0, cols = 0;
  if (!ini.GetPoint(kPositions, colours.section, &x, &y) || !ini.GetPoint(colours.section, "BtnWdHt", &bw, &bh) ||
      !ini.GetPoint(colours.section, "BtnRowsCols", &rows, &cols))
    return;
  if (bw < 1 || bh < 1 || bw > kMaxButton || bh > kMaxButton || rows < 1 || cols < 1 || rows > kMaxGridSide ||
      cols > kMaxGridSide || rows * cols > kMaxCells)
    return;
  p->SetGrid(cols, rows, bw, bh);
  for (int i = 0; i < rows * cols; ++i) p->AddCustom();
  short width = 0, height = 0;
  GridWindowSize(*p, cols, rows, &width, &height);
  if (p->WindowId) SizeViewWindow(p->WindowId, width, height);
  Window::ClampToWorkArea(&x, &y, &width, &height, 0);
  if (ini.GetBool(colours.section, "Displayed", true))
    PopUpClass::DoPaletteOp(colours.menuId, x, y, 3);
  else
    p->Draw(0, x, y);
}

// The frame's place as earlier versions kept it (section "WindowLayout",
// right and bottom exclusive); false when none is kept or it is maximised,
// which a missing "FrameWin" gives anyway.
bool EarlierFramePlace(const IniFile& ini, short* x, short* y, short* width, short* height) {
  constexpr const char* kEarlier = "WindowLayout";
  bool parsed[4] = {};
  const std::int32_t l = ini.GetINT32(kEarlier, "FrameLeft", std::int32_t{0}, &parsed[0]);
  const std::int32_t t = ini.GetINT32(kEarlier, "FrameTop", std::int32_t{0}, &parsed[1]);
  const std::int32_t r = ini.GetINT32(kEarlier, "FrameRight", std::int32_t{0}, &parsed[2]);
  const std::int32_t b = ini.GetINT32(kEarlier, "FrameBottom", std::int32_t{0}, &parsed[3]);
  if (!(parsed[0] && parsed[1] && parsed[2] && parsed[3])) return false;
  if (ini.GetINT32(kEarlier, "FrameMaximized", std::int32_t{0}) != 0) return false;
  constexpr std::int32_t kFar = 30000;
  if (l < -kFar || t < -kFar || r > kFar || b > kFar || r <= l || b <= t) return false;
  *x = static_cast<short>(l);
  *y = static_cast<short>(t);
  *width = static_cast<short>(r - l);
  *height = static_cast<short>(b - t);
  return true;
}

void RestoreFrame(const IniFile& ini) {
  const plat::Wnd frame = FrameWindow();
  if (!frame) return;
  char value[65] = {};
  ini.GetString(kPositions, "FrameWin", "", value, sizeof value);
  const std::string text = AsciiLowered(value);
  short x = 0, y = 0, width = 0, height = 0;
  if (text.empty() && EarlierFramePlace(ini, &x, &y, &width, &height)) {
    // Kept by an earlier version of the program.
  } else if (text.empty() || text == "maximized") {
    SizeViewWindow(kFrameWindowIndex, 0, 0);
    return;
  } else if (text == "iconic") {
    SizeViewWindow(kFrameWindowIndex, -1, -1);
    return;
  } else if (!ini.GetRect(kPositions, "FrameWin", &x, &y, &width, &height)) {
    return;
  }
  if (width < kMinFrame || height < kMinFrame) return;
  Window::ClampToWorkArea(&x, &y, &width, &height, 0);
  if (plat::IsZoomed(frame) || plat::IsIconic(frame)) plat::ShowWindow(frame, plat::SW_RESTORE);
  MoveViewWindow(kFrameWindowIndex, x, y, 1);
  SizeViewWindow(kFrameWindowIndex, width, height);
}

// Place, then fold, of the window at the table index; answers the name its
// entries were found under (empty when none).
std::string PlaceWindow(const IniFile& ini, short index, bool reset) {
  short shown = 0, x = -1, y = -1;
  std::string name;
  if (!LayoutEntry(index, false, &shown, &name, &x, &y) || name.empty() || x == -1) return {};
  short px = 0, py = 0;
  if (ini.GetPoint(kPositions, name.c_str(), &px, &py)) {
    Window::ApplyLayout(index, px, py, ini.GetBool(kPositions, Key(name, "Displayed").c_str(), true), false);
  } else {
    std::string title;
    if (LayoutEntry(index, true, &shown, &title, &x, &y) && !title.empty()) {
      name = title;
      if (ini.GetPoint(kPositions, name.c_str(), &px, &py))
        Window::ApplyLayout(index, px, py, ini.GetBool(kPositions, Key(name, "Displayed").c_str(), true), true);
    }
  }
  Window* w = Window::At(index);
  if (!w) return name;
  short l = 0, t = 0, r = 0, b = 0;
  if (ini.GetRect(kPositions, Key(name, "Collapse").c_str(), &l, &t, &r, &b)) {
    if (l || t || r || b) {
      short sl = w->left, st = w->top, sr = w->right, sb = w->bottom;
      GetViewWindowRect(w->id, &sl, &st, &sr, &sb);
      if (!w->collapsed && sr > sl && sb > st) w->SetRect(sl, st, sr, sb);
      w->collapseLeft = l;
      w->collapseTop = t;
      w->collapseRight = r;
      w->collapseBottom = b;
      w->Collapse();
    }
  } else if (reset) {
    w->RestoreSize();
    w->collapseLeft = w->collapseTop = w->collapseRight = w->collapseBottom = 0;
  }
  return name;
}

// The stored orientation of a palette differing from its own: turned, and
// placed again in the new orientation, once.
void TurnPalette(const IniFile& ini, short windowId, const std::string& name, bool reset) {
  const short index = IndexOfWindow(windowId);
  Window* w = Window::At(index);
  if (!w || !w->palette || name.empty()) return;
  char flip[65] = {};
  if (!ini.GetString(kPositions, Key(name, "Flip").c_str(), "", flip, sizeof flip) || !*flip) return;
  const short wanted = AsciiLower(flip[0]) == 'h' ? kHorizontalPalette : kVerticalPalette;
  if (w->kind == wanted) return;
  PopUpClass* palette = w->palette;
  palette->SetOrientation(wanted);
  if (const short turned = IndexOfWindow(palette->WindowId); turned >= 0) PlaceWindow(ini, turned, reset);
}

void SetPaletteToggle(short windowId, bool on) {
  if (!globals) return;
  if (const short slot = globals->FindPaletteSlot(windowId)) {
    globals->SetPaletteShown(slot, on ? 1 : 0);
    MenuCheckItem(kWindowMenuId, slot, on);
  }
}

// Shown where it stands, with the marks of every Window menu item naming it.
void ShowAtItsPlace(const PopUpClass* palette) { PopUpClass::DoPaletteOp(palette->WindowId, -1, -1, 8); }

}  // namespace

const char* OrientationName(short kind) {
  return kind == kHorizontalPalette ? "Horizontal" : kind == kVerticalPalette ? "Vertical" : nullptr;
}

bool SetFirstDrawingWindowSwitch(bool on) {
  const bool previous = gFirstDrawingWindow;
  gFirstDrawingWindow = on;
  return previous;
}

void SaveWindowLayoutTo(const std::string& iniPath) {
  if (iniPath.empty()) return;
  IniFile ini(iniPath);
  char keptDrawing[64] = {};
  ini.GetString(kPositions, "DrawWin", "", keptDrawing, sizeof keptDrawing);
  ini.DeleteSection(kPositions);
  SaveFrame(ini);
  SaveDrawingWindow(ini, keptDrawing);
  SavePalettes(ini);
  SaveTrackball(ini);
  RememberDialogs();
  for (const ColourPalette& colours : kColourPalettes) SaveColourPalette(ini, colours);
}

void RestoreWindowLayoutFrom(const std::string& iniPath, bool reset) {
  if (iniPath.empty()) return;
  const IniFile ini(iniPath, false);
  RestoreFrame(ini);
  for (const ColourPalette& colours : kColourPalettes) RestoreColourPalette(ini, colours);
  // Turning a palette gives it a new window: the windows are visited as
  // they stood when the restore began.
  std::vector<short> windows;
  for (short i = 0; i < Window::Count(); ++i)
    if (const Window* w = Window::At(i)) windows.push_back(w->id);
  for (const short id : windows) {
    const short index = IndexOfWindow(id);
    const Window* w = Window::At(index);
    if (!w) continue;
    if (w->kind == kDrawingWindow) {
      if (gFirstDrawingWindow) {
        PlaceDrawingWindowFrom(index, iniPath);
        gFirstDrawingWindow = false;
      }
      continue;
    }
    const std::string name = PlaceWindow(ini, index, reset);
    TurnPalette(ini, id, name, reset);
  }
  RestoreTrackball(ini);
  ReopenDialogs();
}

void PlaceDrawingWindowFrom(short index, const std::string& iniPath) {
  if (index < 0 || index >= kMaxWindowRecords || iniPath.empty()) return;
  Window* w = Window::At(index);
  if (!w || w->kind != kDrawingWindow) return;
  const IniFile ini(iniPath, false);
  char value[33] = {};
  ini.GetString(kPositions, "DrawWin", "", value, sizeof value);
  const std::string text = AsciiLowered(value);
  if (text.empty() || text == "maximized") {
    SizeViewWindow(w->id, 0, 0);
    return;
  }
  if (text == "iconic") {
    SizeViewWindow(w->id, -1, -1);
    return;
  }
  short x = 0, y = 0, width = 0, height = 0;
  // Inside the frame's client area, which scrolls to what lies past it; the
  // frame may not have taken its own size yet, so nothing is pulled in.
  if (!ini.GetRect(kPositions, "DrawWin", &x, &y, &width, &height) || width < 1 || height < 1 || x < -kFarPlace ||
      y < -kFarPlace || x > kFarPlace || y > kFarPlace)
    return;
  if (IsViewWindowZoomed(w->id) || IsViewWindowIconic(w->id))
    plat::ShowWindow(GetViewWindowHandle(w->id), plat::SW_RESTORE);
  w->PlaceAt(x, y, width, height);
}

void ArrangeFactoryWindows() {
  std::vector<short> windows;
  for (short i = 0; i < Window::Count(); ++i)
    if (const Window* w = Window::At(i)) windows.push_back(w->id);
  for (const short id : windows) {
    Window* w = Window::Get(id);
    if (!w) continue;
    if (w->collapsed) w->RestoreSize();
    w->collapsed = 0;
    w->collapseLeft = w->collapseTop = w->collapseRight = w->collapseBottom = 0;
    switch (w->kind) {
      case kDrawingWindow:
      case 5:
      case 10:
      case kStatusLineWindow:
      case kStatusAreaWindow: continue;
      case kTrackballWindow:
        MoveViewWindow(id, 200, 100, 0);
        if (ViewRotationTool* tool = ViewRotationTool::Get()) tool->Show(false);
        if (globals) globals->SetPaletteShown(kTrackballSlot, 0);
        MenuCheckItem(kWindowMenuId, kTrackballSlot, false);
        continue;
      default:
        MoveViewWindow(id, 100, 100, 0);
        if (w->palette) {
          w->palette->PosX = 100;
          w->palette->PosY = 100;
        }
        SetPaletteToggle(id, false);
        Window::CloseThis(w);
        break;
    }
  }
  if (ViewRotationTool* tool = ViewRotationTool::Get()) tool->Close();
  if (PopUpClass* tools = PaletteNamed("Tools:")) {
    short x = 5, y = 14;
    ViewClientToScreen(kMdiClientIndex, &x, &y);
    tools->PosX = x;
    tools->PosY = y;
    tools->IsShown = 1;
    PopUpClass::DoPaletteOp(tools->MenuId, x, y, 3);
    SetPaletteToggle(tools->WindowId, true);
    PopUpClass* surfaces = PaletteNamed("Surfaces:");
    PlaceBelow(*tools, surfaces);
    PlaceBelow(surfaces ? *surfaces : *tools, PaletteNamed("Solids:"));
  }
  PlacePalettesAtTheirHomes();
  // The sketch and view palettes open beside and below the main palette, as
  // on the first start: neither has a Window menu item of its own to bring
  // it back.
  for (const char* name : {"Sketch:", "ViewTools:"})
    if (PopUpClass* palette = PaletteNamed(name)) ShowAtItsPlace(palette);
}

void ResetWindowLayoutIn(const std::string& iniPath) {
  if (iniPath.empty()) return;
  ReshowSelectMaskDlg(0);
  ReshowSelectFontDlg(0);
  ReshowSelectDimFontDlg(0);
  ReshowRenderDlg(0);
  // The open dialogs come back in place, inside the screen.
  ReshowEntEditDlg(1);
  ReshowDesignExplorer(1);
  ReshowDraftAsstDlg(0);
  ReshowEquationDlg(0);
  ReshowAttBomDlg(0);
  // Palettes on show stay on show, at their homes.
  std::vector<PopUpClass*> shown;
  for (PopUpClass* p : PaletteTable)
    if (p && p->IsShown) shown.push_back(p);
  FitFloatingDialogs();
  SaveWindowLayoutTo(iniPath);
  {
    IniFile ini(iniPath);
    ini.DeleteSection(kPositions);
  }
  for (short item = 1; item <= 13; ++item) {
    if (globals) globals->SetPaletteShown(item, 0);
    MenuCheckItem(kWindowMenuId, item, false);
  }
  if (globals) globals->SetPaletteShown(20, 0);
  MenuCheckItem(kWindowMenuId, static_cast<short>(20), false);
  PopUpClass::DoPaletteOp(-1, -1, -1, 2);
  RestoreWindowLayoutFrom(iniPath, true);
  // Not left without a palette to work with: the main tool palette comes
  // home and opens, the others wait closed at their home places.
  ArrangeFactoryWindows();
  for (PopUpClass* p : shown)
    if (std::find(std::begin(PaletteTable), std::end(PaletteTable), p) != std::end(PaletteTable)) ShowAtItsPlace(p);
}

void InstallWindowLayoutHooks() {
  WindowLayoutHooks hooks;
  hooks.save = SaveWindowLayoutTo;
  hooks.restore = RestoreWindowLayoutFrom;
  hooks.placeDrawingWindow = [](std::int16_t index, const std::string& path) { PlaceDrawingWindowFrom(index, path); };
  hooks.arrangeFactory = ArrangeFactoryWindows;
  hooks.reset = ResetWindowLayoutIn;
  SetWindowLayoutHooks(hooks);
}
