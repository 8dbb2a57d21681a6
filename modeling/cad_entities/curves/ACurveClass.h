#pragma once
// The kernel curve entity (kind 16). Only what the kernel bridge needs exists
// yet: the bound kernel entity (an edge, or a body of edges), the
// construction values and NURBS record it stores, and its record in the
// model file. Control points, evaluation and regeneration are not built.
#include <cstdint>
#include <memory>
#include <string>

#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/NurbData.h"

namespace kern {
class Body;
}

class ACurveClass : public EntData {
 public:
  ACurveClass();
  ~ACurveClass() override;

  short Save(ModelStream* stream, short mode, short fileVersion) override;
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;

  kern::Body** KernelBodySlot() override { return &KernelEntity; }
  std::uint8_t* KernelBodyPlaceholder() override { return &BodyPlaceholder; }
  std::string* KernelUnreadBody() override { return &UnreadBody; }

  kern::Body* KernelEntity = nullptr;
  std::uint8_t BodyPlaceholder = 0;
  // The stored kernel data of a body that could not be restored.
  std::string UnreadBody;

  // Persistent id of the solid edge the curve is taken from (subtype 1).
  std::int32_t PId = 0;
  // Construction values of the subtype; S4 1 keeps the curve linked to its sources.
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  double R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0, R7 = 0;
  std::uint8_t ReverseNormals = 0;
  // Bit 0: the last regeneration failed once.
  std::uint8_t DisplayMethod = 0;
  // 3 after a stored body could not be restored.
  std::uint8_t bodyState = 0;
  // The control-point form (subtype 20); null otherwise.
  std::unique_ptr<NurbData> nurbData;
};
