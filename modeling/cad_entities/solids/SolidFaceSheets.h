#pragma once
// Face replacement by sheets (243): one face of the base solid taken away
// and the faces of the tool body sewn in where it was. Only a closed result
// is accepted; otherwise the feature keeps its old body.
#include <cstdint>

class EntData;
class SolidClass;

inline constexpr std::uint32_t kFaceSheetsOpenText = 8743;

// The base and the tool come from the feature's replace-face link (ends 1
// and 2), the face from its face reference (auxId1). 1 on success.
short ReplaceFaceBySheets(EntData* ignored, SolidClass* solid);
short RebuildReplaceFaceBySheets(SolidClass* solid);
