#include "cad_entities/solids/tools/PrismTool.h"

#include "base/LastToolOptions.h"
#include "cad_entities/solids/PrimitiveSolids.h"

PolygonToolSizes gPrismSizes;
std::int16_t gPrismFirstRun = 1;

namespace {

const PolygonToolKind kPrism = {
    primitive_subtypes::kPrism,
    false,
    &gPrismSizes,
    &gPrismFirstRun,
    &LastPrismSelect,
    2,
    {1111, 1118, 1119},
    0,
    {4, 6, 6},
    {1112, 1115, 1115},
    {1108, 1113, 1116},
    {1109, 1114, 1117},
    {7320, 7321, 7322},
    {1120, 1121, 1122},
    {PrismTool_OnValues0, PrismTool_OnValues1, PrismTool_OnValues2},
    false,
    false,
};

}  // namespace

void PrismTool() { PolygonTool(kPrism); }

void PrismTool_Run0() { PolygonTool_Run(kPrism, 0); }
void PrismTool_Run1() { PolygonTool_Run(kPrism, 1); }
void PrismTool_Run2() { PolygonTool_Run(kPrism, 2); }

void PrismTool_OnValues0(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  PolygonTool_OnValues(kPrism, 0, texts, flag);
}
void PrismTool_OnValues1(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  PolygonTool_OnValues(kPrism, 1, texts, flag);
}
void PrismTool_OnValues2(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  PolygonTool_OnValues(kPrism, 2, texts, flag);
}
