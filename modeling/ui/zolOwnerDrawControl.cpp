#include "ui/zolOwnerDrawControl.h"

#include <algorithm>
#include <vector>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/SystemLanguage.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolToolTip.h"

namespace {

constexpr std::int32_t kVBarId = 1000, kHBarId = 1001, kEditId = 1002;
constexpr std::uint32_t kEditHelpText = 4761;
constexpr int kMaxStackEdit = 512;
constexpr std::uint8_t kKeyLeft = 0x80, kKeyDown = 0x83, kKeyEsc = 5, kKeyEnter = 7;

std::int32_t ChildId(std::int32_t ownerId, std::int32_t offset) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(ownerId) >> 16) * 65536u) + offset;
}

}  // namespace

zolODSliderControl::zolODSliderControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                       const zolRect& rect, zolOwnerDrawControl* owner)
    : zolSliderControl(dialog, controlId, creationFlags, rect), target(owner) {}

void zolODSliderControl::HandleEvent(zolDialog*, zolEvent* event) {
  if (!event) return;
  auto* slider = dynamic_cast<zolEventSlider*>(event);
  if (slider && target && event->reason >= SLIDER_VALCHANGE && event->reason <= SLIDER_PAGE_RIGHTDN) {
    if (TestFlags(0x2))
      target->SetVScrollPos(slider->position);
    else
      target->SetHScrollPos(slider->position);
  }
  event->handled = 1;
}

zolIPEditControl::zolIPEditControl(zolOwnerDrawControl* owner, std::int32_t controlId, std::uint32_t creationFlags,
                                   const zolRect& rect)
    : zolEditControl(owner, controlId, creationFlags, "", rect), target(owner) {}

void zolIPEditControl::HandleEvent(zolDialog* dialog, zolEvent* event) {
  if (!event || !target) return;
  const bool input = event->group == kGroupInput;
  const bool edit = event->group == kGroupEdit;
  if ((edit && event->reason == EDIT_TEXTCHANGE) || (input && (event->reason == MOUSEBTN || event->reason == KEYDOWN)) ||
      event->reason == DLG_OPENED)
    HideToolTip(1);
  if (edit && event->reason == EDIT_TEXTCHANGE) {
    target->HandleEvent(dialog, event);
  } else if (input && event->reason == MOUSEBTN) {
    event->handled = 1;
  } else if (input && event->reason == KEYDOWN) {
    if (event->key == kKeyEsc || event->key == kKeyEnter) {
      target->EndInPlaceEdit(event->key == kKeyEnter ? 1 : 0);
      event->handled = 1;
    }
  } else if (event->reason == DLG_OPENED || (edit && event->reason == EDIT_SETFOCUS)) {
    event->handled = 1;
  } else if (edit && event->reason == EDIT_KILLFOCUS) {
    // The notice comes after the press that took the focus away, which may
    // already have ended this edit and asked for the next cell's: that one
    // stays asked for.
    if (target->IsEditing(nullptr)) target->EndInPlaceEdit(1);
    event->handled = 1;
  }
}

void zolIPETimer::StartFor(zolOwnerDrawControl* forControl) {
  control = forControl;
  Activate(0);
  Activate(1);
}

void zolIPETimer::OnEvent(std::int32_t code) {
  zolTimer::OnEvent(code);
  if (code == kTimerExpired && control) control->BeginInPlaceEdit(0);
}

zolOwnerDrawControl::zolOwnerDrawControl(zolDialog* dialog, std::int32_t controlId, std::uint32_t creationFlags,
                                         const char* text, const zolRect& rect)
    : zolControl(dialog, kTypeOwnerDraw, controlId, creationFlags),
      viewWidth(static_cast<std::int16_t>(rect.Width())),
      viewHeight(static_cast<std::int16_t>(rect.Height())) {
  if (!dialog) return;
  sysObj = CreateOwnerDrawWindow(ParentWindow(), controlId, rect, text ? text : "", creationFlags);
  dialog->AddControl(this);
  if (sysObj) SetViewSize(rect.Width(), rect.Height());
}

zolOwnerDrawControl::~zolOwnerDrawControl() {
  EndInPlaceEdit(0);
  editTimer.reset();
}

std::int16_t zolOwnerDrawControl::GetPreferredRect(zolRect& rect, std::int16_t) {
  rect.right = static_cast<std::int16_t>(rect.left + viewWidth - 1);
  rect.bottom = static_cast<std::int16_t>(rect.top + viewHeight - 1);
  return 1;
}

void zolOwnerDrawControl::RectChanged(const zolRect& rect, std::int16_t, std::int16_t) {
  SetViewSize(rect.Width(), rect.Height());
  EndInPlaceEdit(1);
  UpdateScrollBars(0);
}

