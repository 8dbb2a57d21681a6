// The check that a shape's faces meet only along the edges and vertices
// they share: faces that meet along their edge, tangentially, at an angle
// or folded onto each other, or only at a corner, are told apart without
// the library's intersection of the two, and still a pair that crosses
// away from that edge or corner or folds back beside it is caught, as are
// faces apart that cross.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopLoc_Location.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <vector>

#include "kernel/src/SelfInterference.h"
#include "kernel/src/TangentNeighbours.h"

namespace {

// The unit square at z = 0 (a plane, or where `freeFormSquare` a B-spline
// face) sewn to `other` where their edges meet (sewing cuts an edge of
// `other` where the square's edge ends along it).
TopoDS_Shape SewnToSquare(const TopoDS_Shape& other, bool freeFormSquare) {
  const TopoDS_Face square =
      BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0),
                                                         gp_Pnt(0, 1, 0), Standard_True)
                                  .Wire())
          .Face();
  BRepBuilderAPI_Sewing sewing(1e-7);
  sewing.Add(freeFormSquare ? BRepBuilderAPI_NurbsConvert(square).Shape() : TopoDS_Shape(square));
  sewing.Add(other);
  sewing.Perform();
  return sewing.SewedShape();
}

// The sweep along `along` of a Bezier curve in the xz plane from (1, 0, 0)
// through `poles`, as a B-spline face (the library's check fails on
// the sweep of a Bezier curve itself).
TopoDS_Shape ProfileSwept(const std::vector<gp_Pnt>& poles, const gp_Vec& along) {
  TColgp_Array1OfPnt points(1, static_cast<int>(poles.size()) + 1);
  points(1) = gp_Pnt(1, 0, 0);
  for (size_t k = 0; k < poles.size(); ++k) points(static_cast<int>(k) + 2) = poles[k];
  const Handle(Geom_BezierCurve) profile = new Geom_BezierCurve(points);
  return BRepBuilderAPI_NurbsConvert(BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeEdge(profile).Edge(), along).Shape())
      .Shape();
}

// The unit square at z = 0 (a plane, or where `freeFormSquare` a B-spline
// face) and, sewn to it along its edge at x = 1, the sweep along y of a
// curve in the xz plane leaving that edge along +x (so tangent to the
// square) through `poles`, as a B-spline face.
TopoDS_Shape SquareAndSweep(const std::vector<gp_Pnt>& poles, bool freeFormSquare = false) {
  return SewnToSquare(ProfileSwept(poles, gp_Vec(0, 1, 0)), freeFormSquare);
}

// The unit square at z = 0 as a B-spline face and, sewn to it along its
// edge at x = 1, a B-spline face folded back over it from that edge: over
// each line of constant y its height is the Bezier curve's with `heights`
// spread from x = 1 to x = 0 (the first two 0: tangent to the square at
// the edge), less y^2 where y < 0. It runs on along the edge's line from
// y = 1 to y = -1, past the square's corner, dipping below the square's
// plane beside the square there.
TopoDS_Shape SquareAndFoldRunningOn(const std::vector<double>& heights) {
  const int n = static_cast<int>(heights.size());
  // Quadratic across y in two spans meeting at y = 0, its poles at these
  // y making y the parameter itself.
  const double ys[] = {-1, -0.5, 0.5, 1}, dips[] = {-1, 0, 0, 0};
  TColgp_Array2OfPnt poles(1, n, 1, 4);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 4; ++j)
      poles(i + 1, j + 1) = gp_Pnt(1.0 - static_cast<double>(i) / (n - 1), ys[j], heights[i] + dips[j]);
  TColStd_Array1OfReal uKnots(1, 2), vKnots(1, 3);
  TColStd_Array1OfInteger uMults(1, 2), vMults(1, 3);
  uKnots(1) = 0, uKnots(2) = 1, uMults(1) = n, uMults(2) = n;
  vKnots(1) = -1, vKnots(2) = 0, vKnots(3) = 1, vMults(1) = 3, vMults(2) = 1, vMults(3) = 3;
  const Handle(Geom_BSplineSurface) fold = new Geom_BSplineSurface(poles, uKnots, vKnots, uMults, vMults, n - 1, 2);
  return SewnToSquare(BRepBuilderAPI_MakeFace(fold, 1e-7).Face(), true);
}

