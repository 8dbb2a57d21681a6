#pragma once
// Carrying attributes from the inputs of an operation to its result.
#include <BRepTools_History.hxx>

#include <vector>

#include "kernel/src/BodyData.h"

namespace kern::detail {

// Fills result.items from the inputs' tables. Items present unchanged in the
// result keep their attributes; images of modified items without a value of
// their own take the original's (the first holder in input order and kernel
// order wins, so split pieces share a value); removed and generated items get
// nothing. A null history carries only unchanged items.
void CarryAttributes(const std::vector<const BodyData*>& inputs,
                     const BRepTools_History* history, BodyData& result);

}  // namespace kern::detail
