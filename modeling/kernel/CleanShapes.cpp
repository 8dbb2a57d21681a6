#include "kernel/src/CleanShapes.h"

#include <BRepTools.hxx>

#include <algorithm>
#include <deque>
#include <locale>
#include <sstream>
#include <utility>

namespace kern::detail {

namespace {

// Enough for a result and the body it was made from; each held whole (a
// lofted bevel's body writes a few megabytes).
constexpr std::size_t kRemembered = 4;

std::deque<std::string>& Remembered() {
  thread_local std::deque<std::string> clean;
  return clean;
}

}  // namespace

std::string ContentOf(const TopoDS_Shape& shape) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  BRepTools::Write(shape, text, Standard_False, Standard_False, TopTools_FormatVersion_CURRENT);
  return std::move(text).str();
}

bool KnownClean(const std::string& content) {
  const std::deque<std::string>& clean = Remembered();
  return std::find(clean.begin(), clean.end(), content) != clean.end();
}

void RememberClean(std::string content) {
  std::deque<std::string>& clean = Remembered();
  if (std::find(clean.begin(), clean.end(), content) != clean.end()) return;
  clean.push_back(std::move(content));
  if (clean.size() > kRemembered) clean.pop_front();
}

}  // namespace kern::detail
