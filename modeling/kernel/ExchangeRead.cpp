/*
 * Makes one body of each solid found, and gathers the shapes without solids into a single compound
 * that becomes the last body.
 */
#include "kernel/src/ExchangeRead.h"

#include <BRep_Builder.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include "kernel/src/BodyData.h"

namespace kern::detail {

std::vector<BodyPtr> BodiesOfShapes(const std::vector<TopoDS_Shape>& shapes, bool repair) {
  BRep_Builder builder;
  TopoDS_Compound rest;
  builder.MakeCompound(rest);
  bool anyRest = false;
  std::vector<BodyPtr> read;
  // Taken by value because the repair replaces it; the caller's shape stays in the list.
  for (TopoDS_Shape shape : shapes) {
    if (shape.IsNull()) continue;
    if (repair) {
      ShapeFix_Shape fix(shape);
      fix.Perform();
      shape = fix.Shape();
    }
    bool solid = false;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
      read.push_back(MakeBody(e.Current()));
      solid = true;
    }
    if (solid) continue;
    builder.Add(rest, shape);
    anyRest = true;
  }
  // Without this test, null-only input would yield an empty body instead of an empty list.
  if (anyRest) read.push_back(MakeBody(rest));
  return read;
}

}  // namespace kern::detail
