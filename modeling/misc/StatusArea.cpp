/*
 * Draws the strip at the bottom of the frame window, with memory figures, two layer arrows and the
 * current layer's name, and answers clicks on it. One window id is shared by all functions and is
 * checked through StatusAreaWindow before use. Drawing refreshes the shared box layout from the
 * window's size, while a click computes its own from the same function. Clicks on the layer boxes
 * change the current layer or open a menu of layers, after which the strip is drawn again.
 */
#include "misc/StatusArea.h"

#include <cstdio>
#include <string>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/SystemMemory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "dialogs/DesignExplorer.h"
#include "display/MemoryStatus.h"
#include "display/Win2D.h"
#include "misc/DataEntryBar.h"
#include "plat/window.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/StatusLine.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

short gStatusArea = -1;
StatusAreaLayoutTable gLayout = StatusAreaLayoutFor(kStatusAreaHeight);

// The fields' strip starts below the data-entry bar's.
constexpr short kFieldsTop = 24;
// Two pixels above the boxes, so a click at y 23 or 24 belongs to the strip but to no box.
constexpr short kStripTop = 22;
constexpr std::size_t kShownNameLength = 22;
constexpr int kMaxLayerItems = 250;
constexpr short kFontSize = 10, kSmallestFontSize = 6;
// Framed box styles: plain, field, left and right arrows.
constexpr short kPlainBox = 0, kFieldBox = 2, kLeftArrowBox = 3, kRightArrowBox = 4;
constexpr short kWindowTextRole = 3;
constexpr RGBColor kBackground = kStatusAreaBackground;
constexpr std::uint32_t kTextNewLayer = 3466, kTextLayerManager = 1742;
constexpr std::int32_t kLayerMenuBase = 0;

// The edges don't count as inside. Neighbouring boxes share a border, so this gives each column to
// one box: x 69 falls in the first (0 to 70) and x 70 in the second (69 to 86).
bool Inside(const StatusAreaBox& box, short x, short y) {
  return x > box.left && x < box.right && y > box.top && y < box.bottom;
}

// Makes the status area the device of the 2D layer while it lives.
class AreaTarget {
 public:
  // Without a window or a device context the object stays inert: Ready is false and the destructor
  // does nothing.
  AreaTarget() : wnd_(gStatusArea >= 0 ? GetViewWindowHandle(gStatusArea) : 0) {
    if (!wnd_) return;
    dc_ = plat::GetDC(wnd_);
    if (dc_) previous_ = SetCurrentDC(dc_);
  }
  ~AreaTarget() {
    if (!dc_) return;
    // The former device is made current again before this one is released, so the 2D layer never
    // keeps a released context. The flush comes last, when the drawing is complete.
    SetCurrentDC(previous_);
    plat::ReleaseDC(wnd_, dc_);
    plat::FlushSurface(wnd_, nullptr);
  }
  // A copy would release the same context twice.
  AreaTarget(const AreaTarget&) = delete;
  AreaTarget& operator=(const AreaTarget&) = delete;
  bool Ready() const { return dc_ != 0; }

 private:
  plat::Wnd wnd_ = 0;
  plat::Dc dc_ = 0;
  plat::Dc previous_ = 0;
};

void UseWindowTextPen() {
  RGBColor text;
  SetPenColor(*GetSysColorRGB(kWindowTextRole, &text));
}

// False without a layer list and during symbol editing; the field then stays blank and clicks
// change no layer.
bool LayersOffered() { return gLayers && !(globals && globals->SymbolEditMode); }

// The layers under a parent, depth first, each indented three blanks per
// level; the item number of the nth layer is n. Stops at 250 items.
void AddLayerItems(PopupMenuBuilder& menu, int depth, int& counter, LayerId parent, int mask,
                   std::vector<LayerId>& ids) {
  // The counter is shared by all levels of the recursion, so the limit holds for the whole menu
  // and not for each parent.
  for (LayerId id = gLayers->FirstLayer(mask, false, parent); id != kNoLayer && counter < kMaxLayerItems;
       id = gLayers->NextLayer(id, mask, false, parent)) {
    ++counter;
    const char* name = gLayers->GetLayerName(id, nullptr, 0);
    menu.AddItem(counter, (std::string(static_cast<std::size_t>(3 * depth), ' ') + (name ? name : "")).c_str());
    // Pushed in step with the counter, so item n is always ids[n - 1]; the menu handler relies on
    // this.
    ids.push_back(id);
    bool current = false;
    gLayers->IsInCurrentLayer(id, &current);
    if (current || gLayers->CurrentLayerId() == id) menu.CheckItem(counter, 1);
    AddLayerItems(menu, depth + 1, counter, id, mask, ids);
  }
}

}  // namespace

