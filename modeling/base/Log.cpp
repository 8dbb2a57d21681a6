/*
 * Turns log calls into time-stamped records and passes them through one Manager to its sinks,
 * where the appender filters by level and the formatter writes the line. Scopes form a chain: the
 * innermost is remembered from construction to destruction, the current one just during a
 * dispatch, so that the formatter can print the chain. An installed RepeatLimit decides in
 * Manager::Dispatch whether a record goes on to the sinks. The shared pointers are plain globals,
 * so calls have to come from one thread at a time.
 */
#include "base/Log.h"

#include <iomanip>

namespace Log {

namespace {

const Scope* g_innermost = nullptr;
const Scope* g_current = nullptr;
bool g_managerGone = false;

Record MakeRecord(int level, const std::string& text) {
  return Record{level, std::time(nullptr), text};
}

void DispatchUnscoped(int level, const std::string& text) {
  const Record record = MakeRecord(level, text);
  // An open scope takes the record even from the free functions, so the line still shows where it
  // arose.
  if (g_innermost) {
    g_innermost->Dispatch(record);
  } else if (Manager* m = Manager::Instance()) {
    m->Dispatch(record);
  }
}

}  // namespace

std::string LevelName(int level) {
  switch (level) {
    case Level::Trace: return "Trace";
    case Level::Info: return "Info";
    case Level::Warning: return "Warning";
    case Level::Error: return "Error";
    default: return {};
  }
}

// Scopes must end in the reverse order of their construction, as locals do, since the destructor
// puts back the parent saved here.
Scope::Scope(std::string name) : name_(std::move(name)), parent_(g_innermost) { g_innermost = this; }

Scope::~Scope() { g_innermost = parent_; }

void Scope::Trace(const std::string& text) const { Dispatch(MakeRecord(Level::Trace, text)); }
void Scope::Info(const std::string& text) const { Dispatch(MakeRecord(Level::Info, text)); }
void Scope::Warning(const std::string& text) const { Dispatch(MakeRecord(Level::Warning, text)); }
void Scope::Error(const std::string& text) const { Dispatch(MakeRecord(Level::Error, text)); }

void Scope::Dispatch(const Record& record) const {
  // Restoring in a destructor covers an appender that throws, and one that logs through another
  // scope while this record is being written.
  struct Restore {
    const Scope* saved = g_current;
    ~Restore() { g_current = saved; }
  } restore;
  g_current = this;
  if (Manager* m = Manager::Instance()) m->Dispatch(record);
}

const Scope* Scope::Current() { return g_current; }
const Scope* Scope::Innermost() { return g_innermost; }

void LineFormatter::Format(std::ostream& out, const Record& record) { FormatRecord(out, record); }

FileAppender::FileAppender(std::string path, int minimumLevel)
    : path_(std::move(path)), minimumLevel_(minimumLevel) {
  stream_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
}

FileAppender::~FileAppender() { Close(); }

bool FileAppender::IsOpen() const { return stream_.is_open(); }

void FileAppender::Close() {
  if (stream_.is_open()) stream_.close();
}

void FileAppender::Append(IFormatter& formatter, const Record& record) {
  if (record.level < minimumLevel_ || !stream_.is_open()) return;
  formatter.Format(stream_, record);
}

Sink::Sink(IAppender* appender, IFormatter* formatter) : formatter_(formatter), appender_(appender) {}

Sink::~Sink() {
  appender_.reset();
  formatter_.reset();
}

void Sink::Deliver(const Record& record) {
  if (appender_ && formatter_) appender_->Append(*formatter_, record);
}

Manager::Manager() : opening_(MakeRecord(Level::Info, "Session started.")) {}

Manager::~Manager() {
  Dispatch(MakeRecord(Level::Info, "Session Closed."));
  sinks_.clear();
}

Manager* Manager::Instance() {
  if (g_managerGone) return nullptr;
  struct Holder {
    Manager manager;
    // This body runs before the manager member is destroyed, so log calls made during its teardown
    // already get null, while the closing record still goes out through the manager's own
    // Dispatch.
    ~Holder() { g_managerGone = true; }
  };
  static Holder holder;
  return &holder.manager;
}

void Manager::AddAppender(Sink* sink) {
  if (!sink) return;
  sinks_.emplace_back(sink);
  // A sink added late also starts with the opening record, which keeps the time the manager was
  // built and bypasses the repeat limit.
  sink->Deliver(opening_);
}

std::unique_ptr<Sink> Manager::RemoveAppender(Sink* sink) {
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->get() == sink) {
      std::unique_ptr<Sink> owned = std::move(*it);
      sinks_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

namespace {
RepeatLimit* g_repeatLimit = nullptr;
}  // namespace

// Dispatch asks just the installed limit, so one built while another is installed has no effect.
RepeatLimit::RepeatLimit(int kept, int most) : kept_(kept), most_(most), outermost_(g_repeatLimit == nullptr) {
  if (outermost_) g_repeatLimit = this;
}

bool RepeatLimit::Admit(const Record& record) {
  for (Seen& seen : seen_)
    if (seen.level == record.level && seen.text == record.text) {
      // With kept at 5, the sixth equal record is refused and shows in times alone; one of the
      // first five counts as dropped if the total is used up. No record is counted in both.
      if (++seen.times <= kept_ && written_ < most_) {
        ++written_;
        return true;
      }
      if (seen.times <= kept_) ++dropped_;
      return false;
    }
  if (written_ >= most_) {
    ++dropped_;
    return false;
  }
  seen_.push_back({record.level, record.text, 1});
  ++written_;
  return true;
}

RepeatLimit::~RepeatLimit() {
  if (!outermost_) return;
  // Uninstalled first so that the summaries below bypass Admit, which could refuse them or grow
  // the list being walked.
  g_repeatLimit = nullptr;
  Manager* manager = Manager::Instance();
  if (!manager) return;
  for (const Seen& seen : seen_)
    if (seen.times > kept_)
      manager->Dispatch({seen.level, std::time(nullptr),
                         "The same was logged " + std::to_string(seen.times - kept_) + " more times: " + seen.text});
  if (dropped_ > 0)
    manager->Dispatch({Level::Warning, std::time(nullptr),
                       std::to_string(dropped_) + " more records were not written to keep the log short."});
}

void Manager::Dispatch(const Record& record) {
  if (g_repeatLimit && !g_repeatLimit->Admit(record)) return;
  for (const auto& sink : sinks_) sink->Deliver(record);
}

bool Manager::Wants(int level) const {
  for (const auto& sink : sinks_)
    if (sink && sink->Appender() && sink->Appender()->MinimumLevel() <= level) return true;
  return false;
}

bool Wanted(int level) {
  const Manager* m = Manager::Instance();
  return m && m->Wants(level);
}

void Trace(const std::string& text) { DispatchUnscoped(Level::Trace, text); }
void Info(const std::string& text) { DispatchUnscoped(Level::Info, text); }
void Warning(const std::string& text) { DispatchUnscoped(Level::Warning, text); }
void Error(const std::string& text) { DispatchUnscoped(Level::Error, text); }

void PrintScopeChain(std::ostream& out, const Scope* scope) {
  if (!scope) return;
  PrintScopeChain(out, scope->Parent());
  out << scope->Name() << '\\';
}

void FormatRecord(std::ostream& out, const Record& record) {
  out.fill('0');
  std::tm tm{};
  localtime_r(&record.time, &tm);
  out << std::setw(2) << tm.tm_mday << '.' << std::setw(2) << (tm.tm_mon + 1) << '.' << std::setw(4)
      << (tm.tm_year + 1900) << '.' << std::setw(2) << tm.tm_hour << ':' << std::setw(2) << tm.tm_min << ':'
      << std::setw(2) << tm.tm_sec << ':';
  out << LevelName(record.level) << ':';
  // For an Info record in scope Parse inside Load, the level is followed by Load\Parse\: and a
  // tab; without a current scope the text follows directly.
  if (const Scope* current = Scope::Current()) {
    PrintScopeChain(out, current);
    out << ":\t";
  }
  out << record.text << "\r\n";
  out.flush();
}

}  // namespace Log
