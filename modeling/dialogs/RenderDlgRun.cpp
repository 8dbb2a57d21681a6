/*
 * Runs a render dialog's own loop, or hands the dialog to a stored answerer. The answerer is tried
 * before the window check, so it works without a window.
 */
#include "dialogs/RenderDlgRun.h"

#include <utility>

#include "ui/zolDialog.h"
#include "ui/zolEvent.h"

namespace {

RenderDlgAnswerer& Answerer() {
  static RenderDlgAnswerer answerer;
  return answerer;
}

}  // namespace

void SetRenderDlgAnswerer(RenderDlgAnswerer answerer) { Answerer() = std::move(answerer); }

std::int16_t RunRenderDlg(zolDialog& dialog) {
  if (const RenderDlgAnswerer& answerer = Answerer()) {
    zolEventDlg opened(DLG_OPENED);
    dialog.DoDialog(kIdDialog, &opened);
    return answerer(dialog);
  }
  if (!dialog.GetSysObj()) return 0;
  return dialog.RunLoop();
}
