#pragma once
// Process-wide log: records with a level and a time stamp, reported inside
// nested named scopes and handed to every installed appender.

#include <ctime>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Log {

namespace Level {
constexpr int Trace = 1, Info = 2, Warning = 3, Error = 4;
}

struct Record {
  int level = Level::Info;
  std::time_t time = 0;
  std::string text;
};

std::string LevelName(int level);

class Scope {
 public:
  explicit Scope(std::string name);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  void Trace(const std::string& text) const;
  void Info(const std::string& text) const;
  void Warning(const std::string& text) const;
  void Error(const std::string& text) const;
  void Discard(const std::string&) const {}
  void Dispatch(const Record& record) const;

  const std::string& Name() const { return name_; }
  const Scope* Parent() const { return parent_; }

  static const Scope* Current();
  static const Scope* Innermost();

 private:
  std::string name_;
  const Scope* parent_;
};

class IFormatter {
 public:
  virtual ~IFormatter() = default;
  virtual void Format(std::ostream& out, const Record& record) = 0;
};

class LineFormatter : public IFormatter {
 public:
  void Format(std::ostream& out, const Record& record) override;
};

class IAppender {
 public:
  virtual ~IAppender() = default;
  virtual void SetLevel(int minimumLevel) = 0;
  // The lowest level the appender keeps; records below it are dropped.
  virtual int MinimumLevel() const { return Level::Trace; }
  virtual void Append(IFormatter& formatter, const Record& record) = 0;
};

// Writes records to a file that is emptied when the appender opens it.
// Lines end with CR LF.
class FileAppender : public IAppender {
 public:
  FileAppender(std::string path, int minimumLevel);
  ~FileAppender() override;
  bool IsOpen() const;
  void Close();
  const std::string& Path() const { return path_; }
  void SetLevel(int minimumLevel) override { minimumLevel_ = minimumLevel; }
  int MinimumLevel() const override { return minimumLevel_; }
  void Append(IFormatter& formatter, const Record& record) override;

 private:
  std::string path_;
  std::ofstream stream_;
  int minimumLevel_;
};

class Sink {
 public:
  Sink(IAppender* appender, IFormatter* formatter);
  virtual ~Sink();
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  void Deliver(const Record& record);
  IAppender* Appender() const { return appender_.get(); }

 private:
  std::unique_ptr<IFormatter> formatter_;
  std::unique_ptr<IAppender> appender_;
};

class Manager {
 public:
  Manager();
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  // The process-wide manager; null once it has been destroyed at exit.
  static Manager* Instance();

  void AddAppender(Sink* sink);
  // Takes an installed sink out of the list and hands it back to the caller.
  std::unique_ptr<Sink> RemoveAppender(Sink* sink);
  void Dispatch(const Record& record);
  // Whether an installed appender keeps records of the level.
  bool Wants(int level) const;

 private:
  std::vector<std::unique_ptr<Sink>> sinks_;
  Record opening_;
};

// While one lives, the process-wide log writes a record whose level and
// text it has written `kept` times already only as a count, and at most
// `most` records in all; when the outermost ends, one record per repeated
// text says how many more there were, and one how many others were not
// written. A reader of a damaged file logs the same complaint for every
// record it cannot read: this keeps the log to a few lines of each.
class RepeatLimit {
 public:
  explicit RepeatLimit(int kept = 5, int most = 500);
  ~RepeatLimit();
  RepeatLimit(const RepeatLimit&) = delete;
  RepeatLimit& operator=(const RepeatLimit&) = delete;

  // Whether the record is written; counts it when not.
  bool Admit(const Record& record);

 private:
  struct Seen {
    int level;
    std::string text;
    int times;
  };
  int kept_;
  int most_;
  int written_ = 0;
  int dropped_ = 0;
  bool outermost_;
  std::vector<Seen> seen_;
};

// Whether a record of the level would be kept anywhere; callers that build
// costly texts ask first.
bool Wanted(int level);

void Trace(const std::string& text);
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);

void PrintScopeChain(std::ostream& out, const Scope* scope);
void FormatRecord(std::ostream& out, const Record& record);

}  // namespace Log
