#pragma once
// A shader record of the model file whose shader the kit could not make,
// kept as it was read so that the next save writes it back unchanged.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/RGBColor.h"
#include "math/pt3d.h"

struct zolKeptShaderRecord;

struct zolKeptShaderEntry {
  std::int32_t type = 0;
  std::string name;
  std::int32_t integer = 0;  // INT32, UINT32, ENUM, BITFIELD; BOOLEAN's character
  float single = 0;
  double real = 0;
  RGBColor colour;
  Pt3D first, second;  // VECTOR and POINT in first; BOUNDS in both
  std::string text;
  std::shared_ptr<const zolKeptShaderRecord> nested;  // SHADER; null for the no-shader form
};

struct zolKeptShaderRecord {
  std::int32_t classCode = 0;
  std::string prototype;
  std::vector<zolKeptShaderEntry> entries;
};
