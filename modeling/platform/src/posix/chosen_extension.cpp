/*
 * Appends the first plain extension of the chosen patterns to a path whose last component does not
 * already fit the chosen or the offered patterns. WithChosenExtension cuts the name off the path,
 * PlainExtensions turns each pattern list into bare extensions, and EndsInAny compares the name
 * with them.
 */
#include <QString>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "plat/path_request.h"

namespace {

// The plain extensions of "*.a *.b" or "*.a;*.b"; wild tells whether one of
// the patterns fits every name.
std::vector<std::string> PlainExtensions(const std::string& patterns, bool* wild) {
  std::string words = patterns;
  for (char& c : words)
    if (c == ';') c = ' ';
  std::istringstream in(words);
  std::vector<std::string> extensions;
  for (std::string pattern; in >> pattern;) {
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) continue;
    const std::string extension = pattern.substr(2);
    if (extension.find_first_of("*?[") != std::string::npos) {
      // A wildcard anywhere in the extension counts: "*.dw?" sets wild as "*.*" does, and the
      // caller then leaves the path as it is.
      if (wild) *wild = true;
      continue;
    }
    extensions.push_back(extension);
  }
  return extensions;
}

bool EndsIn(const std::string& name, const std::string& extension) {
  // The size test keeps the index from wrapping and asks for a character before the dot: for
  // "dwg", "a.dwg" passes (5 > 4) and ".dwg" does not (4 > 4).
  return name.size() > extension.size() + 1 && name[name.size() - extension.size() - 1] == '.' &&
         QString::fromStdString(name.substr(name.size() - extension.size()))
                 .compare(QString::fromStdString(extension), Qt::CaseInsensitive) == 0;
}

// Formats known under more than one extension: a name in any of them fits
// a pattern of one of them.
constexpr const char* kSameFormat[][3] = {
    {"jpeg", "jpg", "jpe"}, {"tif", "tiff", nullptr}, {"stp", "step", nullptr}, {"igs", "iges", nullptr}};

bool EndsInAny(const std::string& name, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    if (EndsIn(name, extension)) return true;
    for (const auto& names : kSameFormat) {
      const bool listed = std::any_of(std::begin(names), std::end(names), [&](const char* other) {
        return other && QString::fromStdString(extension).compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
      });
      // With "jpg" wanted, "photo.JPE" fits, because both stand in the same row.
      if (listed && std::any_of(std::begin(names), std::end(names),
                                [&](const char* other) { return other && EndsIn(name, other); }))
        return true;
    }
  }
  return false;
}

}  // namespace

namespace plat {

std::string WithChosenExtension(const std::string& path, const std::string& patterns, const std::string& offered) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  bool wild = false;
  const std::vector<std::string> extensions = PlainExtensions(patterns, &wild);
  // With patterns "*.dwg" and offered "*.dwg;*.dxf", "plan.dxf" stays and "plan.v2" becomes
  // "plan.v2.dwg".
  if (wild || EndsInAny(name, extensions) || EndsInAny(name, PlainExtensions(offered, nullptr))) return path;
  return extensions.empty() ? path : path + "." + extensions.front();
}

}  // namespace plat
