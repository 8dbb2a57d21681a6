// Rays tell which way a closed solid faces: each answer they give is the
// sign of the solid's volume, on both of its orientations, and they give
// one wherever two faces offer clear rays.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <functional>
#include <optional>
#include <utility>

#include "kernel/src/OutwardRays.h"

namespace {

struct RayCase {
  const char* name;
  std::function<TopoDS_Shape()> make;
  // Whether the rays must settle it (else they may leave it to the volume).
  bool answered;
};

TopoDS_Shape Loft() {
  BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False);
  const double radii[] = {3, 1.5, 2.5};
  for (int k = 0; k < 3; ++k)
    loft.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(0, 0, 4 * k), gp::DZ()), radii[k])))
                     .Wire());
  loft.Build();
  return loft.Shape();
}

// An L whose inner faces' rays cross the other arm.
TopoDS_Shape Ell() {
  BRepBuilderAPI_MakePolygon outline;
  for (const auto& [x, y] : {std::pair{0., 0.}, {6., 0.}, {6., 1.}, {1., 1.}, {1., 5.}, {0., 5.}}) outline.Add(gp_Pnt(x, y, 0));
  outline.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(outline.Wire()).Face(), gp_Vec(0, 0, 2)).Shape();
}

TopoDS_Shape HoledBox() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(-3, -3, 0), gp_Pnt(3, 3, 2)).Shape();
  const TopoDS_Shape pin = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 0, -1), gp::DZ()), 1, 4).Shape();
  return BRepAlgoAPI_Cut(box, pin).Shape();
}

TopoDS_Shape TwoBoxes() {
  TopoDS_Compound both;
  BRep_Builder builder;
  builder.MakeCompound(both);
  builder.Add(both, BRepPrimAPI_MakeBox(1, 1, 1).Shape());
  builder.Add(both, BRepPrimAPI_MakeBox(gp_Pnt(3, 0, 0), gp_Pnt(4, 1, 1)).Shape());
  return both;
}

const RayCase kRayCases[] = {
    {"box", [] { return BRepPrimAPI_MakeBox(2, 3, 4).Shape(); }, true},
    {"cylinder", [] { return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 0)), 2, 5).Shape(); }, true},
    {"box with a hole through it", HoledBox, true},
    {"L", Ell, true},
    {"loft through circles", Loft, true},
    // One face offers one ray; two solids are not one shell.
    {"sphere", [] { return BRepPrimAPI_MakeSphere(2).Shape(); }, false},
    {"two boxes", TwoBoxes, false},
};

TEST(OutwardRays, TellTheSignOfTheVolumeOrLeaveItToTheVolume) {
  for (const RayCase& c : kRayCases) {
    const TopoDS_Shape shape = c.make();
    ASSERT_FALSE(shape.IsNull()) << c.name;
    for (const TopoDS_Shape& facing : {shape, shape.Reversed()}) {
      GProp_GProps props;
      BRepGProp::VolumeProperties(facing, props);
      const std::optional<bool> inward = kern::detail::InsideOutByRays(facing);
      const bool reversed = facing.Orientation() == TopAbs_REVERSED;
      EXPECT_EQ(inward.has_value(), c.answered) << c.name << (reversed ? ", reversed" : "");
      if (inward) {
        EXPECT_EQ(*inward, props.Mass() < 0) << c.name << (reversed ? ", reversed" : "");
      }
    }
  }
}

}  // namespace
