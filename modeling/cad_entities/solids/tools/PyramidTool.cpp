#include "cad_entities/solids/tools/PyramidTool.h"

#include "base/LastToolOptions.h"
#include "cad_entities/solids/PrimitiveSolids.h"

PolygonToolSizes gPyramidSizes;
std::int16_t gPyramidFirstRun = 1;

namespace {

const PolygonToolKind kPyramid = {
    primitive_subtypes::kPyramid,
    true,
    &gPyramidSizes,
    &gPyramidFirstRun,
    &LastPyramidSelect,
    2,
    {1130, 1131, 1133},
    1132,
    {4, 6, 5},
    {1129, 1129, 1129},
    {1123, 1125, 1127},
    {1124, 1126, 1128},
    {7323, 7324, 7325},
    {1134, 1135, 1136},
    {PyramidTool_OnValues0, PyramidTool_OnValues1, PyramidTool_OnValues2},
    true,
    true,
};

}  // namespace

void PyramidTool() { PolygonTool(kPyramid); }

void PyramidTool_Run(std::uint8_t mode) { PolygonTool_Run(kPyramid, mode); }

void PyramidTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  PolygonTool_OnValues(kPyramid, 0, texts, flag);
}
void PyramidTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  PolygonTool_OnValues(kPyramid, 1, texts, flag);
}
void PyramidTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  PolygonTool_OnValues(kPyramid, 2, texts, flag);
}
