/*
 * Builds file names from a chosen name and the names of objects. ObjectFileBase gives the base,
 * and ObjectFileNamer joins a cleaned object name to it, remembering each name given so that none
 * is given twice.
 */
#include "files/filters/ObjectFileNames.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kBaseMost = 63, kObjectNameMost = 64;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string SafePart(const std::string& name) {
  std::string safe;
  for (const char c : name.substr(0, kObjectNameMost))
    if (c != '/' && c != '\\' && !std::iscntrl(static_cast<unsigned char>(c))) safe += c;
  return safe == "." || safe == ".." ? std::string() : safe;
}

}  // namespace

std::string ObjectFileBase(const std::string& chosenName, const std::string& extension) {
  // The search ignores case but the cut keeps it: "Part.SAT" with extension "sat" gives "Part".
  const std::size_t at = Lower(chosenName).find(Lower("." + extension));
  std::string base = at == std::string::npos || extension.empty() ? chosenName : chosenName.substr(0, at);
  if (base.size() > kBaseMost) base.resize(kBaseMost);
  return base;
}

std::string ObjectFileNamer::Next(const std::string& objectName) {
  const std::string part = base_ + "_" + SafePart(objectName);
  std::string name = part + "." + extension_;
  // Names differing only in case count as taken: after "Box", an object "box" gets the ending
  // "_box_2".
  for (int n = 2; given_.count(Lower(name)); ++n) name = part + "_" + std::to_string(n) + "." + extension_;
  given_.insert(Lower(name));
  return name;
}
