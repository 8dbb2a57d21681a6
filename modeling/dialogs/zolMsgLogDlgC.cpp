#include "dialogs/zolMsgLogDlgC.h"

#include <algorithm>

#include "base/LanguageText.h"
#include "base/zolTimer.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kMsgLogDlgTitleText = 3580, kClearText = 3583;
constexpr const char* kMsgLogDlgSettingsName = "Message Log";
constexpr std::uint16_t kLeastWidth = 352, kLeastHeight = 177, kNoLimit = 0xFFFF;
constexpr std::uint32_t kScrollTicks = 3;

// Cuts at a character boundary of UTF-8 text.
std::size_t CutAt(const std::string& text, std::size_t most) {
  if (text.size() <= most) return text.size();
  std::size_t at = most;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

std::string MessageLogRow(const std::string& text) {
  std::string row;
  row.reserve(std::min(text.size(), zolMsgLogDlgC::kLongestRow));
  for (char c : text) {
    if (c == '\r' || c == '\n') continue;
    row += c == '\t' ? ' ' : c;
    if (row.size() > zolMsgLogDlgC::kLongestRow + 4) break;
  }
  row.resize(CutAt(row, zolMsgLogDlgC::kLongestRow));
  return row;
}

zolMsgLogDlgC::zolMsgLogDlgC(std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kMsgLogDlgTitleText).c_str(), DialogRect(50, 50, 519, 286),
                style | DialogOwnerFlag(), nullptr, kMsgLogDlgSettingsName) {
  if (!sysObj) return;
  SetSizeLimits(kLeastWidth, kLeastHeight, kNoLimit, kNoLimit);
  plat::Rect client{};
  plat::GetClientRect(sysObj, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  list_ = new zolListControl(this, kList, 0, ListRect(w, h));
  new zolPushBtnControl(this, kClear, 0, LanguageText(kClearText).c_str(), ButtonRect(w, h));
  EnableClear();
}

zolMsgLogDlgC::~zolMsgLogDlgC() = default;

zolRect zolMsgLogDlgC::ListRect(int width, int height) { return DialogRect(5, 5, width - 10, height - 37); }

zolRect zolMsgLogDlgC::ButtonRect(int width, int height) {
  const int button = (width - 50) / 4;
  const int left = width / 2 - button / 2;
  return DialogRect(left, height - 26, left + button - 1, height - 5);
}

int zolMsgLogDlgC::RowCount() const {
  std::int32_t count = 0;
  if (list_) list_->GetCount(&count);
  return count;
}

void zolMsgLogDlgC::EnableClear() { EnableControl(kClear, RowCount() > 0 ? 1 : 0); }

void zolMsgLogDlgC::AddMessage(const std::string& text) {
  if (!list_) return;
  int count = RowCount();
  if (maxItems_ != 0)
    for (; count > 0 && static_cast<std::uint32_t>(count) >= maxItems_; --count) list_->DeleteItem(0);
  list_->AddItem(MessageLogRow(text).c_str());
  ScrollToNewest();
  if (count == 0) EnableClear();
}

// Scrolling makes the list lay its rows out again, which costs far more than
// adding a row: a burst of records scrolls once at its start and once when
// it has passed.
class zolMsgLogDlgC::ScrollTimer : public zolTimer {
 public:
  explicit ScrollTimer(zolMsgLogDlgC& dialog) : dialog_(dialog) {
    Interval = kScrollTicks;
    OneShot = 1;
  }
  void OnEvent(std::int32_t code) override {
    zolTimer::OnEvent(code);
    if (code == kTimerExpired && pending) {
      pending = false;
      dialog_.ScrollNow();
    }
  }
  bool pending = false;

 private:
  zolMsgLogDlgC& dialog_;
};

void zolMsgLogDlgC::ScrollToNewest() {
  if (!scroll_) scroll_ = std::make_unique<ScrollTimer>(*this);
  if (scroll_->Active) {
    scroll_->pending = true;
    return;
  }
  ScrollNow();
  scroll_->Activate(1);
}

void zolMsgLogDlgC::ScrollNow() {
  const int rows = RowCount();
  if (list_ && rows > 0) list_->SetTopIndex(rows - 1);
}

void zolMsgLogDlgC::SetMaxItems(std::uint32_t count) {
  maxItems_ = count;
  if (!list_ || count == 0) return;
  int rows = RowCount();
  if (static_cast<std::uint32_t>(rows) <= count) return;
  std::int32_t top = 0;
  list_->GetTopIndex(&top);
  const int dropped = rows - static_cast<int>(count);
  for (int i = 0; i < dropped; ++i) list_->DeleteItem(0);
  // The first visible row stays on its record while that survives.
  list_->SetTopIndex(top > dropped ? top - dropped : 0);
}

void zolMsgLogDlgC::Clear() {
  if (list_) list_->Clear();
  EnableClear();
}

void zolMsgLogDlgC::Layout() {
  plat::Rect client{};
  if (!plat::GetClientRect(sysObj, &client)) return;
  const int w = client.right - client.left, h = client.bottom - client.top;
  SetControlRect(kList, ListRect(w, h));
  SetControlRect(kClear, ButtonRect(w, h));
}

void zolMsgLogDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    EnableClear();
  } else if (controlId == kIdDialog && event->reason == DLG_CLOSEREQ) {
    // Closing only hides the window; the rows stay.
    Close();
  } else if (controlId == kIdDialog && event->reason == DLG_SIZED) {
    Layout();
  } else if (controlId == kList && event->reason == LIST_SELCHANGE) {
    EnableClear();
  } else if (controlId == kList && event->reason == LIST_DBLCLK) {
    maxItems_ = 0;
  } else if (controlId == kClear && event->reason == BTN_CLICKED) {
    Clear();
  } else {
    return;
  }
  event->handled = 1;
}