void zolOwnerDrawControl::SizeChanged(const zolSize& size) {
  SetViewSize(size.width, size.height);
  EndInPlaceEdit(1);
  UpdateScrollBars(0);
}

std::int16_t zolOwnerDrawControl::SetViewSize(int width, int height) {
  if (width < 1 || height < 1) return 1;
  viewWidth = static_cast<std::int16_t>(width);
  viewHeight = static_cast<std::int16_t>(height);
  UpdateScrollFlags();
  return 1;
}

std::int16_t zolOwnerDrawControl::UpdateScrollFlags() {
  zolContentExtent extent;
  const std::int16_t got = GetContentExtent(extent);
  if (!got) return 0;
  int w = viewWidth, h = viewHeight;
  odFlags &= ~(kODVBarShown | kODVScroll | kODHBarShown | kODHScroll);
  if (extent.height > h) {
    odFlags |= kODVScroll;
    w -= kODBarSize;
  }
  if (extent.width > w) {
    odFlags |= kODHScroll;
    h -= kODBarSize;
    if (!(odFlags & kODVScroll) && extent.height > h) odFlags |= kODVScroll;
  }
  if (odFlags & kODNoVBar)
    odFlags &= ~(kODVScroll | kODVBarShown);
  else if ((odFlags & kODVScroll) || !(odFlags & kODHideIdleVBar))
    odFlags |= kODVBarShown;
  if (odFlags & kODNoHBar)
    odFlags &= ~(kODHScroll | kODHBarShown);
  else if ((odFlags & kODHScroll) || !(odFlags & kODHideIdleHBar))
    odFlags |= kODHBarShown;
  return got;
}

zolODSliderControl* zolOwnerDrawControl::MakeBar(std::int32_t idOffset, std::uint32_t sliderFlags) {
  zolDialog* dialog = GetDialog();
  if (!dialog) return nullptr;
  zolRect r;
  r.Set(0, 0, 10, 10);
  // The slider adds itself to the dialog, which owns it from then on.
  auto* bar = new zolODSliderControl(dialog, ChildId(id, idOffset), sliderFlags, r, this);
  if (!dialog->HasControl(bar)) {
    delete bar;
    return nullptr;
  }
  bar->SetZOrder(0);
  bar->SetShown(0);
  return bar;
}

std::int16_t zolOwnerDrawControl::UpdateScrollBars(std::int16_t recompute) {
  if (recompute && !UpdateScrollFlags()) return 0;
  zolContentExtent extent;
  zolRect rect;
  if (!GetContentExtent(extent) || !GetRect(rect, 1)) return 0;
  const bool vWasShown = vScrollBar && vScrollBar->IsShown();
  const bool hWasShown = hScrollBar && hScrollBar->IsShown();
  const bool visible = IsShown() != 0;
  if (!vScrollBar && (odFlags & kODVBarShown)) vScrollBar = MakeBar(kVBarId, 3);
  if (!hScrollBar && (odFlags & kODHBarShown)) hScrollBar = MakeBar(kHBarId, 1);
  zolRect client = rect;
  if (odFlags & kODVBarShown) client.right = static_cast<std::int16_t>(client.right - kODBarSize);
  if (odFlags & kODHBarShown) client.bottom = static_cast<std::int16_t>(client.bottom - kODBarSize);
  if (vScrollBar) {
    vScrollBar->SetEnabled((odFlags & kODVScroll) ? 1 : 0);
    vScrollBar->SetShown((odFlags & kODVBarShown) && visible ? 1 : 0);
    if (odFlags & kODVBarShown) {
      zolRect bar;
      bar.Set(client.right - kODBarSize, client.top, client.right, client.bottom);
      bar.Offset(17, 0);
      vScrollBar->SetRect(bar, 1, 0);
      const int page = client.Height();
      const int top = std::max(extent.height - page, 0);
      vScrollBar->SetStepRange(0, static_cast<std::uint16_t>(std::max(top, 1)));
      vScrollBar->SetLineSize(static_cast<std::uint16_t>(std::max<int>(extent.vLine, 1)));
      vScrollBar->SetPageSize(static_cast<std::uint16_t>(std::max(page, 1)));
      if (vScrollPos > top) vScrollPos = static_cast<std::int16_t>(top);
      vScrollBar->SetPosition(static_cast<std::uint16_t>(vScrollPos), nullptr);
    } else {
      vScrollPos = 0;
    }
  }
  if (hScrollBar) {
    hScrollBar->SetEnabled((odFlags & kODHScroll) ? 1 : 0);
    hScrollBar->SetShown((odFlags & kODHBarShown) && visible ? 1 : 0);
    if (odFlags & kODHBarShown) {
      zolRect bar;
      bar.Set(client.left, client.bottom - kODBarSize, client.right, client.bottom);
      bar.Offset(0, 17);
      hScrollBar->SetRect(bar, 1, 0);
      const int page = client.Width();
      const int right = std::max(extent.width - page, 0);
      hScrollBar->SetStepRange(0, static_cast<std::uint16_t>(std::max(right, 1)));
      hScrollBar->SetLineSize(static_cast<std::uint16_t>(std::max<int>(extent.hLine, 1)));
      hScrollBar->SetPageSize(static_cast<std::uint16_t>(std::max(page, 1)));
      if (hScrollPos > right) hScrollPos = static_cast<std::int16_t>(right);
      hScrollBar->SetPosition(static_cast<std::uint16_t>(hScrollPos), nullptr);
    } else {
      hScrollPos = 0;
    }
  }
  const bool vShown = vScrollBar && vScrollBar->IsShown();
  const bool hShown = hScrollBar && hScrollBar->IsShown();
  if (vShown != vWasShown || hShown != hWasShown) Repaint(0);
  return vScrollBar || hScrollBar ? 1 : 0;
}

