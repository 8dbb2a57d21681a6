#pragma once
// The Render Options dialog on the display options' values, in this order.
// On OK every value is written back and the answer is nonzero; on Cancel
// (and while the dialog is not built: it says "not available") 0.
#include <cstdint>
#include <string>

class EnvMapSettings;

short RunRenderOptionsDialog(std::uint8_t* staticMode, std::uint8_t* dynamicMode, std::uint8_t* nowMode,
                             std::uint8_t* flipNormals, std::uint8_t* antiAlias, std::uint8_t* zBufCurves,
                             std::uint8_t* eyeClip, std::uint8_t* facetEdges, std::uint8_t* useTransparency,
                             std::uint8_t* useClipPlanes, float* transparencyIntensity, std::int16_t* transparencyOn,
                             std::uint8_t* useEnvironmentMap, EnvMapSettings* envMap,
                             float* clipPlaneTransparencyIntensity, std::string* renderPreset);
