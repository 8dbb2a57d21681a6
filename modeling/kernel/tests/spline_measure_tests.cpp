// Spline conversion keeps attributes, shape and placement; areas of faces
// and bodies within the requested accuracy.
#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <numbers>

#include "kernel/Attributes.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Spline.h"
#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel_fixture.h"

namespace {

// Checks that conversion to spline surfaces keeps ids, colour, tag, volume and position, and that
// measured areas stay within the relative accuracy asked for. The helper integrates the stored
// shape directly through the library, so the converted volume is not judged by the kernel's own
// measuring calls. Primitives with closed-form sizes supply the bodies, so the expected numbers
// can be worked by hand.
double Volume(const kern::Body& body) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(kern::detail::Data(body).shape, props, 1e-9);
  return props.Mass();
}

TEST(KernelSpline, KeepsIdsColoursVolumeAndPlacement) {
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, cylinder).ok());
  kerntest::NumberItems(*cylinder, 1, 101);
  kern::Xform move;
  move.t = {10, 0, 0};
  ASSERT_TRUE(kern::Transform(*cylinder, move).ok());
  const kern::Rgb red{1, 0, 0};
  ASSERT_TRUE(kern::SetColour(kern::Faces(*cylinder)[1], red).ok());
  kern::SetBodyTag(*cylinder, 77);

  kern::BodyPtr spline;
  ASSERT_TRUE(kern::ConvertToSpline(*cylinder, spline).ok());
  EXPECT_EQ(kerntest::FaceIds(*spline), kerntest::FaceIds(*cylinder));
  EXPECT_EQ(kerntest::EdgeIds(*spline), kerntest::EdgeIds(*cylinder));
  // The colour was set on the second face of the source, so this also needs the copy to list its
  // faces in the same order.
  EXPECT_EQ(kern::GetColour(kern::Faces(*spline)[1], false), red);
  EXPECT_EQ(kern::BodyTag(*spline), 77);
  // Radius 2 and height 3 give 12 pi, about 37.70.
  EXPECT_NEAR(Volume(*spline), std::numbers::pi * 4 * 3, 1e-5);
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*spline, true, box).ok());
  // The axis now stands at x = 10, so radius 2 spans 8 to 12; a copy that lost the move would span
  // -2 to 2.
  EXPECT_NEAR(box.low.x, 8, 1e-6);
  EXPECT_NEAR(box.high.x, 12, 1e-6);
  for (const kern::Ref& face : kern::Faces(*spline)) {
    const TopoDS_Face shape = TopoDS::Face(kern::detail::Resolve(face));
    // DownCast gives a null handle for a surface of another type, so a face left as a plane or
    // cylinder fails here.
    EXPECT_TRUE(Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(shape)));
  }
  // The source is untouched.
  const TopoDS_Face original = TopoDS::Face(kern::detail::Resolve(kern::Faces(*cylinder)[0]));
  EXPECT_FALSE(Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(original)));

  kern::BodyPtr empty = kern::detail::MakeBody(TopoDS_Shape());
  EXPECT_EQ(kern::ConvertToSpline(*empty, spline).error, kern::err::EmptyBody);
}

TEST(KernelArea, FacesAndBodiesWithinTheAccuracy) {
  kern::BodyPtr box, cylinder;
  ASSERT_TRUE(kern::Block(4, 3, 2, box).ok());
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 2, 1, 2, nullptr, cylinder).ok());
  double area = 0;
  ASSERT_TRUE(kern::Area(*box, 0.001, area).ok());
  // The accuracy is a fraction of the area: 0.001 of 52 allows 0.052.
  EXPECT_NEAR(area, 2 * (12 + 8 + 6), 52 * 0.001);
  double faces = 0;
  for (const kern::Ref& face : kern::Faces(*box)) {
    ASSERT_TRUE(kern::Area(face, 0.001, area).ok());
    EXPECT_TRUE(std::abs(area - 12) < 0.012 || std::abs(area - 8) < 0.008 || std::abs(area - 6) < 0.006) << area;
    faces += area;
  }
  EXPECT_NEAR(faces, 52, 0.052);
  // The side gives 12 pi and the two ends 8 pi, about 62.83 together.
  const double cylinderArea = 2 * std::numbers::pi * 2 * 3 + 2 * std::numbers::pi * 4;
  ASSERT_TRUE(kern::Area(*cylinder, 0.001, area).ok());
  EXPECT_NEAR(area, cylinderArea, cylinderArea * 0.001);

  // An edge has no area to measure, and an accuracy of 0 is refused as well.
  EXPECT_FALSE(kern::Area(kern::Edges(*box)[0], 0.001, area).ok());
  EXPECT_FALSE(kern::Area(*box, 0, area).ok());
}

}  // namespace