std::int16_t zolOwnerDrawControl::SetScrollPos(zolODSliderControl* bar, std::int16_t& pos, std::uint32_t shownBit,
                                               int wanted) {
  const std::int16_t previous = pos;
  if (!bar || !(odFlags & shownBit) || !bar->IsShown()) return previous;
  std::int32_t first = 0, last = 0;
  if (!bar->GetStepRange(&first, &last)) return previous;
  pos = static_cast<std::int16_t>(std::clamp(wanted, first, last));
  bar->SetPosition(static_cast<std::uint16_t>(pos), nullptr);
  EndInPlaceEdit(1);
  if (pos != previous) Repaint(0);
  return previous;
}

std::int16_t zolOwnerDrawControl::SetVScrollPos(int pos) { return SetScrollPos(vScrollBar, vScrollPos, kODVBarShown, pos); }

std::int16_t zolOwnerDrawControl::SetHScrollPos(int pos) { return SetScrollPos(hScrollBar, hScrollPos, kODHBarShown, pos); }

void zolOwnerDrawControl::ShowChanged(std::int16_t shown) {
  const auto sync = [&](zolODSliderControl* bar, std::uint32_t bit, std::int16_t pos) {
    if (!bar) return;
    if (shown && (odFlags & bit) && !bar->IsShown()) bar->SetPosition(static_cast<std::uint16_t>(pos), nullptr);
    bar->SetShown(shown && (odFlags & bit) ? 1 : 0);
  };
  sync(vScrollBar, kODVBarShown, vScrollPos);
  sync(hScrollBar, kODHBarShown, hScrollPos);
  if (editField) editField->SetShown(shown && editing ? 1 : 0);
  EndInPlaceEdit(1);
}

void zolOwnerDrawControl::EnableChanged(std::int16_t enabled) {
  const auto sync = [&](zolODSliderControl* bar, std::uint32_t bit, std::int16_t pos) {
    if (!bar) return;
    if (bar->IsShown()) bar->SetPosition(static_cast<std::uint16_t>(pos), nullptr);
    bar->SetEnabled(enabled && (odFlags & bit) ? 1 : 0);
  };
  sync(vScrollBar, kODVScroll, vScrollPos);
  sync(hScrollBar, kODHScroll, hScrollPos);
  if (editField) editField->SetEnabled(enabled && editing ? 1 : 0);
  EndInPlaceEdit(1);
}

void zolOwnerDrawControl::HandleEvent(zolDialog* dialog, zolEvent* event) {
  if (!event) return;
  if (event->group == kGroupOwnerDraw && event->reason == OWNERDRAW_PAINT) {
    OnPaint(dialog, event);
    return;
  }
  if (event->group != kGroupInput) return;
  switch (event->reason) {
    case MOUSEMOVE:
      OnMouseMove(dialog, event);
      break;
    case MOUSEBTN:
      OnMouseButton(dialog, event);
      break;
    case KEYDOWN:
      // A character typed before the asked-for editor opened (or taken in
      // before the editor had the keyboard) is the editor's: it opens at
      // once, and what is typed replaces its chosen text. Nothing typed is
      // lost to the control.
      if (event->key >= 32 && event->key < 127 && (editing || (EditPending() && BeginInPlaceEdit(0))) && editField &&
          editField->GetSysObj()) {
        plat::SendMessage(editField->GetSysObj(), plat::WM_CHAR, event->key, 0);
        event->handled = 1;
        break;
      }
      if (editing && (event->key == kKeyEnter || event->key == '\r' || event->key == kKeyEsc || event->key == 27)) {
        EndInPlaceEdit(event->key == kKeyEnter || event->key == '\r' ? 1 : 0);
        event->handled = 1;
        break;
      }
      OnKeyDown(dialog, event);
      if (!event->handled && event->key >= kKeyLeft && event->key <= kKeyDown) event->handled = 1;
      break;
    case MOUSEWHEEL:
      OnMouseWheel(dialog, event);
      break;
    default:
      break;
  }
}

