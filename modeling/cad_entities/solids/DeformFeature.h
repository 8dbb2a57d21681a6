#pragma once
// Where a deform feature keeps its inputs. On a solid (subtype 244) they sit
// in the solid's record: the deformed face is the face id the record keeps
// for the feature's own face, the mode and step count are options, the
// height, the two factors and the push point's face parameters are values.
// On a kernel surface (construction type 58) they sit in the surface's
// construction data.
#include <cstdint>

#include "cad_entities/core/ASurfTypes.h"
#include "cad_entities/solids/SolidData.h"

inline constexpr std::uint8_t kDeformSubtype = 244;
// The steps the deformation takes and its two factors, as the tool sets them.
inline constexpr std::int16_t kDeformStepCount = 20;
inline constexpr double kDeformFactor = 2.0;

inline std::int32_t& DeformFaceId(SolidData& d) { return d.auxIndex; }
inline std::int16_t& DeformMode(SolidData& d) { return d.S1; }
inline std::int16_t& DeformSteps(SolidData& d) { return d.S3; }
inline double& DeformHeight(SolidData& d) { return d.params[0]; }
inline double& DeformFactor1(SolidData& d) { return d.params[1]; }
inline double& DeformFactor2(SolidData& d) { return d.params[2]; }
inline double& DeformU(SolidData& d) { return d.params[3]; }
inline double& DeformV(SolidData& d) { return d.params[4]; }
