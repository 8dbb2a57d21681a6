#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/FlatHole.h"
#include "kernel/src/SkinSolid.h"

namespace {

// A solid's faces but those whose places (in the order they are explored)
// are left out.
std::vector<TopoDS_Face> FacesKept(const TopoDS_Shape& solid, const std::set<int>& leftOut) {
  std::vector<TopoDS_Face> faces;
  int at = 0;
  for (TopExp_Explorer it(solid, TopAbs_FACE); it.More(); it.Next(), ++at)
    if (!leftOut.count(at)) faces.push_back(TopoDS::Face(it.Current()));
  return faces;
}

double HoleFaceArea(const TopoDS_Shape& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.Mass();
}

// Left out, each face whose area is given closes the rest again as the
// flat face of that area, sewn into the whole solid; a curved face, two
// faces or none left out give no face.
TEST(FlatHole, ClosesOneFlatOpeningAndNothingElse) {
  ASSERT_TRUE(kern::Start().ok());
  const double pi = std::numbers::pi;
  struct Row {
    const char* name;
    TopoDS_Shape solid;
    std::set<int> leftOut;
    std::optional<double> area;  // the closing face's, where one is found
    double volume = 0;
  };
  const Row rows[] = {
      {"a box's end", BRepPrimAPI_MakeBox(1, 2, 3).Shape(), {0}, 2 * 3, 6},
      {"a box's top", BRepPrimAPI_MakeBox(1, 2, 3).Shape(), {5}, 1 * 2, 6},
      // The slanted face of a wedge 2 long, 1 high and 3 wide, its top
      // edge 0.5 long: a trapezium 3 wide, its sides' slant over 1.5 by 1.
      {"a wedge's slanted face", BRepPrimAPI_MakeWedge(2, 1, 3, 0.5).Shape(), {1},
       3 * std::hypot(1.0, 1.5), 3 * (2 + 0.5) / 2},
      {"a cylinder's end", BRepPrimAPI_MakeCylinder(1, 2).Shape(), {1}, pi, 2 * pi},
      {"a cylinder's side", BRepPrimAPI_MakeCylinder(1, 2).Shape(), {0}, std::nullopt},
      {"a box's two ends", BRepPrimAPI_MakeBox(1, 2, 3).Shape(), {0, 1}, std::nullopt},
      {"a box's end and top", BRepPrimAPI_MakeBox(1, 2, 3).Shape(), {0, 5}, std::nullopt},
      {"nothing", BRepPrimAPI_MakeBox(1, 2, 3).Shape(), {}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<TopoDS_Face> faces = FacesKept(row.solid, row.leftOut);
    const std::optional<TopoDS_Face> hole = kern::detail::FlatHole(faces, 1e-6);
    ASSERT_EQ(hole.has_value(), row.area.has_value());
    if (!hole) continue;
    EXPECT_NEAR(HoleFaceArea(*hole), *row.area, 1e-9 * *row.area);
    faces.push_back(*hole);
    kern::BodyPtr closed;
    ASSERT_TRUE(kern::detail::SewSolid(faces, closed, 1e-6).ok());
    GProp_GProps props;
    BRepGProp::VolumeProperties(kern::detail::Data(*closed).shape, props);
    EXPECT_NEAR(props.Mass(), row.volume, 1e-9 * row.volume);
  }
}

}  // namespace
