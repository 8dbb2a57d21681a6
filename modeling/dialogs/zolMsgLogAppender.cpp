/*
 * Routes log records into a message window that belongs to the main thread. Records from other
 * threads, and those logged while the window is adding one, are formatted at once and wait in a
 * locked queue; the main thread empties it after each record of its own and from a timer. Records
 * that reach a hidden window are dropped. The file's two globals let ShowMessageLog find the
 * current window and restart the timer.
 */
#include "dialogs/zolMsgLogAppender.h"

#include <string>
#include <utility>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/zolTimer.h"
#include "dialogs/zolMsgLogDlgC.h"

namespace {

constexpr const char* kSettingsFile = "msglog.ini";
constexpr const char* kMsgLogAppenderSection = "Message Log";
constexpr FolderID kMsgLogAppenderEnvironFolder = 2;
constexpr std::uint32_t kDefaultMaxItems = 100;
// Modeless, resizable, with a system menu.
constexpr std::uint32_t kWindowStyle = kDlgResizable | kDlgSystemMenu;
// Records of other threads wait at most this long (ticks of 1/60 s) while
// the window is shown.
constexpr std::uint32_t kQueueTicks = 6;

zolMsgLogDlgC* gMessageLogWindow = nullptr;
zolMsgLogAppender* gMessageLogAppender = nullptr;

}  // namespace

// Adds the records of other threads while the window is shown; it stops
// itself once the window is hidden.
class zolMsgLogAppender::QueueTimer : public zolTimer {
 public:
  explicit QueueTimer(zolMsgLogAppender& owner) : owner_(owner) { Interval = kQueueTicks; }
  void OnEvent(std::int32_t code) override {
    zolTimer::OnEvent(code);
    if (code != kTimerExpired) return;
    owner_.AddQueued();
    // ShowMessageLog starts the timer again when the window is next shown.
    if (!owner_.Window() || !owner_.Window()->IsShown()) Activate(0);
  }

 private:
  zolMsgLogAppender& owner_;
};

zolMsgLogAppender::zolMsgLogAppender(int threshold)
    : window_(std::make_unique<zolMsgLogDlgC>(kWindowStyle)),
      threshold_(threshold),
      mainThread_(std::this_thread::get_id()),
      timer_(std::make_unique<QueueTimer>(*this)) {
  gMessageLogWindow = window_.get();
  gMessageLogAppender = this;
  const IniFile settings(FILE_GetFolderPath(kMsgLogAppenderEnvironFolder, kSettingsFile));
  window_->SetMaxItems(settings.GetUINT32(kMsgLogAppenderSection, "MaxItems", kDefaultMaxItems));
  autoShow_ = settings.GetBool(kMsgLogAppenderSection, "AutoShow", false);
}

zolMsgLogAppender::~zolMsgLogAppender() {
  if (gMessageLogAppender == this) gMessageLogAppender = nullptr;
  if (gMessageLogWindow == window_.get()) gMessageLogWindow = nullptr;
  // The timer holds a reference to this object and uses its window, so it goes first, while both
  // still exist.
  timer_.reset();
}

void zolMsgLogAppender::Append(Log::IFormatter& formatter, const Log::Record& record) {
  if (record.level < threshold_) return;
  if (std::this_thread::get_id() != mainThread_) {
    // Formatted here because the record is not kept; stream_ is left to the main thread.
    std::ostringstream text;
    formatter.Format(text, record);
    const std::lock_guard<std::mutex> lock(queueLock_);
    queue_.push_back(text.str());
    return;
  }
  if (adding_) {
    // A record logged by the window's own work while it adds one: after it.
    std::ostringstream text;
    formatter.Format(text, record);
    const std::lock_guard<std::mutex> lock(queueLock_);
    queue_.push_back(text.str());
    return;
  }
  Add(formatter, record);
}

void zolMsgLogAppender::Add(Log::IFormatter& formatter, const Log::Record& record) {
  if (autoShow_ && !window_->IsShown()) ShowMessageLog();
  if (!window_->IsShown()) {
    AddQueued();
    return;
  }
  adding_ = true;
  // Empties the reused stream and resets its error state, so one failed format does not silence
  // later records.
  stream_.str(std::string());
  stream_.clear();
  formatter.Format(stream_, record);
  window_->AddMessage(stream_.str());
  // Must be cleared before AddQueued, which returns at once while it is set.
  adding_ = false;
  AddQueued();
}

void zolMsgLogAppender::AddQueued() {
  if (adding_ || std::this_thread::get_id() != mainThread_) return;
  adding_ = true;
  for (;;) {
    std::string text;
    {
      // The lock covers just the removal. AddMessage may log and so enter Append, which takes the
      // same non-recursive mutex; such records join the queue and this loop picks them up.
      const std::lock_guard<std::mutex> lock(queueLock_);
      if (queue_.empty()) break;
      text = std::move(queue_.front());
      queue_.pop_front();
    }
    // A hidden window drops what waits, as it drops every record.
    if (window_->IsShown()) window_->AddMessage(text);
  }
  adding_ = false;
}

void zolMsgLogAppender::StartQueueTimer() {
  if (timer_) timer_->Activate(1);
}

void ShowMessageLog() {
  zolMsgLogDlgC* window = gMessageLogWindow;
  if (!window || !window->GetSysObj() || window->IsShown()) return;
  window->RunLoop();
  // Started after the window is up, since a tick that finds it hidden stops the timer.
  if (gMessageLogAppender && gMessageLogAppender->Window() == window) gMessageLogAppender->StartQueueTimer();
}
