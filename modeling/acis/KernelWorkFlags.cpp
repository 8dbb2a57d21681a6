/*
 * Keeps one set of kernel work flags for the whole process, made on the first call and handed out
 * by reference, so later callers see each change.
 */
#include "acis/KernelWorkFlags.h"

#include "cad_entities/core/AppContext.h"

KernelWorkFlags& KernelWork() {
  static KernelWorkFlags flags;
  return flags;
}

QuietKernelWork::QuietKernelWork(bool progressToo) : progressToo_(progressToo) {
  if (globals) {
    escape_ = globals->EscapePollEnabled;
    globals->EscapePollEnabled = 0;
  }
  progress_ = KernelWork().AllowProgress;
  if (progressToo_) KernelWork().AllowProgress = 0;
}

QuietKernelWork::~QuietKernelWork() {
  if (globals) globals->EscapePollEnabled = escape_;
  if (progressToo_) KernelWork().AllowProgress = progress_;
}
