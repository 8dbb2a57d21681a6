#pragma once
// Working notices of the kernel bridge (loading and importing kernel data).
// The status line is not built yet: notices go to the log.
#include <cstdint>

void KernelStatusNotice(std::uint32_t textId);
