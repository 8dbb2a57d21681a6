#pragma once
// Carrying attributes from the inputs of an operation to its result.
#include <BRepTools_History.hxx>
#include <TopTools_ListOfShape.hxx>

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

// The body's shape replaced by one an algorithm made from it, its
// attributes carried through the algorithm's history.
void SetShapeCarried(BodyData& body, const TopoDS_Shape& shape, const BRepTools_History* history);

// The face `from` of the body's shape replaced by `to`, the attributes
// carried through, and the edges' parameters and tolerances brought to
// agree again within the tolerance.
void ReplaceFaceCarried(BodyData& body, const TopoDS_Shape& from, const TopoDS_Shape& to, double tolerance);

// Fills result with the shape a modifying algorithm made from `unplaced` (the
// source's shape without its placement) and carries the source's attributes
// through the algorithm's history. The result is unplaced too.
template <class Algorithm>
void CarryModified(const BodyData& source, const TopoDS_Shape& unplaced, Algorithm& algorithm,
                   BodyData& result) {
  BodyData input;
  input.SetShape(unplaced);
  input.items = source.items;
  TopTools_ListOfShape arguments;
  arguments.Append(unplaced);
  BRepTools_History history(arguments, algorithm);
  result.SetShape(algorithm.Shape());
  CarryAttributes({&input}, &history, result);
}

}  // namespace kern::detail
