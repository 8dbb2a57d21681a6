#include "kernel/src/ForwardSolid.h"

#include <BRep_Builder.hxx>
#include <TopAbs.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>

namespace kern::detail {

TopoDS_Shape ForwardSolid(const TopoDS_Shape& shape) {
  if (shape.IsNull() || shape.ShapeType() != TopAbs_SOLID || shape.Orientation() != TopAbs_REVERSED) return shape;
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  // Without the solid's own orientation composed in, each shell comes as it
  // is stored; in the forward solid it takes the orientation it had in the
  // reversed one.
  for (TopoDS_Iterator it(shape, Standard_False, Standard_False); it.More(); it.Next())
    builder.Add(solid, it.Value().Oriented(TopAbs::Reverse(it.Value().Orientation())));
  solid.Closed(shape.Closed());
  solid.Location(shape.Location());
  return solid;
}

}  // namespace kern::detail
