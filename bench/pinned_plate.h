#pragma once
// A plate with pins united into it: the kernel benchmarks' realistic solid.
#include <vector>

#include "kernel/Booleans.h"
#include "kernel/Primitives.h"

namespace bench {

constexpr int kColumns = 40;
constexpr double kPitch = 2.5;

// Called on every body as it is made, before any boolean (to give its faces
// and edges ids, say); null for none.
using BodyStep = void (*)(kern::Body&);

inline std::vector<kern::BodyPtr> Pins(int count, BodyStep step = nullptr) {
  std::vector<kern::BodyPtr> pins;
  for (int i = 0; i < count; ++i) {
    const double x = 1.25 + kPitch * (i % kColumns), y = 1.25 + kPitch * (i / kColumns);
    kern::BodyPtr pin;
    if (!kern::CylinderCone({x, y, -1}, {x, y, 2}, 0.5, 1, 0.5, nullptr, pin).ok()) return {};
    if (step) step(*pin);
    pins.push_back(std::move(pin));
  }
  return pins;
}

// The plate under count pins, without them.
inline kern::BodyPtr PlateBlock(int count, BodyStep step = nullptr) {
  const int rows = (count + kColumns - 1) / kColumns;
  kern::BodyPtr plate;
  if (!kern::Block({0, 0, 0}, {kPitch * kColumns, kPitch * rows, 1}, plate).ok()) return nullptr;
  if (step) step(*plate);
  return plate;
}

// Pins are united pairwise first, so that no boolean sees the growing plate
// more than once, then joined to the plate in one boolean.
inline kern::BodyPtr PinnedPlate(int count, BodyStep step = nullptr) {
  std::vector<kern::BodyPtr> pins = Pins(count, step);
  while (pins.size() > 1) {
    std::vector<kern::BodyPtr> next;
    for (size_t i = 0; i + 1 < pins.size(); i += 2) {
      if (!kern::Unite(*pins[i + 1], *pins[i]).ok()) return nullptr;
      next.push_back(std::move(pins[i]));
    }
    if (pins.size() % 2) next.push_back(std::move(pins.back()));
    pins = std::move(next);
  }
  kern::BodyPtr plate = PlateBlock(count, step);
  if (!plate) return nullptr;
  if (!pins.empty() && !kern::Unite(*pins.front(), *plate).ok()) return nullptr;
  return plate;
}

}  // namespace bench
