#pragma once
// System message boxes. The box is waited for by a pump loop, so timers and
// hand-over records are served while it is shown.
#include <cstdint>
#include <functional>
#include <string>

#include "plat/types.h"

namespace plat {

// Returns IDOK, IDCANCEL, IDYES, IDNO...; 0 when no box could be shown.
// MB_TOPMOST with MB_TASKMODAL keeps the box above every window of the program
// and disables all of them meanwhile; otherwise only the owner is disabled.
int MessageBox(Wnd owner, const char* text, const char* caption, std::uint32_t mbFlags);

struct MessageBoxRequest {
  Wnd owner = 0;
  std::string text, caption;
  std::uint32_t flags = 0;
};
// Scripted runs (tests, batch runs without a user) answer boxes through this
// instead of showing them; an empty function restores the real boxes.
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace plat
