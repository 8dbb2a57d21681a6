#pragma once
// The kernel curve entity (kind 16). Only what the kernel bridge needs exists
// yet: the bound kernel entity (an edge, or a body of edges). Control points,
// evaluation and the record in the model file are not built.
#include <cstdint>

#include "cad_entities/core/EntData.h"

namespace kern {
class Body;
}

class ACurveClass : public EntData {
 public:
  ACurveClass();
  ~ACurveClass() override;

  kern::Body* KernelEntity = nullptr;
  std::uint8_t BodyPlaceholder = 0;
};
