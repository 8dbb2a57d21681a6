/*
 * Passes reports on to the installed hooks and skips those that are null. Scopes are counted by
 * kind in a map shared by the whole program, and the scope that brings its kind back to 0 ends the
 * reports.
 */
#include "base/ProgressReport.h"

#include <map>

namespace {

ProgressHooks gProgressHooks;
// Open scopes by kind.
std::map<std::int16_t, int> gOpenScopes;

}  // namespace

void SetProgressHooks(const ProgressHooks& hooks) { gProgressHooks = hooks; }

const ProgressHooks& CurrentProgressHooks() { return gProgressHooks; }

void ReportProgress(std::int16_t kind, const char* message, std::int32_t total, std::int32_t step,
                    std::int32_t current) {
  if (gProgressHooks.show) gProgressHooks.show(kind, message, total, step, current);
}

void ReportProgressLines(const char* message, double progress, const char* subMessage, double subProgress) {
  if (gProgressHooks.showLines) gProgressHooks.showLines(message, progress, subMessage, subProgress);
}

bool ProgressCancelled() { return gProgressHooks.cancelled && gProgressHooks.cancelled(); }

void EndProgress(std::int16_t kind) {
  if (gProgressHooks.end) gProgressHooks.end(kind);
}

ProgressScope::ProgressScope(std::int16_t kind) : kind_(kind) { ++gOpenScopes[kind]; }

// With two nested scopes the count goes from 2 to 1 without an end, then to 0.
ProgressScope::~ProgressScope() {
  if (--gOpenScopes[kind_] == 0) EndProgress(kind_);
}
