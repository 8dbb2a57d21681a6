#pragma once
// Files dropped on a window from the desktop. A window that accepts drops
// receives WM_DROPFILES with a drop handle in wParam; the handle names the
// dropped files until DragFinish. Only existing regular files reach the
// program, each by its canonical path; a drop with none of them posts nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "plat/types.h"

namespace plat {

using Drop = std::uintptr_t;  // 0 = none

bool DragAcceptFiles(Wnd, bool accept);
std::uint32_t DragFileCount(Drop);
// The path of file `index`, empty when there is no such file.
std::string DragFilePath(Drop, std::uint32_t index);
void DragFinish(Drop);

namespace test {
// A drop of these paths as the desktop would deliver it to the window (the
// paths are checked as for a real drop); false when the window takes no drops.
bool DropFiles(Wnd, const std::vector<std::string>& paths);
}  // namespace test

}  // namespace plat