std::int16_t zolOwnerDrawControl::GetEditText(char* buffer, int length) {
  if (buffer && length > 0) *buffer = '\0';
  return 1;
}

std::int16_t zolOwnerDrawControl::SetEditText(const char*) {
  Beep(0);
  return 0;
}

std::int16_t zolOwnerDrawControl::BeginInPlaceEdit(std::int16_t delayed) {
  zolDialog* dialog = GetDialog();
  if (!editField && dialog) {
    zolRect r;
    r.Set(0, 0, 20, 20);
    editField = new zolIPEditControl(this, ChildId(id, kEditId), kEditPlainBorder, r);
    dialog->AddControl(editField);
    editField->SetHelpText(LanguageText(kEditHelpText).c_str(), 0);
    editField->SetShown(0);
  }
  if (!editField) return 0;
  if (delayed && editDelay) {
    if (!editTimer) editTimer = std::make_unique<zolIPETimer>();
    editTimer->SetInterval(editDelay);
    editTimer->StartFor(this);
    return 1;
  }
  // Opened now, the editor is no longer waited for.
  if (editTimer && editTimer->Active) editTimer->Activate(0);
  if (editing) {
    Log::Warning("DUPLICATE BeginInPlaceEdit()");
    return 0;
  }
  int length = GetEditTextLength();
  if (length < 1) length = kMaxStackEdit;
  zolRect rect;
  if (!GetEditRect(rect)) return 0;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  if (!GetEditText(buffer.data(), length)) return 0;
  editing = 1;
  editField->SetShown(1);
  editField->SetRect(rect, 1, 0);
  editField->SetZOrder(0);
  editField->SetLimit(length);
  editField->SetText(buffer.data());
  editField->SetFocus(1);
  editField->SelectAll();
  if (dialog) {
    savedAllowCollapse = dialog->GetAllowCollapse();
    dialog->SetAllowCollapse(0);
    Log::Info("SetAllowCollapse (FALSE)");
  }
  OnEditBegun();
  return 1;
}

std::int16_t zolOwnerDrawControl::EndInPlaceEdit(std::int16_t commit) {
  if (editTimer && editTimer->Active) editTimer->Activate(0);
  if (!editField || !editing) return 0;
  editing = 0;
  if (zolDialog* dialog = GetDialog()) {
    if (savedAllowCollapse == -1) {
      Log::Warning("-1 == _SaveDlgAllowCollapse in EndInPlaceEdit()");
    } else {
      dialog->SetAllowCollapse(savedAllowCollapse);
      savedAllowCollapse = -1;
      Log::Info("SetAllowCollapse (_SaveDlgAllowCollapse)");
    }
  } else {
    Log::Warning("NIL == GetParentDlg()");
  }
  std::int16_t result = 0;
  if (commit) {
    int length = GetEditTextLength();
    if (length < 1) length = kMaxStackEdit;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    if (editField->GetText(buffer.data(), length + 1) >= 0) {
      result = SetEditText(buffer.data());
      UpdateScrollBars(1);
    }
  }
  editField->SetShown(0);
  OnEditEnded();
  Repaint(0);
  return result;
}

zolIPEditControl* zolOwnerDrawControl::GetInPlaceEdit(std::int16_t* active) const {
  if (active) *active = editing;
  return editField;
}

std::int16_t zolOwnerDrawControl::IsEditing(zolIPEditControl** field) const {
  if (field) *field = editField;
  return editing;
}

std::uint32_t zolOwnerDrawControl::SetBackColor(std::uint32_t color) {
  const std::uint32_t old = backColor;
  backColor = color;
  return old;
}

void zolOwnerDrawControl::Repaint(std::int16_t) {
  if (!sysObj) return;
  plat::InvalidateRect(sysObj, nullptr, true);
  plat::UpdateWindow(sysObj);
}

std::int16_t zolOwnerDrawControl::GetClientRect(zolRect& rect) const { return OwnerDrawGetClientRect(sysObj, &rect); }
