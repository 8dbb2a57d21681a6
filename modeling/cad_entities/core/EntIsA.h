#pragma once
// Whether an entity is of class T or a class derived from it, remembered per
// class: the answer never changes for a class, and a redraw asks it of every
// entity, where a dynamic_cast walks the class tree each time.
#include <array>
#include <cstddef>
#include <typeinfo>

#include "cad_entities/core/EntData.h"

template <class T>
bool EntIsA(const EntData* entity) {
  if (!entity) return false;
  struct Known {
    const std::type_info* type = nullptr;
    bool derives = false;
  };
  thread_local std::array<Known, 8> known{};
  thread_local std::size_t next = 0;
  const std::type_info* type = &typeid(*entity);
  for (const Known& k : known)
    if (k.type == type) return k.derives;
  const bool derives = dynamic_cast<const T*>(entity) != nullptr;
  known[next] = {type, derives};
  next = (next + 1) % known.size();
  return derives;
}
