// Spline faces from NURBS records and fits, records read back from faces of
// every kind without changing them, the normalised form whose unit square
// the trimming curves share, and the text dump under any locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"
#include "cad_entities/surfaces/SurfaceNurbs.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// A polynomial net of u x v points on z = 0 over [0, u - 1] x [0, v - 1],
// the point (1, 1) raised, clamped knots of the degrees.
NurbSurfData Net(int u, int v, int degreeU, int degreeV) {
  // Points are stored row by row with v running fastest, so point (i, j) is at i * countV + j. The
  // helpers below and the fits rely on that order.
  NurbSurfData net;
  net.countU = u;
  net.countV = v;
  net.degreeU = static_cast<std::int16_t>(degreeU);
  net.degreeV = static_cast<std::int16_t>(degreeV);
  for (int i = 0; i < u; ++i)
    for (int j = 0; j < v; ++j) net.controlPoints.emplace_back(i, j, i == 1 && j == 1 ? 0.5 : 0.0);
  net.weights.assign(net.controlPoints.size(), 1.0);
  // Clamped knots: degree + 1 zeros, evenly spaced inner knots, degree + 1 ones, count + degree +
  // 1 in all. Five points of degree 2 give 0, 0, 0, 1/3, 2/3, 1, 1, 1, which is 8 knots.
  const auto knots = [](int count, int degree) {
    std::vector<double> k(static_cast<std::size_t>(degree + 1), 0.0);
    for (int i = 1; i < count - degree; ++i) k.push_back(double(i) / (count - degree));
    k.insert(k.end(), static_cast<std::size_t>(degree + 1), 1.0);
    return k;
  };
  net.knotsU = knots(u, degreeU);
  net.knotsV = knots(v, degreeV);
  net.knotCountU = static_cast<int>(net.knotsU.size());
  net.knotCountV = static_cast<int>(net.knotsV.size());
  return net;
}

// Lays one v column onto its neighbour so that the two coincide: column 0 takes column 1, any
// other takes the one before it. The counts and knots stay, so the net is still well formed but
// has a column without extent.
void CollapseColumn(NurbSurfData& net, int column) {
  for (int i = 0; i < net.countU; ++i)
    net.controlPoints[static_cast<std::size_t>(i * net.countV + column)] =
        net.controlPoints[static_cast<std::size_t>(i * net.countV + (column == 0 ? 1 : column - 1))];
}

// The same for a u row, whose points are contiguous in storage.
void CollapseRow(NurbSurfData& net, int row) {
  for (int j = 0; j < net.countV; ++j)
    net.controlPoints[static_cast<std::size_t>(row * net.countV + j)] =
        net.controlPoints[static_cast<std::size_t>((row == 0 ? 1 : row - 1) * net.countV + j)];
}

class SplineFaceTest : public zoltest::KernelDocumentTest {
 protected:
  // Reads the surface's face into a fresh record. The null path means that no text dump is
  // written.
  NurbSurfData ReadBack(ASurfClass& surface) {
    NurbSurfData back;
    EXPECT_EQ(SurfaceEntityToNurbData(&surface, &back, nullptr), 1);
    return back;
  }
};

struct NetCase {
  const char* what;
  std::function<void(NurbSurfData&)> change;
  bool built;
  int countU, countV;  // of the face made
};

