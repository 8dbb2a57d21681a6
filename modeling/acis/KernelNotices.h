#pragma once
// Working notices of the kernel bridge (loading and importing kernel data),
// shown in the status line. The status line installs the hook; without it
// notices go to the log.
#include <cstdint>

// Shows a message in a status-line style: a language text, or the text when given.
using KernelNoticeHook = void (*)(short style, int textId, const char* text);
void SetKernelNoticeHook(KernelNoticeHook hook);

void KernelStatusNotice(std::uint32_t textId);
// A working text of the status line only (nothing is logged without the hook).
void KernelStatusText(const char* text);
// Clears the notice.
void KernelStatusClear();
