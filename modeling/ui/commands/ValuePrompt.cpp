#include "dialogs/zolInputStrDlgC.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ShellGlobals.h"

short WaitButtonUp(const char* prompt, double* value) {
  const short accepted = value ? RunInputStrDlg(prompt ? prompt : "", value) : 0;
  // The press that opened the prompt is not taken as the next input.
  while (QuitRequested == 0 && ToolChanged == 0 && PollMouse() != 0) {
  }
  return accepted;
}