// A flat face at z = 0 on `outline` and, sewn to it along the outline's
// side from (1, 0, 0) to (1.5, 1, 0), the sweep along that side of a curve
// in the xz plane leaving (1, 0, 0) through `poles`, as a B-spline face:
// the flat face runs on past the shared edge's end at (1.5, 1, 0) where
// the outline's next side leaves it, and the sweep's corner there opens
// ahead of the end too.
TopoDS_Shape OutlineAndSlantedSweep(const std::vector<gp_Pnt>& outline, const std::vector<gp_Pnt>& poles) {
  const TopoDS_Shape sweep = ProfileSwept(poles, gp_Vec(0.5, 1, 0));
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& p : outline) polygon.Add(p);
  polygon.Close();
  BRepBuilderAPI_Sewing sewing(1e-7);
  sewing.Add(BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True).Face());
  sewing.Add(sweep);
  sewing.Perform();
  return sewing.SewedShape();
}

// The unit square at z = 0 and, meeting it only at its corner at the
// origin, the sweep along (0, 1, 1) of a curve in the xz plane leaving
// that corner through `poles`: one compound of B-spline faces.
TopoDS_Shape SquareAndCornerSweep(const std::vector<gp_Pnt>& poles) {
  const TopoDS_Vertex corner = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0));
  TColgp_Array1OfPnt points(1, static_cast<int>(poles.size()) + 1);
  points(1) = gp_Pnt(0, 0, 0);
  for (size_t k = 0; k < poles.size(); ++k) points(static_cast<int>(k) + 2) = poles[k];
  const Handle(Geom_BezierCurve) profile = new Geom_BezierCurve(points);
  const TopoDS_Edge edge =
      BRepBuilderAPI_MakeEdge(profile, corner, BRepBuilderAPI_MakeVertex(poles.back())).Edge();
  BRepBuilderAPI_MakePolygon outline;
  outline.Add(corner);
  for (const gp_Pnt& p : {gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0)}) outline.Add(p);
  outline.Close();
  BRep_Builder builder;
  TopoDS_Compound both;
  builder.MakeCompound(both);
  builder.Add(both, BRepBuilderAPI_MakeFace(outline.Wire(), Standard_True).Face());
  builder.Add(both, BRepPrimAPI_MakePrism(edge, gp_Vec(0, 1, 1)).Shape());
  return BRepBuilderAPI_NurbsConvert(both).Shape();
}

// A prism on a four-sided outline whose second and fourth sides cross:
// those sides' faces, which share no edge, cross each other.
TopoDS_Shape BowTiePrism() {
  const TopoDS_Wire outline =
      BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(2, 0, 0), gp_Pnt(0, 1, 0), gp_Pnt(2, 1, 0), Standard_True)
          .Wire();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(outline, Standard_True).Face(), gp_Vec(0, 0, 1)).Shape();
}

// The unit-high flat face 2 wide notched from the middle of its top down to
// `tip`, the notch's corner given a tolerance of 1e-5.
TopoDS_Shape NotchedFace(double tip) {
  BRepBuilderAPI_MakePolygon outline;
  for (const gp_Pnt& p : {gp_Pnt(0, 0, 0), gp_Pnt(2, 0, 0), gp_Pnt(2, 1, 0), gp_Pnt(1, tip, 0), gp_Pnt(0, 1, 0)})
    outline.Add(p);
  outline.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(outline.Wire(), Standard_True).Face();
  for (TopExp_Explorer it(face, TopAbs_VERTEX); it.More(); it.Next())
    if (BRep_Tool::Pnt(TopoDS::Vertex(it.Current())).Distance(gp_Pnt(1, tip, 0)) < 1e-9)
      BRep_Builder().UpdateVertex(TopoDS::Vertex(it.Current()), 1e-5);
  return face;
}

