#pragma once
// The kit's prototype catalogue: for every shader class the prototypes it
// offers, and for every prototype its arguments with type, default and the
// constraint (range, choices, text or accepted sub-shader classes) that the
// kit enforces and the editors show.
#include <cstdint>
#include <string>
#include <vector>

#include "renderkit/LiValue.h"

struct LiArgDef {
  std::string name;
  std::int32_t type = 0;
  LiValue def;            // numbers of the default; texts in defText
  std::string defText;
  std::int32_t kind = LI_CONSTRAINT_NONE;
  std::int32_t valueType = 0;   // type of the range limits
  std::uint32_t count = 0;      // range components or list entries
  // Range limits, low and high per component, in the array of valueType;
  // flags per limit: 1 limited, 0 open.
  std::vector<float> floats;
  std::vector<std::int32_t> ints;
  std::vector<std::int16_t> shorts;
  std::vector<std::uint32_t> list;   // choices, switch values or class ids
  std::vector<std::uint32_t> flags;
  const void* Values() const;
};

struct LiPrototypeDef {
  std::int32_t classCode = 0;
  std::string name;
  std::vector<LiArgDef> args;
  const LiArgDef* Find(const char* argName) const;
};

// The catalogue lives for the process and never changes.
const std::vector<LiPrototypeDef>& LiCatalogue();
const LiPrototypeDef* LiCatalogueFind(std::int32_t classCode, const char* name);
bool LiIsShaderClassCode(std::int32_t classCode);