// Adjacent boxes overlap by one pixel so that their frames are drawn as a single line. Only the
// bottom edge depends on the height.
StatusAreaLayoutTable StatusAreaLayoutFor(short h) {
  return {{0, kFieldsTop, 70, h}, {69, kFieldsTop, 86, h}, {85, kFieldsTop, 285, h}, {284, kFieldsTop, 300, h}};
}

StatusAreaPart StatusAreaPartAt(short x, short y, short width, short height) {
  if (!(x > 0 && x < width && y > kStripTop && y < height)) return StatusAreaPart::Outside;
  const StatusAreaLayoutTable layout = StatusAreaLayoutFor(height);
  if (Inside(layout.previousLayer, x, y)) return StatusAreaPart::PreviousLayer;
  if (Inside(layout.nextLayer, x, y)) return StatusAreaPart::NextLayer;
  if (Inside(layout.layerField, x, y)) return StatusAreaPart::LayerField;
  return StatusAreaPart::Strip;
}

std::string StatusAreaLayerText(const char* name) {
  std::string text = name ? name : "";
  if (text.size() > kShownNameLength) text.resize(kShownNameLength);
  return text;
}

// An id whose window no longer exists counts as none, which also lets CreateStatusArea make a new
// one.
short StatusAreaWindow() { return Window::Get(gStatusArea) ? gStatusArea : -1; }

void CreateStatusArea() {
  if (StatusAreaWindow() >= 0) return;
  plat::Rect client;
  if (!plat::GetClientRect(FrameWindow(), &client)) return;
  short id = -1;
  // Spans the full client width and ends at its bottom edge: a client height of 700 puts the top
  // at 700 minus the strip's height.
  if (!Window::New(0, static_cast<short>(client.Height() - kStatusAreaHeight), static_cast<short>(client.Width()),
                   static_cast<short>(client.Height()), kStatusAreaWindow, 0, &id)) {
    Log::Warning("The status area could not be created.");
    return;
  }
  gStatusArea = id;
  Window::SetDrawPort(id, 2);
}

void SetStatusAreaDrawPort(short mode) { Window::SetDrawPort(StatusAreaWindow(), mode); }

void StatusArea_Layout(short window) {
  short width = 0, height = 0;
  GetViewWindowSize(window, &width, &height);
  // A height left at zero falls back to the standard one, so that the boxes never turn upside
  // down.
  gLayout = StatusAreaLayoutFor(height > 0 ? height : kStatusAreaHeight);
}

void StatusArea_GetMemoryBox(short which, short* left, short* top, short* right, short* bottom) {
  // Only box 1 exists; other numbers give a default box.
  const StatusAreaBox box = which == 1 ? gLayout.memory : StatusAreaBox{};
  if (left) *left = box.left;
  if (top) *top = box.top;
  if (right) *right = box.right;
  if (bottom) *bottom = box.bottom;
}

void ShowMemoryStatus() {
  if (!globals || globals->CurDrawWindow < 0 || globals->Printing || StatusAreaWindow() < 0) return;
  std::uint64_t physical = 0;
  const std::uint64_t total = GetAvailableMemory(&physical);
  const std::string text = FormatMemoryStatus(physical, total);
  AreaTarget target;
  if (!target.Ready()) return;
  const StatusAreaBox& box = gLayout.memory;
  DrawFramedBox(box.left, box.top, box.right, box.bottom, kPlainBox);
  UseWindowTextPen();
  // Figures of five digits and more are set smaller rather than run into
  // the layer button.
  short size = kFontSize;
  // Goes down one size at a time while the text is wider than the box less 2 pixels, here 68. At
  // size 6 it stops and draws the text even if it is still too wide.
  SelectFont(0, size, 0);
  while (size > kSmallestFontSize && TextWidth(text.c_str()) > box.right - box.left - 2) SelectFont(0, --size, 0);
  DrawTextAt(box.left + 1, box.bottom - 4, text.c_str());
}

namespace {

void DrawAreaFields(short window) {
  StatusArea_Layout(window);
  {
    // Scoped so that this context is released before ShowMemoryStatus takes its own; a further one
    // is taken for the layer boxes afterwards.
    AreaTarget target;
    if (!target.Ready()) return;
    short width = 0, height = 0;
    GetViewWindowSize(window, &width, &height);
    // The strip above the fields is the data-entry bar's while there is one.
    SetPenColor(kBackground);
    // With a data-entry bar the fill starts at y 24 and leaves the bar's pixels alone; without one
    // it starts at 0.
    FillRectStyle(2, 0, DataEntryBarExists() ? gLayout.memory.top : 0, width, height, 0);
  }
  ShowMemoryStatus();
  AreaTarget target;
  if (!target.Ready()) return;
  if (globals == nullptr || globals->CurDrawWindow < 0) {
    // The memory box is drawn only for a document; keep its place.
    DrawFramedBox(gLayout.memory.left, gLayout.memory.top, gLayout.memory.right, gLayout.memory.bottom, kPlainBox);
  }
  DrawFramedBox(gLayout.previousLayer.left, gLayout.previousLayer.top, gLayout.previousLayer.right,
                gLayout.previousLayer.bottom, kLeftArrowBox);
  DrawFramedBox(gLayout.nextLayer.left, gLayout.nextLayer.top, gLayout.nextLayer.right, gLayout.nextLayer.bottom,
                kRightArrowBox);
  DrawFramedBox(gLayout.layerField.left, gLayout.layerField.top, gLayout.layerField.right, gLayout.layerField.bottom,
                kFieldBox);
  UseWindowTextPen();
  if (LayersOffered()) {
    SelectFont(0, kFontSize, 0);
    const std::string name = StatusAreaLayerText(gLayers->GetLayerName(gLayers->CurrentLayerId(), nullptr, 0));
    DrawTextAt(gLayout.layerField.left + 3, gLayout.layerField.bottom - 4, name.c_str());
  }
}

}  // namespace

