// The windows of the palettes: showing, hiding, turning and re-creating them.
#include <cstdlib>
#include <utility>

#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "plat/control.h"
#include "plat/window.h"
#include "ui/commands/PopUpClass.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr short kPaletteWindowsPaletteHide = 4;

// The window record of the palette's own window; none when the id names
// another window (ids are reused once a window is gone).
Window* OwnWindow(const PopUpClass* p) {
  Window* rec = p ? Window::Get(p->WindowId) : nullptr;
  return rec && rec->palette == p ? rec : nullptr;
}

void Hide(PopUpClass* p) {
  if (OwnWindow(p)) Window::SetDrawPort(p->WindowId, kPaletteWindowsPaletteHide);
}

// The palette's slots (and through them the Window menu's check marks)
// follow whether it is on show.
void NoteShown(const PopUpClass* p, bool shown) {
  if (!globals || !p || p->WindowId <= 0) return;
  for (short slot = 1; slot <= kPaletteSlots; ++slot)
    if (globals->GetWindowSlot(slot) == p->WindowId) globals->SetPaletteShown(slot, shown ? 1 : 0);
}

}  // namespace

short PopUpClass::DoPaletteOp(short key, short x, short y, short operation) {
  PopUpClass* p = nullptr;
  switch (operation) {
    case 0:
      if (!Find(key, &p)) return 0;
      Hide(p);
      p->IsShown = 0;
      p->IsActive = 0;
      NoteShown(p, false);
      return p->OnClose ? p->OnClose(p) : 0;
    case 1:
      if (!Find(key, &p)) return 0;
      p->Draw(0, x, y);
      p->IsShown = 1;
      NoteShown(p, true);
      return 0;
    case 2:
    case 7:
      for (PopUpClass* q : PaletteTable) {
        if (!q || (key != -1 && q->MenuId != key)) continue;
        Hide(q);
        if (operation == 2) {
          q->IsShown = 0;
          NoteShown(q, false);
        }
      }
      return 0;
    case 3:
      if (!Find(key, &p)) return 0;
      p->Draw(2, x, y);
      p->IsShown = 1;
      NoteShown(p, true);
      return 0;
    case 4:
      for (PopUpClass* q : PaletteTable) {
        if (!q || q->WindowId != key) continue;
        q->IsShown = 0;
        q->IsActive = 0;
        Hide(q);
        NoteShown(q, false);
      }
      return 0;
    case 5:
      for (PopUpClass* q : PaletteTable)
        if (q && q->IsShown) q->Draw(2, -1, -1);
      HighlightCurrentTool();
      return 0;
    case 6:
      for (PopUpClass* q : PaletteTable)
        if (q && q->WindowId == key) {
          q->IsShown = 1;
          NoteShown(q, true);
        }
      return 0;
    case 8:
      if (PopUpClass* q = FindByWindow(key)) {
        if (OwnWindow(q)) Window::SetDrawPort(q->WindowId, 2);
        q->IsShown = 1;
        NoteShown(q, true);
      }
      return 0;
    default: return 0;
  }
}

void PopUpClass::SetOrientation(short o) {
  if (o == Orientation || (o != kHorizontalPalette && o != kVerticalPalette)) return;
  plat::Rect screen{};
  plat::GetWindowRect(GetViewWindowHandle(WindowId), &screen);
  const int dx = std::abs(screen.left - PosX), dy = std::abs(screen.top - PosY);
  Window* rec = OwnWindow(this);
  short stored[4] = {0, 0, 0, 0};
  if (!rec) {
    AssertFailed("false", "popup", __LINE__);
  } else {
    stored[0] = rec->left, stored[1] = rec->top, stored[2] = rec->right, stored[3] = rec->bottom;
    if (o == kHorizontalPalette) {
      std::swap(stored[0], stored[1]);
      std::swap(stored[2], stored[3]);
    }
    // The frame's offsets trade places as the caption moves from the top to
    // the left side or back.
    const int shift = dx - dy;
    PosX = static_cast<short>(PosX - shift);
    PosY = static_cast<short>(PosY + shift);
  }
  Orientation = o;
  std::swap(NumCols, NumRows);
  const short selection = Selection;
  Unregister();
  Layout(selection);
  if (rec) {
    if (Window* made = OwnWindow(this)) {
      made->left = stored[0], made->top = stored[1], made->right = stored[2], made->bottom = stored[3];
      Window::OnResize(made);
    }
  }
  Draw(2, -1, -1);
}

void PopUpClass::Relayout(short frameStyle) {
  FrameStyle = frameStyle;
  Window* rec = OwnWindow(this);
  if (!rec) return;
  // The window keeps its place and its table slot; only its size follows
  // the new frame. A folded window opens first, or its record would keep
  // the old size.
  rec->RestoreSize();
  SizeViewWindow(WindowId, GetPixelWidth(), GetHeight());
  Window::OnResize(rec);
  if (IsShown) Draw(2, -1, -1);
}

void PopUpClass::RebuildWindow() {
  Unregister();
  Layout(0);
  if (Window* made = OwnWindow(this))
    Window::OnResize(made);
  else
    AssertFailed("0!=pWndClass", "popup", __LINE__);
  Draw(2, -1, -1);
}

void PopUpClass::Unregister() {
  if (Window* rec = OwnWindow(this)) Window::Remove(rec);
  WindowId = 0;
  for (PopUpClass*& slot : PaletteTable)
    if (slot == this) slot = nullptr;
}

short OnPaletteDoubleClick(PopUpClass* palette) {
  if (!palette) return 0;
  palette->SelectionFlag = 1;
  if (palette->OnActivate) palette->OnActivate(palette, 1);
  return 1;
}

int ShownPaletteWindows(short* ids, int capacity) {
  int n = 0;
  for (const PopUpClass* p : PaletteTable) {
    if (!p || !p->IsShown || !OwnWindow(p) || n >= capacity) continue;
    if (ids) ids[n] = p->WindowId;
    ++n;
  }
  return n;
}
