// The progress bar control: shows a position within a range; no input.
#include <QProgressBar>

#include <algorithm>

#include "controls.h"
#include "plat/control.h"
#include "plat/win32_values.h"
#include "window_table.h"

namespace plat::detail {
namespace {

QWidget* MakeProgressBar(WindowRecord&, QWidget* parent, const QString&) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

std::intptr_t ProgressProc(Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const WindowRecord* rec = Find(wnd);
  // qobject_cast gives null for a null or different widget, and such messages go to the common
  // control procedure.
  auto* bar = rec ? qobject_cast<QProgressBar*>(rec->client.data()) : nullptr;
  if (!bar) return ControlProc(wnd, message, wParam, lParam);
  switch (message) {
    case PBM_SETPOS: {
      const int old = bar->value();
      // QProgressBar ignores a value outside its range, so it is clamped first: 150 in a range of
      // 0 to 100 fills the bar instead of leaving it where it was.
      bar->setValue(std::clamp(static_cast<int>(wParam), bar->minimum(), bar->maximum()));
      return old;
    }
    case PBM_GETPOS: return bar->value();
    case PBM_SETRANGE32: {
      const int low = static_cast<int>(wParam), high = static_cast<int>(lParam);
      if (high < low) return 0;
      // Taken before the change and packed as low and high word: a range of 0 to 100 gives 100 *
      // 65536 = 6553600. A reversed range has already returned 0 without touching the bar.
      const std::intptr_t old = MakeLParam(bar->minimum(), bar->maximum());
      bar->setRange(low, high);
      return old;
    }
    default: return ControlProc(wnd, message, wParam, lParam);
  }
}

}  // namespace

void RegisterProgressClass() {
  WindowClass cls{kProgressClass, ProgressProc, 0, 0, 0, 0, 0};
  cls.makeWidget = MakeProgressBar;
  AddClass(std::move(cls));
}

}  // namespace plat::detail
