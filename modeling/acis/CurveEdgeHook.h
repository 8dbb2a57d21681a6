#pragma once
// The curve-edge builders live with the curve classes, above the bridge;
// the curve library installs their dispatcher here at start-up so that the
// bridge can turn any curve entity into a kernel edge or a one-edge wire
// (same form as the builders: entity, make-wire flag, out edge, out wire).
#include "kernel/Body.h"

class EntData;

using CurveEdgeMaker = short (*)(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
void SetCurveEdgeMaker(CurveEdgeMaker maker);

// The installed builder's answer; 0 with empty outs when none is installed.
short MakeCurveEdgeThroughHook(EntData* entity, short makeWire, kern::BodyPtr& edge, kern::BodyPtr& wire);
