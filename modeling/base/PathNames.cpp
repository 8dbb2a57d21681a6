#include "base/PathNames.h"

#include <string_view>

#include "base/AsciiCase.h"

namespace {

constexpr const char* kSeparators = "\\/";

std::string LastComponent(const std::string& s, std::string::size_type sep) {
  return sep == std::string::npos ? s : s.substr(sep + 1);
}

// Drops a trailing ".." together with the component it cancels; returns the
// position of the last separator left (npos when none).
std::string::size_type ResolveParent(std::string& s, std::string::size_type sep) {
  if (sep == std::string::npos || s.compare(sep + 1, std::string::npos, "..") != 0) return sep;
  s.erase(sep);
  const auto before = s.find_last_of(kSeparators);
  if (before != std::string::npos) s.erase(before);
  return s.find_last_of(kSeparators);
}

}  // namespace

std::string PathFileName(const std::string& path) {
  const auto sep = path.find_last_of(kSeparators);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

bool PathsEqual(const std::string& first, const std::string& second) {
  // Most paths compared differ in their file names: those are told apart
  // without copying the paths (a name ".." cancels the one before it).
  const auto lastA = first.find_last_of(kSeparators), lastB = second.find_last_of(kSeparators);
  if (lastA != std::string::npos && lastB != std::string::npos) {
    const std::string_view nameA = std::string_view(first).substr(lastA + 1);
    const std::string_view nameB = std::string_view(second).substr(lastB + 1);
    if (nameA != ".." && nameB != ".." && !AsciiEqualNoCase(nameA, nameB)) return false;
  }
  std::string a = first;
  std::string b = second;
  while (!a.empty() && !b.empty()) {
    auto sa = a.find_last_of(kSeparators);
    auto sb = b.find_last_of(kSeparators);
    if (sa == std::string::npos || sb == std::string::npos) break;
    sa = ResolveParent(a, sa);
    sb = ResolveParent(b, sb);
    if (!AsciiEqualNoCase(LastComponent(a, sa), LastComponent(b, sb))) return false;
    if (sa != std::string::npos) a.erase(sa);
    if (sb != std::string::npos) b.erase(sb);
  }
  return AsciiEqualNoCase(a, b);
}

std::string FolderOfPath(const std::string& path) {
  if (path.empty()) return "";
  const std::size_t last = path.size() > 1 ? path.find_last_of("/\\:", path.size() - 2) : std::string::npos;
  return last == std::string::npos ? path.substr(0, 1) : path.substr(0, last + 1);
}
