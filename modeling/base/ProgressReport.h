#pragma once
// Progress of long operations as the lower libraries report it. The shell
// shows the reports (busy cursor, status-line bar or progress dialog);
// headless, they are not shown.
#include <cstdint>

constexpr std::int16_t kProgressDialog = 1;
constexpr std::int16_t kProgressStatusBar = 2;
constexpr std::int16_t kProgressBusyCursor = 3;
// The dialog with a Cancel button, for jobs that poll ProgressCancelled;
// ended as kProgressDialog.
constexpr std::int16_t kProgressCancelDialog = 4;

struct ProgressHooks {
  void (*show)(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step,
               std::int32_t current) = nullptr;
  // Ends the reports of that kind.
  void (*end)(std::int16_t kind) = nullptr;
  // The two-line progress dialog: a message over its bar and a sub-message
  // over a second bar (fractions 0 to 1); a sub-progress below 0 shows the
  // sub-message as a line of its own under the one bar (a count, the time
  // taken). Ended as kProgressDialog.
  void (*showLines)(const char* message, double progress, const char* subMessage, double subProgress) = nullptr;
  // Whether Cancel of the kProgressCancelDialog report was pressed since the
  // job's first report (events waiting are taken first).
  bool (*cancelled)() = nullptr;
};

void SetProgressHooks(const ProgressHooks& hooks);
// The hooks installed, so that a stretch of work can run without reports and
// put them back after.
const ProgressHooks& CurrentProgressHooks();

void ReportProgress(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step,
                    std::int32_t current);
void EndProgress(std::int16_t kind);
// False while nothing shows a cancellable report.
bool ProgressCancelled();
void ReportProgressLines(const char* message, double progress, const char* subMessage, double subProgress);

// The reports of one kind for as long as an operation runs: they end when
// the scope does, on every road out of the operation. Scopes of one kind
// nest; only the outermost one ends the reports.
class ProgressScope {
 public:
  explicit ProgressScope(std::int16_t kind);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  void Report(const char* message, std::int32_t total, std::int32_t step, std::int32_t current) const {
    ReportProgress(kind_, message, total, step, current);
  }

 private:
  std::int16_t kind_;
};
