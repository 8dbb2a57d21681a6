#pragma once
// The solid entity (kind 4). Only what the kernel bridge needs exists yet: the
// bound body, the ids of the edges and faces its feature created, and the
// release of body-derived data. Feature parameters, rebuild and the record in
// the model file are not built.
#include <cstdint>
#include <vector>

#include "cad_entities/core/EntData.h"

namespace kern {
class Body;
}

class SolidClass : public EntData {
 public:
  SolidClass();
  ~SolidClass() override;

  // Frees the data made from the body (nothing is kept yet); the body itself
  // is deleted by the caller.
  void FreeData();
  // True for the primitive subtypes, which rebuild from their own parameters.
  static bool IsPrimitive(const EntData* solid);
  // Whether an export that does not ask for every solid writes this body.
  bool IncludeInExport() const { return true; }

  // The bound body, owned by the solid; null when unbound.
  kern::Body* Body = nullptr;
  // Set while a load waits for the body of a kernel data block.
  std::uint8_t BodyPlaceholder = 0;
  // Ids of the edges and faces this solid's feature created.
  std::vector<int> CreatedEdgeIds;
  std::vector<int> CreatedFaceIds;
};

// Starting from the solid and following its feature sources, the first solid
// whose created edge ids (kind 2) or face ids (kind 1) hold the id.
bool FindFeatureSolid(SolidClass* solid, int id, SolidClass** feature, int kind);
