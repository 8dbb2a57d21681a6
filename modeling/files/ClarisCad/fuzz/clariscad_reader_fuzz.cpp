// Fuzz target of the ClarisCAD reader: each input is read and decoded as a
// whole drawing; every value of the model must be finite and every group
// within the nesting limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/ClarisCad/ClarisCadReader.h"
#include "files/ClarisCad/MacRomanText.h"

namespace {

using namespace ClarisCad;

void Check(float value) {
  if (!std::isfinite(value)) __builtin_trap();
}
void Check(const FloatPt& p) {
  Check(p.x);
  Check(p.y);
}

void Walk(const EntityList& list, int depth) {
  if (depth > ClarisCadReader::kMostNesting) __builtin_trap();
  for (int i = 0; i < list.Count(); ++i) {
    const EntBase* e = list.Get(i);
    if (!e) __builtin_trap();
    Check(e->penWidth);
    Check(e->arrowSize);
    switch (e->kind) {
      case Kind::kLine: Check(static_cast<const EntLine*>(e)->end); break;
      case Kind::kRect:
        for (const EntLine& edge : static_cast<const EntRect*>(e)->edges) Check(edge.start);
        break;
      case Kind::kRoundRect:
        for (const EntArc& corner : static_cast<const EntRoundRect*>(e)->corners) Check(corner.centre);
        break;
      case Kind::kText: {
        const auto* text = static_cast<const EntText*>(e);
        Check(text->angle);
        if (MacRomanToUtf8(text->text).size() > 3 * text->text.size()) __builtin_trap();
        break;
      }
      case Kind::kGroup: Walk(static_cast<const EntGroup*>(e)->members, depth + 1); break;
      case Kind::kOval: Check(static_cast<const EntOval*>(e)->verticalRadius); break;
      case Kind::kPoint: Check(static_cast<const EntPoint*>(e)->position); break;
      case Kind::kArc: {
        const auto* arc = static_cast<const EntArc*>(e);
        Check(arc->centre);
        Check(arc->endAngle);
        break;
      }
      case Kind::kPoly: Walk(static_cast<const EntPoly*>(e)->points, depth); break;
      case Kind::kFree: Walk(static_cast<const EntFree*>(e)->points, depth); break;
      default: __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ClarisCadReader reader(std::vector<std::uint8_t>(data, data + size));
  if (!reader.Read()) return 0;
  if (!reader.Parse()) __builtin_trap();
  Walk(reader.TopLevel(), 0);
  return 0;
}
