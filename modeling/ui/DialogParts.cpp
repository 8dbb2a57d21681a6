#include "ui/DialogParts.h"

#include <algorithm>

#include "plat/surface_text.h"
#include "plat/window.h"
#include "ui/DialogWindows.h"
#include "windows/system/ProgramWindows.h"

zolRect DialogRect(int left, int top, int right, int bottom) {
  zolRect r;
  r.Set(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
        static_cast<std::int16_t>(bottom));
  return r;
}

namespace {
// What a title bar shows besides its caption, and the size of its bold text.
constexpr int kTitleBarExtras = 100, kTitleTextHeight = 13;
}  // namespace

int WidthForCaption(const char* caption, int layoutWidth) {
  if (!caption || !*caption) return layoutWidth;
  return std::max(layoutWidth, plat::SurfaceTextExtent(caption, kTitleTextHeight, true).x + kTitleBarExtras);
}

zolPlainControl::zolPlainControl(zolDialog* dialog, std::int16_t type, std::int32_t id, plat::Wnd window)
    : zolControl(dialog, type, id, 0) {
  sysObj = window;
  dialog->AddControl(this);
}

zolControl* AddStaticText(zolDialog* dialog, std::int32_t id, const zolRect& rect, const char* text,
                          std::uint32_t flags) {
  if (!dialog || !dialog->GetSysObj()) return nullptr;
  return new zolPlainControl(dialog, kTypeText, id, CreateStaticWindow(dialog->GetSysObj(), id, rect, flags, text));
}

zolControl* AddGroupBox(zolDialog* dialog, std::int32_t id, const zolRect& rect, const char* text) {
  if (!dialog || !dialog->GetSysObj()) return nullptr;
  return new zolPlainControl(dialog, kTypeGroupBox, id, CreateGroupBoxWindow(dialog->GetSysObj(), id, rect, 0, text));
}

std::uint32_t DialogOwnerFlag() { return FrameWindow() && plat::IsWindow(FrameWindow()) ? 0 : kDlgNoOwner; }
