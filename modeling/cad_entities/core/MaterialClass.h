#pragma once
// The material entity (kind 14): a block of material data that older model
// files hold. Nothing reads its fields; it is kept, saved back, undone and
// regenerated like any entity, and never drawn or picked.
#include <array>
#include <cstdint>

#include "cad_entities/core/EntData.h"
#include "math/RGBColor.h"
#include "math/pt3d.h"

class MaterialClass : public EntData {
 public:
  static constexpr std::int16_t kRecordVersion = 1;
  static constexpr int kDataBytes = 40;

  // What undo keeps as one block.
  struct Block {
    RGBColor Color1, Color2;
    float Value = 0;
    Pt3D Point1, Point2, Point3;
    std::uint8_t Flag1 = 1, Flag2 = 1;
    std::array<std::uint8_t, kDataBytes> Data{};
    std::uint32_t Tag = 0;
  };

  MaterialClass();

  Block Own;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  bool Regenerate() override;
};

// Puts a block back into a material entity; 0 when the entity is none.
int RestoreMaterialBlock(EntData* entity, const MaterialClass::Block& block);
