#pragma once
// The log on screen: an appender of the log that shows its records as rows
// of the message log window, with its settings in "msglog.ini" ("MaxItems",
// "AutoShow"). Nothing registers it: a caller that wants the log on screen
// adds it to the log manager in a sink.
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/Log.h"

class zolMsgLogDlgC;

class zolMsgLogAppender : public Log::IAppender {
 public:
  // Made on the main thread, which alone touches the window.
  explicit zolMsgLogAppender(int threshold);
  ~zolMsgLogAppender() override;
  zolMsgLogAppender(const zolMsgLogAppender&) = delete;
  zolMsgLogAppender& operator=(const zolMsgLogAppender&) = delete;

  void SetLevel(int threshold) override { threshold_ = threshold; }
  int MinimumLevel() const override { return threshold_; }
  // Records reach the window only while it is shown ("AutoShow" shows it for
  // the first). A record logged while one is being added, or on another
  // thread, waits in a queue for the main thread.
  void Append(Log::IFormatter& formatter, const Log::Record& record) override;

  zolMsgLogDlgC* Window() const { return window_.get(); }
  bool AutoShow() const { return autoShow_; }
  // Adds the records that wait, on the main thread.
  void AddQueued();
  // Lets the records of other threads in while the window is shown.
  void StartQueueTimer();

 private:
  class QueueTimer;
  void Add(Log::IFormatter& formatter, const Log::Record& record);

  std::unique_ptr<zolMsgLogDlgC> window_;
  int threshold_;
  bool autoShow_ = false;
  bool adding_ = false;
  std::ostringstream stream_;
  std::thread::id mainThread_;
  std::mutex queueLock_;
  std::deque<std::string> queue_;
  std::unique_ptr<QueueTimer> timer_;
};

// Shows the message log window when there is one and it is hidden.
void ShowMessageLog();