// A block with its four upright edges rounded, its faces as B-splines (the
// library intersects planes and cylinders in closed form) or as they are:
// the rounds meet the sides tangentially.
TopoDS_Shape InterferenceRoundedBlock(bool freeForm) {
  const TopoDS_Shape block = BRepPrimAPI_MakeBox(4, 3, 2).Shape();
  BRepFilletAPI_MakeFillet rounds(block);
  for (TopExp_Explorer it(block, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::fabs(a.Z() - b.Z()) > 1) rounds.Add(0.5, edge);
  }
  return freeForm ? BRepBuilderAPI_NurbsConvert(rounds.Shape()).Shape() : rounds.Shape();
}

// Two blocks that overlap, as one compound.
TopoDS_Shape OverlappingBlocks() {
  BRep_Builder builder;
  TopoDS_Compound both;
  builder.MakeCompound(both);
  builder.Add(both, BRepPrimAPI_MakeBox(2, 2, 2).Shape());
  builder.Add(both, BRepPrimAPI_MakeBox(gp_Pnt(1, 1, 1), 2, 2, 2).Shape());
  return both;
}

TEST(SelfInterference, NeighboursAreToldApartUnlessTheyCrossAndFacesApartThatCrossAreCaught) {
  struct Row {
    const char* name;
    std::function<TopoDS_Shape()> make;
    bool crosses;
    size_t apartPairs;  // of neighbours shown apart
  } const rows[] = {
      // Rises from the edge and turns back over the square, through it
      // near x = 0.45.
      {"tangent_neighbours_crossing_away_from_their_edge",
       [] { return SquareAndSweep({{2, 0, 0}, {2, 0, 1.5}, {0.3, 0, 1}, {0.5, 0, -0.3}}); }, true, 0},
      // Turns back over the square and touches down on it, tangent there.
      {"tangent_neighbours_touching_away_from_their_edge",
       [] { return SquareAndSweep({{2, 0, 0}, {2, 0, 1}, {0.5, 0, 1}, {0.2, 0, 0}, {0.5, 0, 0}}); }, true, 0},
      // Rises from the edge and runs away from the square.
      {"tangent_neighbours_meeting_only_along_their_edge",
       [] { return SquareAndSweep({{2, 0, 0}, {2, 0, 1}}); }, false, 1},
      // A narrow strip rising from the edge of a free-form square sampled
      // far coarser, curling up within a few thousandths of it (sooner than the
      // square's samples lie apart) and running away from it.
      {"tangent_neighbours_curling_away_by_the_edge_of_a_coarser_one",
       [] { return SquareAndSweep({{1.005, 0, 0}, {1.008, 0, 0.004}, {1.008, 0, 0.015}}, true); }, false, 1},
      // Curls up so and back down through the square a few thousandths
      // from the edge.
      {"tangent_neighbours_curling_back_through_by_the_edge_of_a_coarser_one",
       [] { return SquareAndSweep({{1.005, 0, 0}, {1.005, 0, 0.006}, {0.996, 0, 0.006}, {0.996, 0, -0.003}}, true); },
       true, 0},
      // Leaves the edge back over the square, tangent to it (the two folded
      // onto each other, lying nearer than the tolerance beside the edge),
      // and rises away from it.
      {"folded_neighbours_meeting_only_along_their_edge",
       [] { return SquareAndSweep({{0.5, 0, 0}, {0.2, 0, 0.5}}); }, false, 1},
      // Folded so, dips below the square by 5e-8 (half the tolerance) within
      // 0.002 of the edge, its height there 42.1875 s^3 - 0.084375 s^2 at s
      // from the edge, and rises away: the two touch beside the edge.
      {"folded_neighbours_touching_within_their_tolerance_by_their_edge",
       [] { return SquareAndSweep({{1 - 0.2 / 3, 0, 0}, {1 - 0.4 / 3, 0, -0.001125}, {0.8, 0, 0.334125}}); }, false, 1},
      // As above, 45.515625 s^3 - 0.75 s^2: 3e-5 below the square (300 times
      // the tolerance) within 0.0165 of the edge, crossing it.
      {"folded_neighbours_crossing_by_more_than_their_tolerance_by_their_edge",
       [] { return SquareAndSweep({{1 - 0.2 / 3, 0, 0}, {1 - 0.4 / 3, 0, -0.01}, {0.8, 0, 0.334125}}); }, true, 0},
      // Folded so, turns down through the square a few hundredths from the
      // edge, where the two lie nearer each other than their samples do.
      {"folded_neighbours_crossing_by_their_edge",
       [] { return SquareAndSweep({{0.98, 0, 0}, {0.96, 0, 0.01}, {0.94, 0, -0.01}}); }, true, 0},
      // Folded so, rises and turns back down through the square far from
      // the edge.
      {"folded_neighbours_crossing_far_from_their_edge",
       [] { return SquareAndSweep({{0.7, 0, 0}, {0.4, 0, 0.5}, {0.2, 0, -0.3}}); }, true, 0},
      // Folded so, rises away from the square, and past its corner runs on
      // beside it, below the square's plane there. It is sampled coarser
      // than the square and beside the corner comes nearer it than its
      // own samples lie apart.
      {"folded_neighbours_one_running_on_past_the_others_end",
       [] { return SquareAndFoldRunningOn({0, 0, 0.5}); }, false, 1},
      // As above, rising less than 0.002 and turning down through the
      // square about 0.19 from the edge.
      {"folded_neighbours_one_running_on_past_the_others_end_and_crossing_it",
       [] { return SquareAndFoldRunningOn({0, 0, 0.05, -0.3, -0.3}); }, true, 0},
      // Leaves the edge at 45 degrees, turns back over the square and
      // runs through it near x = 0.45, far beyond the band by the edge.
      {"angled_neighbours_crossing_beyond_the_band",
       [] { return SquareAndSweep({{1.5, 0, 0.5}, {1.5, 0, 1.5}, {0.3, 0, 1}, {0.5, 0, -0.3}}); }, true, 0},
      // Leaves the edge at 45 degrees and folds back at once, through the
      // square a few hundredths from the edge (within the band beside it).
      {"angled_neighbours_folding_back_by_their_edge",
       [] { return SquareAndSweep({{1.02, 0, 0.02}, {0.95, 0, 0.02}, {0.95, 0, -0.01}}); }, true, 0},
      // Leaves the edge at 45 degrees and bends on away from the square.
      {"angled_neighbours_meeting_only_along_their_edge",
       [] { return SquareAndSweep({{1.5, 0, 0.5}, {2, 0, 1.5}}); }, false, 1},
      // The flat face's side past the shared edge's end bends towards the
      // sweep's side of that edge's line, and the sweep rises away from it.
      {"angled_neighbours_one_running_on_past_their_edge_bent_towards_the_other",
       [] {
         return OutlineAndSlantedSweep({{0, 0, 0}, {1, 0, 0}, {1.5, 1, 0}, {2.5, 1.3, 0}, {2.5, 2, 0}, {0, 2, 0}},
                                       {{1.5, 0, 0.5}, {2, 0, 1.5}});
       },
       false, 1},
      // As above with the flat face's side bending back under the sweep,
      // which turns down through it just ahead of the shared edge's end.
      {"angled_neighbours_crossing_just_ahead_of_their_edge_end",
       [] {
         return OutlineAndSlantedSweep({{0, 0, 0}, {1, 0, 0}, {1.5, 1, 0}, {2.5, 0.9, 0}, {2.5, 2, 0}, {0, 2, 0}},
                                       {{1.01, 0, 0.01}, {1.03, 0, 0.01}, {1.12, 0, -0.002}});
       },
       true, 0},
      // Leaves the corner up and away from the square, turns back over
      // it and runs through it by its far corner, beyond the ball about
      // the shared one.
      {"corner_neighbours_crossing_beyond_the_ball",
       [] {
         return SquareAndCornerSweep({{-0.5, 0, 0.5}, {-1, 0, 1}, {-1, 0, 2.5}, {2, 0, 2.5}, {1.5, 0, -0.5}, {0.9, 0, -0.9}});
       },
       true, 0},
      // Leaves the corner up and away and folds back at once, through the
      // square a few hundredths from the corner (within the ball).
      {"corner_neighbours_folding_into_each_other_by_their_corner",
       [] { return SquareAndCornerSweep({{-0.02, 0, 0.02}, {0.06, 0, 0.02}, {0.04, 0, -0.03}}); }, true, 0},
      // Leaves the corner up and away and runs on away from the square.
      {"corner_neighbours_meeting_only_at_their_corner",
       [] { return SquareAndCornerSweep({{-0.5, 0, 0.5}, {-0.5, 0, 1.5}}); }, false, 1},
      {"faces_apart_crossing", BowTiePrism, true, 0},
      {"solids_overlapping", OverlappingBlocks, true, 0},
      // Notched to within 1e-6 of its bottom edge: the notch's corner lies
      // on that edge, the face's boundary touching itself, and no face
      // crosses another.
      {"face_whose_corner_lies_on_its_own_edge", [] { return NotchedFace(1e-6); }, false, 0},
      // Notched on through its bottom edge: its boundary crosses itself.
      {"face_whose_outline_crosses_itself", [] { return NotchedFace(-0.2); }, true, 0},
      // The rounds tangent to the sides (8 pairs), the top and the bottom
      // at right angles to the sides and rounds (16).
      {"rounded_block_of_free_form_faces", [] { return InterferenceRoundedBlock(true); }, false, 24},
      {"rounded_block_of_planes_and_cylinders", [] { return InterferenceRoundedBlock(false); }, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TopoDS_Shape shape = row.make();
    ASSERT_FALSE(shape.IsNull());
    EXPECT_EQ(kern::detail::ApartNeighbours(shape).size(), row.apartPairs);
    EXPECT_EQ(kern::detail::SelfInterferes(shape), row.crosses);
  }
}

// A shape found clean is remembered by what it holds: the same shape changed
// in place afterwards (a box added that crosses one it holds) is checked again,
// and a shape found crossing stays so.
TEST(SelfInterference, RemembersACleanShapeOnlyAsItWas) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
  gp_Trsf apart, into;
  apart.SetTranslation(gp_Vec(2, 0, 0));
  into.SetTranslation(gp_Vec(0.5, 0.5, 0.5));
  BRep_Builder builder;
  TopoDS_Compound boxes;
  builder.MakeCompound(boxes);
  builder.Add(boxes, box);
  builder.Add(boxes, box.Moved(TopLoc_Location(apart)));
  EXPECT_FALSE(kern::detail::SelfInterferes(boxes));
  EXPECT_FALSE(kern::detail::SelfInterferes(boxes));
  builder.Add(boxes, box.Moved(TopLoc_Location(into)));
  EXPECT_TRUE(kern::detail::SelfInterferes(boxes));
  EXPECT_TRUE(kern::detail::SelfInterferes(boxes));
}

