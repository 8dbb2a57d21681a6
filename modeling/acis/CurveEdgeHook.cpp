/*
 * Keeps one shared maker pointer and forwards calls to it, emptying both outs before the maker
 * runs.
 */
#include "acis/CurveEdgeHook.h"

namespace {

CurveEdgeMaker gMaker = nullptr;

}  // namespace

void SetCurveEdgeMaker(CurveEdgeMaker maker) { gMaker = maker; }

short MakeCurveEdgeThroughHook(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire) {
  edge.reset();
  wire.reset();
  return gMaker ? gMaker(entity, makeWire, edge, wire) : 0;
}
