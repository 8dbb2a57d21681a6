// System message boxes, waited for by a pump loop with their owners disabled.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <vector>

#include "app.h"
#include "owned_windows.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "capture_target.h"
#include "window_table.h"

namespace plat {
namespace {

MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}

struct ButtonSet {
  std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

ButtonSet ButtonsFor(std::uint32_t flags) {
  using B = QMessageBox;
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{{B::Ok, IDOK}, {B::Cancel, IDCANCEL}}};
    case MB_ABORTRETRYIGNORE: return {{{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}}};
    case MB_YESNOCANCEL: return {{{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}}};
    case MB_YESNO: return {{{B::Yes, IDYES}, {B::No, IDNO}}};
    case MB_RETRYCANCEL: return {{{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}}};
    default: return {{{B::Ok, IDOK}}};
  }
}

QMessageBox::Icon IconFor(std::uint32_t flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

int MessageBox(Wnd owner, const char* text, const char* caption, std::uint32_t flags) {
  if (Answerer()) return Answerer()({owner, text ? text : "", caption ? caption : "", flags});
  if (!detail::EnsureApplicationForWindows()) return 0;

  QPointer<QMessageBox> box = new QMessageBox;
  box->setAttribute(Qt::WA_DeleteOnClose, false);
  box->setWindowTitle(QString::fromUtf8(caption ? caption : ""));
  box->setText(QString::fromUtf8(text ? text : ""));
  box->setIcon(IconFor(flags));
  const ButtonSet set = ButtonsFor(flags);
  QMessageBox::StandardButtons standard;
  for (const auto& b : set.buttons) standard |= b.first;
  box->setStandardButtons(standard);
  const std::size_t def = (flags & MB_DEFMASK) >> 8;
  if (def < set.buttons.size()) box->setDefaultButton(set.buttons[def].first);

  // A task-modal box disables every window of the program, others their owner only.
  std::vector<QPointer<QWidget>> disabled;
  auto disable = [&](QWidget* w) {
    if (w && w != box && w->isEnabled()) {
      if (const detail::WindowRecord* rec = detail::FindByWidget(w); rec && rec->outer == w)
        detail::CancelCaptureInside(rec->id);
      w->setEnabled(false);
      disabled.emplace_back(w);
    }
  };
  if ((flags & MB_TASKMODAL) || owner == 0) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (detail::WidgetHandle(w)) disable(w);
  } else if (detail::WindowRecord* rec = detail::Find(owner); rec && rec->outer) {
    disable(rec->outer->window());
  }
  if (flags & (MB_TOPMOST | MB_SYSTEMMODAL)) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  // Without an owner the window manager may place the box behind the
  // program's windows, which it has just disabled.
  detail::KeepAboveOwner(*box, owner);

  int answer = 0;
  QObject::connect(box, &QMessageBox::finished, [&] {
    const auto clicked = box->standardButton(box->clickedButton());
    answer = IDCANCEL;
    for (const auto& b : set.buttons)
      if (b.first == clicked) answer = b.second;
    // The answer comes while the toolkit's events are taken in; without a
    // message of its own the wait below would go on until the next input,
    // which the disabled windows never get.
    PostMessage(0, WM_NULL, 0, 0);
  });
  box->open();
  while (answer == 0 && box && box->isVisible()) {
    Msg msg;
    if (!GetMessage(msg)) break;
    if (msg.wnd == 0 && msg.message == WM_NULL) continue;
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  for (auto& w : disabled)
    if (w) w->setEnabled(true);
  if (box) box->deleteLater();
  return answer;
}

}  // namespace plat
