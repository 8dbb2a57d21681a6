#pragma once
// The kernel surface entity (kind 15). Only what the kernel bridge needs
// exists yet: the bound sheet body and the release of body-derived data.
// Construction types, rebuild and the record in the model file are not built.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidFeature.h"

namespace kern {
class Body;
}

class ASurfClass : public EntData {
 public:
  ASurfClass();
  ~ASurfClass() override;

  // Frees the data made from the body (nothing is kept yet).
  void FreeData();

  kern::Body* Body = nullptr;
  std::uint8_t BodyPlaceholder = 0;
  // The per-edge records, as a solid keeps them.
  std::vector<SolidFeature> Features;
};
