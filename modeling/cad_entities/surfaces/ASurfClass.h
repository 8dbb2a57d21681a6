#pragma once
// The kernel surface entity (kind 15). Only what the kernel bridge needs
// exists yet: the bound sheet body, the release of body-derived data and the
// body in the model file. Construction types and rebuild are not built.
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

  // The record in the model file carries the body only: the construction
  // data is not kept yet.
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;

  kern::Body* Body = nullptr;
  std::uint8_t BodyPlaceholder = 0;
  // 3 when the last build failed or the stored body could not be restored.
  std::uint8_t FailState = 0;
  // The per-edge records, as a solid keeps them.
  std::vector<SolidFeature> Features;
};
