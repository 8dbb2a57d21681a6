#pragma once

#include <cstdint>
#include <string>

#include "base/IString.h"

// A text of the language table; the empty text for an id without one.
inline std::string LocalText(std::uint32_t id) {
  LocalString s(id);
  return s.c_str() ? s.c_str() : "";
}