TEST_F(SplineFaceTest, NetsAreCheckedAndCleanedOnACopy) {
  // Each collapsed end costs one row or column, so 5 x 4 with all four ends collapsed becomes 3 x
  // 2. The refused nets each break one rule: a count that is not the number of knots, a missing
  // point, missing weights, or a knot of 2 followed by 1.
  const NetCase cases[] = {
      {"plain net", [](NurbSurfData&) {}, true, 5, 4},
      {"triangular patch", [](NurbSurfData& n) { CollapseColumn(n, 0); }, true, 5, 3},
      {"collapsed at both u ends", [](NurbSurfData& n) { CollapseRow(n, 0), CollapseRow(n, 4); }, true, 3, 4},
      {"every end collapsed", [](NurbSurfData& n) { CollapseColumn(n, 0), CollapseColumn(n, 3), CollapseRow(n, 0), CollapseRow(n, 4); },
       true, 3, 2},
      {"short knot vectors", [](NurbSurfData& n) {
         // These vectors lack the outermost knot at both ends, 6 and 4 knots where the full form
         // has 8 and 6. That shorter form is accepted too.
         n.knotsU = {0, 0, 0.25, 0.5, 1, 1}, n.knotCountU = 6, n.knotsV = {0, 0.5, 0.75, 1}, n.knotCountV = 4;
       }, true, 5, 4},
      {"knot count not the knots'", [](NurbSurfData& n) { n.knotCountU = 9; }, false, 0, 0},
      {"points fewer than the counts", [](NurbSurfData& n) { n.controlPoints.pop_back(); }, false, 0, 0},
      {"rational without weights", [](NurbSurfData& n) { n.rationalU = 1, n.weights.clear(); }, false, 0, 0},
      {"knots decreasing", [](NurbSurfData& n) { n.knotsU[4] = 2; }, false, 0, 0},
  };
  for (const NetCase& c : cases) {
    SCOPED_TRACE(c.what);
    NurbSurfData net = Net(5, 4, 2, 1);
    c.change(net);
    // A second copy to compare with, as the clean-up of collapsed rows has to leave the caller's
    // net alone.
    const NurbSurfData given = net;
    ASurfClass surface;
    kern::BodyPtr square;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, square).ok());
    ASSERT_TRUE(ReplaceAcisEntity(&surface, square.release(), 1));
    // A refused net must leave this very body on the surface, so the address is compared. After a
    // successful build the old pointer is not used again.
    const kern::Body* old = surface.Body;
    EXPECT_EQ(SplineFaceFromControlPoints(net, &surface, 1), c.built ? 1 : 0);
    EXPECT_EQ(net.controlPoints.size(), given.controlPoints.size()) << "the caller's net stays";
    EXPECT_EQ(net.knotsU, given.knotsU);
    EXPECT_EQ(net.knotsV, given.knotsV);
    if (!c.built) {
      EXPECT_EQ(surface.Body, old);
      continue;
    }
    const NurbSurfData made = ReadBack(surface);
    EXPECT_EQ(made.countU, c.countU);
    EXPECT_EQ(made.countV, c.countV);
  }
}

TEST_F(SplineFaceTest, RemovalKeepsDegreePlusOneRows) {
  // Degree 1 needs at least two columns. Removing the collapsed one would leave a single column,
  // so it stays, with all 2 + 1 + 1 = 4 knots.
  NurbSurfData net = Net(2, 2, 1, 1);
  CollapseColumn(net, 0);
  RemoveDegenerateControlRows(net);
  EXPECT_EQ(net.countV, 2);
  EXPECT_EQ(net.knotCountV, 4);
  EXPECT_EQ(net.Problem(), "");
}

TEST_F(SplineFaceTest, FitsReadTheirSettingsFromTheSurface) {
  ASurfClass surface;
  std::vector<Pt3D> grid;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) grid.emplace_back(i, j, 0.1 * i * j);
  surface.AssignPoints(grid.data(), static_cast<int>(grid.size()));
  surface.RealParams[0] = 1e-4;
  surface.Options[1] = 4;
  surface.Options[0] = 3;
  // Zero counts and a null grid make the fit take its input from the surface: its points, 4 from
  // Options[1], 3 from Options[0] and the tolerance from RealParams[0].
  ASSERT_EQ(FitSplineFace(0, 0, 0, nullptr, &surface), 1);
  // The last control point of a clamped net is the surface's corner, here the grid point i = 3, j
  // = 2 with height 0.1 * 3 * 2 = 0.6.
  EXPECT_NEAR(ReadBack(surface).controlPoints.back().z, 0.6, 1e-4);
  surface.Options[0] = 4;
  EXPECT_EQ(FitSplineFace(0, 0, 0, nullptr, &surface), 0) << "12 points are no 4 x 4 grid";
  // Counts passed as arguments win over the options, which at this point still ask for 4 x 4.
  EXPECT_EQ(FitSplineFace(4, 3, 1e-4, &grid, &surface), 1);
}

TEST_F(SplineFaceTest, ReadingAFaceLeavesTheEntityAsItWas) {
  ASurfClass surface;
  kern::BodyPtr sphere;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2, sphere).ok());
  ASSERT_TRUE(ReplaceAcisEntity(&surface, sphere.release(), 1));
  const kern::Body* body = surface.Body;
  NurbSurfData record = ReadBack(surface);
  // A sphere has no exact polynomial form, so its record has to be rational. The conversion works
  // beside the body: the address stays, and the face is still a sphere and not a spline.
  EXPECT_TRUE(record.Rational());
  EXPECT_EQ(record.Problem(), "");
  EXPECT_EQ(surface.Body, body);
  EXPECT_EQ(kern::FaceSurfaceKind(kern::Faces(*surface.Body).front()), 3) << "still a sphere";
  // With neither a record to fill nor a path to write to, the call has nothing to do and returns
  // 0.
  EXPECT_EQ(SurfaceEntityToNurbData(&surface, nullptr, nullptr), 0);
}

// The bilinear net at (s, t) of the unit square.
Pt3D OnNet(const NurbSurfData& net, double s, double t) {
  // Needs exactly four control points, which the caller checks first. p[0] and p[1] lie on the
  // side s = 0 and p[2] and p[3] on s = 1, matching the v-fastest storage.
  const auto& p = net.controlPoints;
  return (1 - s) * ((1 - t) * p[0] + t * p[1]) + s * ((1 - t) * p[2] + t * p[3]);
}

