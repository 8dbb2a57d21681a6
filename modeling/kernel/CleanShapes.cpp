#include "kernel/src/CleanShapes.h"

#include <BinTools.hxx>

#include <algorithm>
#include <deque>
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
  // Binary, every number whole: the text form writes 15 digits, so shapes
  // a few bits apart read alike there, and one found clean stood for its
  // neighbour that crossed.
  std::ostringstream content(std::ios::out | std::ios::binary);
  BinTools::Write(shape, content, Standard_False, Standard_False, BinTools_FormatVersion_CURRENT);
  return std::move(content).str();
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
