#pragma once

#include <string>
#include <string_view>

namespace sat {

// Whether a record's type name ends with the given tail ("...-curve").
inline bool EndsWith(const std::string& name, std::string_view tail) {
  return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace sat
