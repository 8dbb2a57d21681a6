#include "windows/system/PaletteSnap.h"

#include <cstdlib>

#include "plat/control.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"

namespace {

constexpr int kPaletteReach = 6;
constexpr int kScreenReach = 9;

bool IsPaletteKind(short kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 9; }

// Snaps one axis: the near edge (from) or the far edge (from + size) meets
// the line when it is within reach and nearer than the best meeting so far.
void SnapAxis(int from, int size, int line, int reach, int& best, int& pos) {
  for (const int edge : {from, from + size}) {
    const int distance = std::abs(edge - line);
    if (distance <= reach && distance < best) {
      best = distance;
      pos = from + (line - edge);
    }
  }
}

struct Lines {
  int left, right, top, bottom;
};

}  // namespace

void PaletteSnapRect(short index, short* left, short* top, short width, short height) {
  if (!left || !top) return;
  const int fromX = *left, fromY = *top;
  int x = fromX, y = fromY;
  int bestX = kScreenReach + 1, bestY = kScreenReach + 1;
  auto snapTo = [&](const Lines& l, int reach) {
    SnapAxis(fromX, width, l.left, reach, bestX, x);
    SnapAxis(fromX, width, l.right, reach, bestX, x);
    SnapAxis(fromY, height, l.top, reach, bestY, y);
    SnapAxis(fromY, height, l.bottom, reach, bestY, y);
  };
  plat::Rect screen;
  if (plat::ScreenRect(&screen)) snapTo({screen.left, screen.right, screen.top, screen.bottom}, kScreenReach);
  for (short id = 0; id < kMaxWindowRecords; ++id) {
    const Window* rec = Window::Get(id);
    if (!rec || id == index || !IsPaletteKind(rec->kind)) continue;
    const plat::Wnd wnd = GetViewWindowHandle(rec->index);
    plat::Rect other;
    if (!wnd || !plat::IsWindowVisible(wnd) || !plat::GetWindowRect(wnd, &other)) continue;
    snapTo({other.left, other.right, other.top, other.bottom}, kPaletteReach);
  }
  *left = static_cast<short>(x);
  *top = static_cast<short>(y);
}
