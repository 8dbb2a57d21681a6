/*
 * Writes the alert to standard error first, then shows a topmost warning box if the application
 * exists; the kind is ignored.
 */
#include "windows/system/SystemAlert.h"

#include <cstdio>

#include "plat/message_box.h"
#include "plat/process.h"
#include "plat/win32_values.h"

void Alert(int, const char* text, const char* caption) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  if (plat::ApplicationExists())
    plat::MessageBox(0, text, caption, plat::MB_OK | plat::MB_ICONWARNING | plat::MB_TOPMOST | plat::MB_TASKMODAL);
}
