#pragma once
// Imprinting lines on a body: its faces split along where a sheet cuts it,
// or along curves lying on it. The body is unchanged; the result is a new
// body with the source's attributes carried (split faces keep the id on each
// piece).
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The line where the tool cuts the body, imprinted. `line` receives the
// result's edges lying on that line (none when the tool misses the body).
Outcome Imprint(const Body& body, const Body& tool, BodyPtr& out, std::vector<Ref>& line);

// The edges of the wire bodies imprinted on the faces they lie on. `line`
// receives the result's edges lying on the wires.
Outcome ImprintWires(const Body& body, const std::vector<const Body*>& wires, BodyPtr& out, std::vector<Ref>& line);

}  // namespace kern
