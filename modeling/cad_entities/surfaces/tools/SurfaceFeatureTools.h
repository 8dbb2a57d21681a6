#pragma once
// The tools of the "SurfFeature:" palette: offsets of faces and moved
// copies of planes, blends between edges, drafts along an edge, fillets
// between two faces and tangent covers over a closed boundary. Each runs
// until the tool changes; its typed values live until the program ends.
#include <cstdint>
#include <vector>

#include "misc/DataEntryBar.h"

class EntData;

extern double gBlendValue;         // 1
extern double gDraftSurfaceAngle;  // 0 degrees
extern std::int16_t gDraftAlternative;
extern std::int16_t gFilletTrim;

// What the passes of the offset tool's run made, with the distance each
// stands at from its source; a typed distance moves them all to it.
struct OffsetResult {
  EntData* entity;
  double distance;
};
extern std::vector<OffsetResult> gLastOffsetResults;

void OffsetSurfaceTool();
void BlendSurfaceTool();
void DraftSurfaceTool();
void FilletSurfaceTool();
void TangentCoverTool();

// The offsets (and plane copies) of the current selection at the remembered
// distance, in one undo group; they become the run's results.
void BuildOffsets();

void OffsetDistanceHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited,
                           std::int16_t code);
void BlendValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited, std::int16_t code);
void DraftValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited, std::int16_t code);
void FilletRadiusHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t edited,
                         std::int16_t code);

short DraftCtrlHook(short state);
short FilletCtrlHook(short state);
