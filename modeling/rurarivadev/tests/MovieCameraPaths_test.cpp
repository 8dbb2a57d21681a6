// Camera paths of rendered movies: samples at equal steps of the whole
// path's length across curve ends, closed paths that never repeat their
// start, the four tools' lists, refused frame counts and short lists; and the
// sun's time line stepped over a movie and put back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "rurarivadev/MovieCameraPaths.h"
#include "rurarivadev/SunAnimation.h"
#include "rurarivadev/SunLightSettings.h"

namespace {

// Lines laid end to end along x from the origin, of the given lengths.
struct MoviePath {
  std::vector<std::unique_ptr<EntData>> owned;
  std::vector<EntData*> curves;
  MoviePath& Line(double from, double to, double y = 0) {
    const Pt3D pts[2] = {{from, y, 0}, {to, y, 0}};
    owned.push_back(std::make_unique<LineClass>(pts, 2));
    curves.push_back(owned.back().get());
    return *this;
  }
  MoviePath& Circle(double radius) {
    owned.emplace_back(CircleClass::ConstructCenterRadiusXY(Pt3D(0, 0, 0), radius));
    curves.push_back(owned.back().get());
    return *this;
  }
};

std::vector<double> Xs(const std::vector<Pt3D>& points) {
  std::vector<double> xs;
  for (const Pt3D& p : points) xs.push_back(std::round(p.x * 1e6) / 1e6);
  return xs;
}

TEST(MovieCameraPaths, SamplesAreOneStepApartAcrossCurveEnds) {
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> lines;
    int frames;
    std::vector<double> xs;
  } cases[] = {
      {"lengths 1, 2 and 3 in 6 frames", {{0, 1}, {1, 3}, {3, 6}}, 6, {0, 1, 2, 3, 4, 5}},
      {"a step that ends beyond a curve goes on into the next", {{0, 1.5}, {1.5, 3}}, 4, {0, 0.75, 1.5, 2.25}},
      {"one curve, one frame", {{0, 4}}, 1, {0}},
      {"more frames than whole units", {{0, 1}}, 4, {0, 0.25, 0.5, 0.75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoviePath path;
    for (const auto& [from, to] : c.lines) path.Line(from, to);
    std::vector<Pt3D> points, tangents;
    ASSERT_TRUE(RND2_SamplePath(path.curves, c.frames, false, &points, &tangents));
    EXPECT_EQ(Xs(points), c.xs);
    ASSERT_EQ(tangents.size(), points.size());
    for (const Pt3D& t : tangents) EXPECT_NEAR(t.x, 1.0, 1e-9);
  }
}

TEST(MovieCameraPaths, AClosedPathLookingAtAPointNeverRepeatsItsStart) {
  MoviePath path;
  path.Circle(2.0);
  MovieCameraLists lists;
  ASSERT_TRUE(RND2_CamerasLookAtPoint(path.curves, 8, Pt3D(0, 0, 5), &lists));
  ASSERT_EQ(lists.eye.size(), 8u);
  for (std::size_t i = 0; i < lists.eye.size(); ++i) {
    EXPECT_NEAR(std::hypot(lists.eye[i].x, lists.eye[i].y), 2.0, 1e-6);
    for (std::size_t j = i + 1; j < lists.eye.size(); ++j)
      EXPECT_GT(std::hypot(lists.eye[i].x - lists.eye[j].x, lists.eye[i].y - lists.eye[j].y), 1.0) << i << " " << j;
    EXPECT_EQ(lists.reference[i].z, 5.0);
    EXPECT_EQ(lists.up[i].z, 1.0);
  }
  // A step landing on the circle's end takes no sample there (its start
  // again); the steps go on along the following line.
  const double turn = 4 * M_PI;
  MoviePath then;
  then.Circle(2.0).Line(0, turn, 10);
  std::vector<Pt3D> points;
  ASSERT_TRUE(RND2_SamplePath(then.curves, 4, true, &points, nullptr));
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[1].x, -2.0, 1e-6) << "half way round";
  EXPECT_NEAR(points[2].y, 10.0, 1e-9) << "on the line, not the circle's start again";
  EXPECT_NEAR(points[2].x, turn / 2, 1e-6);
  EXPECT_NEAR(points[3].x, turn, 1e-6);
  ASSERT_TRUE(RND2_SamplePath(then.curves, 4, false, &points, nullptr));
  EXPECT_NEAR(points[2].x, points[0].x, 1e-6) << "without the rule the start comes again";
}

TEST(MovieCameraPaths, EachToolGivesOneEntryPerFrame) {
  MoviePath eyePath, shortPath;
  eyePath.Line(0, 10);
  shortPath.Line(0, 1, 5);
  MovieCameraLists lists;

  ASSERT_TRUE(RND2_CamerasAlongPath(eyePath.curves, 5, &lists));
  ASSERT_EQ(lists.eye.size(), 5u);
  EXPECT_EQ(lists.reference[2].x, lists.eye[2].x + 1.0) << "one unit ahead along the path";

  ASSERT_TRUE(RND2_CamerasTwoPaths(eyePath.curves, shortPath.curves, 7, &lists));
  EXPECT_EQ(lists.eye.size(), 7u);
  EXPECT_EQ(lists.reference.size(), 7u) << "the short path has its own step";
  EXPECT_NEAR(lists.reference[6].x, 6.0 / 7.0, 1e-9);
  EXPECT_EQ(lists.reference[6].y, 5.0);

  ASSERT_TRUE(RND2_CamerasFixed(Pt3D(1, 2, 3), Pt3D(0, 0, 0), 10, &lists));
  EXPECT_EQ(lists.eye.size(), 11u);
  EXPECT_EQ(lists.reference.size(), 11u);
  EXPECT_EQ(lists.up.size(), 11u);
}

TEST(MovieCameraPaths, NoFramesNoPathAndShortListsAreRefused) {
  MoviePath path;
  path.Line(0, 3);
  MoviePath point;
  point.Line(2, 2);
  MovieCameraLists lists;
  EXPECT_FALSE(RND2_CamerasAlongPath(path.curves, 0, &lists)) << "zero frames would divide by zero";
  EXPECT_FALSE(RND2_CamerasLookAtPoint(path.curves, -3, Pt3D(), &lists));
  EXPECT_FALSE(RND2_CamerasFixed(Pt3D(), Pt3D(1, 0, 0), 0, &lists));
  EXPECT_FALSE(RND2_CamerasAlongPath({}, 5, &lists));
  EXPECT_FALSE(RND2_CamerasAlongPath(point.curves, 5, &lists)) << "a path without length";
  EXPECT_TRUE(lists.eye.empty());

  const std::vector<Pt3D> three(3), two(2);
  EXPECT_TRUE(RND2_MovieCamerasUsable(&three, &three, nullptr));
  EXPECT_TRUE(RND2_MovieCamerasUsable(&two, &three, &three));
  EXPECT_FALSE(RND2_MovieCamerasUsable(&three, &two, nullptr)) << "fewer reference points than frames";
  EXPECT_FALSE(RND2_MovieCamerasUsable(&three, &three, &two)) << "fewer up vectors than frames";
  EXPECT_FALSE(RND2_MovieCamerasUsable(nullptr, &three, nullptr));
  EXPECT_FALSE(RND2_MovieCamerasUsable(&three, nullptr, nullptr));
}

TEST(MovieSunAnimation, TheTimeLineIsSteppedAndPutBack) {
  SunLightSettings sun;
  sun.year = 2026, sun.month = 6, sun.day = 21, sun.hour = 9;
  sun.year_start = 2026, sun.month_start = 12, sun.day_start = 31, sun.hour_start = 20;
  sun.year_end = 2027, sun.month_end = 1, sun.day_end = 1, sun.hour_end = 4;
  ASSERT_TRUE(SunAnimation_Prepare(&sun, 4));
  EXPECT_EQ(sun.hour, 20);
  ASSERT_TRUE(SunAnimation_Step(&sun));
  ASSERT_TRUE(SunAnimation_Step(&sun));
  EXPECT_EQ(sun.year, 2027) << "over midnight into the new year";
  EXPECT_EQ(sun.month, 1);
  EXPECT_EQ(sun.day, 1);
  EXPECT_EQ(sun.hour, 0);
  ASSERT_TRUE(SunAnimation_Restore(&sun));
  EXPECT_EQ(sun.year, 2026);
  EXPECT_EQ(sun.month, 6);
  EXPECT_EQ(sun.hour, 9);
  EXPECT_FALSE(SunAnimation_Step(&sun)) << "nothing prepared any more";

  SunLightSettings backwards;
  backwards.year_start = 2027;
  EXPECT_FALSE(SunAnimation_Prepare(&backwards, 4)) << "a time line that ends before it starts";
  EXPECT_FALSE(SunAnimation_Prepare(&sun, 0));
}

}  // namespace
