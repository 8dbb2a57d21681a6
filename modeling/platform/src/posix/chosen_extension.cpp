#include <strings.h>

#include <sstream>
#include <string>
#include <vector>

#include "plat/path_request.h"

namespace plat {

std::string WithChosenExtension(const std::string& path, const std::string& patterns) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  std::string words = patterns;
  for (char& c : words)
    if (c == ';') c = ' ';
  std::istringstream in(words);
  std::vector<std::string> extensions;
  for (std::string pattern; in >> pattern;) {
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) continue;
    const std::string extension = pattern.substr(2);
    if (extension.find_first_of("*?[") != std::string::npos) return path;
    extensions.push_back(extension);
  }
  for (const std::string& extension : extensions)
    if (name.size() > extension.size() + 1 && name[name.size() - extension.size() - 1] == '.' &&
        strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0)
      return path;
  return extensions.empty() ? path : path + "." + extensions.front();
}

}  // namespace plat
