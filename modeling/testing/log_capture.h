#pragma once
// Test helper: collects the lines that the process-wide log writes while the
// capture lives (formatted as the application log writes them).
#include <sstream>
#include <string>
#include <vector>

#include "base/Log.h"

namespace zoltest {

class LogCapture {
 public:
  explicit LogCapture(int minimumLevel = Log::Level::Trace) {
    auto* appender = new Appender(lines_, minimumLevel);
    sink_ = new Log::Sink(appender, new Log::LineFormatter);
    Log::Manager::Instance()->AddAppender(sink_);
    lines_.clear();  // drop the opening record
  }
  ~LogCapture() { Log::Manager::Instance()->RemoveAppender(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // The part of each line after the time stamp ("Level:scope\...:\ttext").
  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.size() > 20 ? l.substr(20) : l);
    return out;
  }
  bool Contains(const std::string& text) const {
    for (const auto& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  void Clear() { lines_.clear(); }

 private:
  class Appender : public Log::IAppender {
   public:
    Appender(std::vector<std::string>& lines, int level) : lines_(lines), level_(level) {}
    void SetLevel(int level) override { level_ = level; }
    void Append(Log::IFormatter& formatter, const Log::Record& record) override {
      if (record.level < level_) return;
      std::ostringstream ss;
      formatter.Format(ss, record);
      std::string line = ss.str();
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      lines_.push_back(line);
    }

   private:
    std::vector<std::string>& lines_;
    int level_;
  };
  std::vector<std::string> lines_;
  Log::Sink* sink_ = nullptr;
};

}  // namespace zoltest