void StatusArea_Draw() {
  const short window = StatusAreaWindow();
  if (window < 0) return;
  DrawAreaFields(window);
  // The fill above covered the coordinate boxes.
  if (StatusLine* line = GetStatusLine()) line->DrawCoordinateLabels();
}

short StatusArea_OnClick(short window, short x, short y) {
  // The negative test matters when no status area exists, since StatusAreaWindow then returns -1
  // and would equal a window of -1.
  if (window < 0 || window != StatusAreaWindow()) return 0;
  short width = 0, height = 0;
  GetViewWindowSize(window, &width, &height);
  const StatusAreaPart part = StatusAreaPartAt(x, y, width, height);
  // The area above the strip counts as outside, which is how clicks reach the data-entry bar.
  if (part == StatusAreaPart::Outside) return DataEntryBar_OnClick(x, y) ? 1 : 0;
  if (LayersOffered()) {
    if (part == StatusAreaPart::PreviousLayer) gLayers->SelectPrevLayer(3);
    if (part == StatusAreaPart::NextLayer) gLayers->SelectNextLayer(3);
    if (part == StatusAreaPart::LayerField) {
      short sx = x, sy = y;
      // Converted in copies because the menu is tracked in screen coordinates.
      ViewClientToScreen(window, &sx, &sy);
      StatusArea_LayerMenu(sx, sy);
    }
  }
  // Shows the layer name that the click may have changed. The click counts as handled even if no
  // layers are offered.
  StatusArea_Draw();
  return 1;
}

void StatusArea_LayerMenu(short x, short y) {
  if (!gLayers) return;
  PopupMenuBuilder menu;
  menu.Begin(kLayerMenuBase);
  int counter = 0;
  std::vector<LayerId> ids;
  LayerId parent = kRootLayer;
  int mask = kAllLayerKinds;
  // An available explorer page decides which branch and kinds of layers are listed, and also where
  // a new layer goes; otherwise all kinds are listed from the root.
  if (const zolDELayerMgrCtlPgC* page = DesignExplorerOpen(0)) {
    parent = page->GetNewLayerParent();
    mask = page->GetNewLayerArg();
  }
  AddLayerItems(menu, 0, counter, parent, mask, ids);
  if (counter > 0) menu.AddSeparator();
  // The two commands are numbered after the last layer: with 5 layers they are 6 and 7, with none
  // 1 and 2.
  const int newItem = counter + 1, managerItem = counter + 2;
  menu.AddItem(newItem, LanguageText(kTextNewLayer).c_str());
  menu.AddItem(managerItem, LanguageText(kTextLayerManager).c_str());
  const int chosen = menu.Track(StatusAreaWindow() >= 0 ? GetViewWindowHandle(StatusAreaWindow()) : 0, x, y, 0,
                                nullptr);
  if (chosen == newItem) {
    const LayerItem* parentNode = gLayers->GetLayerNode(parent);
    // A new layer takes its parent's kind; under the root, or when the parent has no node, it is a
    // user layer.
    const int kind = parentNode && parent != kRootLayer ? parentNode->Kind() : kLayerKindUser;
    const LayerId made = gLayers->NewLayer(kind, nullptr, parentNode ? parent : kRootLayer, true, false, nullptr, 0);
    if (made == kNoLayer) return;
    gLayers->SetCurrentLayer(made);
    NotifyLayerChange(kLayerCreated, false);
  } else if (chosen == managerItem) {
    DesignExplorerOpen(1);
  } else if (chosen >= 1 && chosen <= static_cast<int>(ids.size())) {
    const LayerId id = ids[static_cast<std::size_t>(chosen - 1)];
    // The ids were gathered before the menu was shown, so the layer is looked up again before it
    // becomes current.
    if (!gLayers->LayerExists(id)) return;
    gLayers->SetCurrentLayer(id);
    NotifyLayerChange(kLayerShownChanged, false);
    if (globals && globals->CurDrawWindow >= 0) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
  }
}
