// Cube environments of six pictures, and the fixed cube and cross: the
// same pictures on the walls of a box, seen where each ray leaves it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace environment_box_test {

namespace lr = lirender;

constexpr int kFace = 8;

// The colour of a face's texel: each face its own hue, each quadrant of it
// its own brightness, so that a wrong face or a turned one shows.
std::array<std::uint8_t, 3> FaceTexel(int face, int x, int y) {
  const std::uint8_t level = static_cast<std::uint8_t>(60 + 60 * ((x >= kFace / 2) + 2 * (y >= kFace / 2)));
  return {static_cast<std::uint8_t>(face & 1 ? level : 20), static_cast<std::uint8_t>(face & 2 ? level : 20),
          static_cast<std::uint8_t>(face & 4 ? level : 20 + 10 * face)};
}

// Where the faces +x, -x, +y, -y, +z, -z lie in a vertical cross of 3 x 4
// squares (column, row).
constexpr int kCrossPlace[6][2] = {{2, 1}, {0, 1}, {1, 1}, {1, 3}, {1, 0}, {1, 2}};

std::vector<LiImage> CubeFaces() {
  std::vector<LiImage> faces;
  for (int f = 0; f < 6; ++f) faces.push_back(lr::MakeImage(kFace, kFace, [f](int x, int y) { return FaceTexel(f, x, y); }));
  return faces;
}

LiImage VerticalCross() {
  return lr::MakeImage(3 * kFace, 4 * kFace, [](int x, int y) {
    for (int f = 0; f < 6; ++f)
      if (x / kFace == kCrossPlace[f][0] && y / kFace == kCrossPlace[f][1]) return FaceTexel(f, x % kFace, y % kFace);
    return std::array<std::uint8_t, 3>{0, 0, 0};
  });
}

lr::Picture Render(LiEnvironment environment, const float eye[3], const float at[3], const float up[3],
                   std::int32_t kind, float field) {
  lr::LiRenderScene scene;
  const float centre[3] = {-40, 40, 0};  // a ball outside every view: the scene is not empty
  scene.Add(LiPrimitiveCreateSphere(centre, 1.0f), scene.Matte(0.5f));
  EXPECT_EQ(LiBackgroundSet(scene.Shader(LI_SHADER_CLASS_BACKGROUND, "environment",
                                         {{"environment", LiMakePointer(environment)}})),
            LI_OK);
  EXPECT_EQ(LiViewSetPinhole(0, eye, at, up, kind, field), LI_OK);
  EXPECT_EQ(LiViewSetResolution(0, 64, 48, 1.0f), LI_OK);
  lr::Picture p;
  EXPECT_EQ(scene.Render(p), LI_OK);
  LiBackgroundSet(nullptr);
  return p;
}

TEST(LiEnvironmentBox, SixPicturesShowWhatTheCrossTheyWereCutFromShows) {
  std::vector<LiImage> faces = CubeFaces();
  LiImage cross = VerticalCross();
  const LiEnvironment cube = LiEnvironmentCreateCube(faces.data()), crossMap = LiEnvironmentCreateCross(cross);
  ASSERT_NE(cube, nullptr);
  ASSERT_NE(crossMap, nullptr);
  const float eye[3] = {0, 0, 0}, up[3] = {0, 0, 1};
  const float looks[3][3] = {{1, 0.3f, 0.2f}, {-0.4f, -1, -0.5f}, {0.2f, 0.1f, 1}};
  for (const auto& at : looks) {
    const lr::Picture a = Render(cube, eye, at, up, LI_PINHOLE_PERSPECTIVE, 120.0f);
    const lr::Picture b = Render(crossMap, eye, at, up, LI_PINHOLE_PERSPECTIVE, 120.0f);
    EXPECT_EQ(a.rgba, b.rgba) << "looking at " << at[0] << " " << at[1] << " " << at[2];
    int dark = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) dark += a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2] == 0;
    EXPECT_EQ(dark, 0) << "every direction meets a face";
  }
  LiEnvironmentDestroy(cube);
  LiEnvironmentDestroy(crossMap);
  for (LiImage f : faces) LiImageDestroy(f);
  LiImageDestroy(cross);
}

// Straight down from inside a box of 12: parallel rays meet the floor all
// over, so the floor's picture fills the view, quadrant by quadrant; by
// direction alone every ray sees the floor's centre.
TEST(LiEnvironmentBox, AFixedBoxIsSeenWhereTheRaysLeaveIt) {
  std::vector<LiImage> faces = CubeFaces();
  LiImage cross = VerticalCross();
  const float centre[3] = {0, 0, 0}, size[3] = {12, 12, 12};
  const LiEnvironment fixedCube = LiEnvironmentCreateFixedCube(faces.data(), centre, size);
  const LiEnvironment fixedCross = LiEnvironmentCreateFixedCross(cross, centre, size);
  const LiEnvironment cube = LiEnvironmentCreateCube(faces.data());
  ASSERT_NE(fixedCube, nullptr);
  ASSERT_NE(fixedCross, nullptr);
  const float eye[3] = {0, 0, 3}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  const lr::Picture box = Render(fixedCube, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 12.0f);
  EXPECT_EQ(Render(fixedCross, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 12.0f).rgba, box.rgba)
      << "a fixed cross is the same box";
  const lr::Picture plain = Render(cube, eye, at, up, LI_PINHOLE_ORTHOGRAPHIC, 12.0f);
  // The picture's quadrants against the floor's (-z, face 5): its top
  // left is the floor picture's top left, as seen from above.
  const struct {
    int x, y, faceX, faceY;
  } quadrants[] = {{10, 10, 0, 0}, {53, 10, kFace - 1, 0}, {10, 37, 0, kFace - 1}, {53, 37, kFace - 1, kFace - 1}};
  for (const auto& q : quadrants) {
    const std::array<std::uint8_t, 3> want = FaceTexel(5, q.faceX, q.faceY);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(box.At(q.x, q.y)[k], want[k], 1) << q.x << " " << q.y;
      EXPECT_NEAR(plain.At(q.x, q.y)[k], FaceTexel(5, kFace / 2, kFace / 2)[k], 1) << "by direction";
    }
  }
  const float aside[3] = {2, 0, 3}, below[3] = {2, 0, 0};
  EXPECT_NE(Render(fixedCube, aside, below, up, LI_PINHOLE_ORTHOGRAPHIC, 12.0f).rgba, box.rgba)
      << "moving the eye moves the walls";
  EXPECT_EQ(Render(cube, aside, below, up, LI_PINHOLE_ORTHOGRAPHIC, 12.0f).rgba, plain.rgba)
      << "an environment at infinity does not move";
  LiEnvironmentDestroy(fixedCube);
  LiEnvironmentDestroy(fixedCross);
  LiEnvironmentDestroy(cube);
  for (LiImage f : faces) LiImageDestroy(f);
  LiImageDestroy(cross);
}

}  // namespace environment_box_test
