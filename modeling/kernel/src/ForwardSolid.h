#pragma once
// A solid whose own orientation is forward, for the library's algorithms
// that take a reversed solid (one the slab maker gives) inside out.
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// The shape itself unless it is a reversed solid; then a forward solid of
// the same shells (the same items, so attributes keyed by them carry),
// each turned so that the solid bounds the same region.
TopoDS_Shape ForwardSolid(const TopoDS_Shape& shape);

}  // namespace kern::detail