TEST_F(SplineFaceTest, PlanesAndTheirCurvesShareOneUnitSquare) {
  kern::BodyPtr wire, sheet;
  const std::vector<kern::Pt> corners = {{5, 7, 2}, {9, 7, 2}, {9, 8, 2}, {5, 8, 2}};
  // The outline of the 4 x 1 rectangle has to return to its first corner before the wire can be
  // covered.
  std::vector<kern::Pt> closed = corners;
  closed.push_back(corners.front());
  ASSERT_TRUE(kern::PolylineWire(closed, wire).ok());
  ASSERT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  const kern::Ref face = kern::Faces(*sheet).front();
  NurbSurfData net;
  UnitSquareMap map;
  ASSERT_EQ(FaceToNurbData(face, net, true, &map), 1);
  ASSERT_EQ(net.controlPoints.size(), 4u);
  EXPECT_EQ(net.knotsU.front(), 0);
  EXPECT_EQ(net.knotsU.back(), 1);
  // Started at the opposite ends of the unit range, so the first corner already replaces both.
  double lowest = 1, highest = 0;
  // Takes each corner round the whole way: to the face's own parameters, through the map into the
  // unit square, and back to space through the net. It returns to the same corner only if net and
  // map use the same scaling, which trimming curves depend on.
  for (const kern::Pt& c : corners) {
    kern::Pt foot;
    double u = 0, v = 0;
    ASSERT_TRUE(kern::ClosestPointOnFace(face, c, foot, u, v).ok());
    const Pt3D at = map.Apply(u, v);
    const Pt3D back = OnNet(net, at.x, at.y);
    EXPECT_NEAR(back.x, c.x, 1e-9);
    EXPECT_NEAR(back.y, c.y, 1e-9);
    EXPECT_NEAR(back.z, c.z, 1e-9);
    lowest = std::min({lowest, at.x, at.y});
    highest = std::max({highest, at.x, at.y});
  }
  EXPECT_NEAR(lowest, 0.1, 1e-9);
  EXPECT_NEAR(highest, 0.9, 1e-9) << "the longer side spans 0.1 .. 0.9";
}

// Opened in binary so that a carriage return would be seen and not translated away. getline drops
// the line end, so it is put back for the comparison.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find('\r'), std::string::npos);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(text, line)) lines.push_back(line + "\n");
  return lines;
}

TEST_F(SplineFaceTest, BicubicDumpReadsTheSameUnderEveryLocale) {
  NurbSurfData net = Net(4, 5, 3, 3);
  // Nine knots for 5 points of degree 3, running to 1.5. The dump has to show them as given and
  // not scaled to 0 .. 1.
  net.knotsV = {0, 0, 0, 0, 0.25, 1.5, 1.5, 1.5, 1.5};
  ASurfClass surface;
  ASSERT_EQ(NurbDataToSurfaceEntity(&net, &surface), 1);
  // The expected text is spelled out with its exact spacing, and just whole numbers are converted,
  // so no locale can alter it. It ends with one weight for each of the 4 * 5 = 20 points.
  const std::vector<std::string> want = [] {
    std::vector<std::string> w = {"u degree 3 rational  0 \n", "num u knots 8    \n"};
    for (int i = 0; i < 8; ++i) w.push_back("u knots " + std::to_string(i) + (i < 4 ? "   0.000000 \n" : "   1.000000 \n"));
    w.push_back("num u control points 4    \n");
    w.push_back("v degree 3   rational 0 \n");
    w.push_back("num v knots 9    \n");
    const char* v[] = {"0.000000", "0.000000", "0.000000", "0.000000", "0.250000",
                       "1.500000", "1.500000", "1.500000", "1.500000"};
    for (int i = 0; i < 9; ++i) w.push_back("v knots " + std::to_string(i) + "   " + v[i] + " \n");
    w.push_back("num v control points 5    \n");
    for (int i = 0; i < 20; ++i) w.push_back("weights " + std::to_string(i) + "   1.000000 \n");
    return w;
  }();
  const std::string path = ::testing::TempDir() + "bicubic_dump.txt";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // setlocale returns null when the system lacks the locale, and that round is then left out
    // instead of failing.
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    SCOPED_TRACE(locale);
    // Removes the previous round's file, so the lines compared can only have been written under
    // this locale.
    std::remove(path.c_str());
    // The record may be null as long as a path is given; the call then just writes the dump.
    ASSERT_EQ(SurfaceEntityToNurbData(&surface, nullptr, path.c_str()), 1);
    EXPECT_EQ(Lines(path), want);
  }
  // The locale applies to the whole process, so it is set back for the tests that run later.
  std::setlocale(LC_NUMERIC, "C");
  std::remove(path.c_str());
}

}  // namespace