// Two unit boxes side by side, the second's near face at x.
TopoDS_Shape BoxesWithTheSecondAt(double x) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
  gp_Trsf along;
  along.SetTranslation(gp_Vec(x, 0, 0));
  BRep_Builder builder;
  TopoDS_Compound boxes;
  builder.MakeCompound(boxes);
  builder.Add(boxes, box);
  builder.Add(boxes, box.Moved(TopLoc_Location(along)));
  return boxes;
}

// Where the second box stops meeting the first (sought to the last bit of
// its place, the checks made in turn as any others), the last place found
// meeting still does after the first found apart, one bit further, was
// found clean: what a clean shape is remembered by tells the two apart.
TEST(SelfInterference, RemembersACleanShapeApartFromOneABitAway) {
  double meeting = 1, apart = 1 + 1e-6;
  ASSERT_TRUE(kern::detail::SelfInterferes(BoxesWithTheSecondAt(meeting)));
  ASSERT_FALSE(kern::detail::SelfInterferes(BoxesWithTheSecondAt(apart)));
  while (std::nextafter(meeting, apart) < apart) {
    const double middle = meeting + (apart - meeting) / 2;
    if (kern::detail::SelfInterferes(BoxesWithTheSecondAt(middle))) meeting = middle;
    else apart = middle;
  }
  EXPECT_FALSE(kern::detail::SelfInterferes(BoxesWithTheSecondAt(apart)));
  EXPECT_TRUE(kern::detail::SelfInterferes(BoxesWithTheSecondAt(meeting)));
}

}  // namespace
