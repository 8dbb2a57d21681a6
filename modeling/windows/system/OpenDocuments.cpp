#include "windows/system/OpenDocuments.h"

#include <sys/stat.h>

#include "base/PathNames.h"
#include "windows/system/Window.h"

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return PathsEqual(a, b);
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool ShowOpenDocument(const std::string& path) {
  for (short id = 0; id < kMaxWindowRecords; ++id) {
    Window* rec = Window::Get(id);
    if (!rec || rec->kind != kDrawingWindow || rec->file.Untitled || rec->file.Name().empty()) continue;
    if (!SameFile(rec->file.Folder() + rec->file.Name(), path)) continue;
    Window::SetDrawPort(id, 2);
    Window::Activate(rec, 1);
    Window::RedrawAll(1);
    return true;
  }
  return false;
}
