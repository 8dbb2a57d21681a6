#include "base/ProgressReport.h"

#include <map>

namespace {

ProgressHooks gHooks;
// Open scopes by kind.
std::map<std::int16_t, int> gOpenScopes;

}  // namespace

void SetProgressHooks(const ProgressHooks& hooks) { gHooks = hooks; }

const ProgressHooks& CurrentProgressHooks() { return gHooks; }

void ReportProgress(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step,
                    std::int32_t current) {
  if (gHooks.show) gHooks.show(kind, message, total, step, current);
}

void ReportProgressLines(const char* message, double progress, const char* subMessage, double subProgress) {
  if (gHooks.showLines) gHooks.showLines(message, progress, subMessage, subProgress);
}

bool ProgressCancelled() { return gHooks.cancelled && gHooks.cancelled(); }

void EndProgress(std::int16_t kind) {
  if (gHooks.end) gHooks.end(kind);
}

ProgressScope::ProgressScope(std::int16_t kind) : kind_(kind) { ++gOpenScopes[kind]; }

ProgressScope::~ProgressScope() {
  if (--gOpenScopes[kind_] == 0) EndProgress(kind_);
}
