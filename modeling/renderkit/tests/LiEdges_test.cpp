// Edge styles: "vector" lines over the picture made last, hidden parts
// left out by occlusion, the driver's thickness, and the sketch styles'
// fills under their lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace edges_test {

namespace lr = lirender;

// A box seen from a corner beside a ball of some hundred triangles on a
// floor, lit from above; the pictures are 64 x 48.
class LiEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const float centre[3] = {-2.5f, 1, 0.8f};
    AddBox(scene_.Matte(0.5f, 0.3f, 0.7f));
    scene_.Add(LiPrimitiveCreateSphere(centre, 0.8f), scene_.Matte(0.6f, 0.3f, 0.7f));
    scene_.Floor(6, 0, scene_.Matte(0.9f, 0.3f, 0.7f));
    scene_.Light("distant", {{"intensity", lr::Float(1)}, {"location", lr::Point(2, -1, 6)}, {"to", lr::Point(0, 0, 0)},
                             {"shadows", lr::Switch(true)}});
    scene_.Background(1, 1, 1);
    const float eye[3] = {6, -7, 5}, at[3] = {-0.5f, 0, 0.8f}, up[3] = {0, 0, 1};
    LiViewSetPinhole(0, eye, at, up, LI_PINHOLE_PERSPECTIVE, 45.0f);
    LiViewSetResolution(0, 64, 48, 1.0f);
  }
  virtual void AddBox(LiMaterial m) { scene_.Box(kLow, kHigh, m); }
  // The shaded picture, then the vector style's lines over it.
  lr::Picture Vector(std::uint32_t visible, float thickness = 1, std::uint32_t ignore = 0) {
    lr::Picture shaded;
    EXPECT_EQ(scene_.Render(shaded), LI_OK);
    const LiShader style = scene_.Shader(LI_SHADER_CLASS_RENDER_STYLE, "vector",
                                         {{"line colour", lr::Colour(1, 0, 0)},
                                          {"visible edges", LiMakeBits(visible)},
                                          {"ignore edges", LiMakeBits(ignore)}});
    LiDriverLineThickness(nullptr, thickness);
    lr::Picture p;
    EXPECT_EQ(scene_.Render(p, style), LI_OK);
    LiDriverLineThickness(nullptr, 1);
    return p;
  }
  static int Count(const lr::Picture& p, int r, int g, int b) {
    int n = 0;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i] == r && p.rgba[i + 1] == g && p.rgba[i + 2] == b;
    return n;
  }
  static constexpr float kLow[3] = {-1, -1, 0}, kHigh[3] = {1, 1, 2};
  lr::LiRenderScene scene_;
};

// The same box as a solid hands it over: one flat mesh a face.
class LiEdgesOfFaceMeshesTest : public LiEdgesTest {
 protected:
  void AddBox(LiMaterial m) override {
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : kFaces) {
      float corners[12];
      for (int k = 0; k < 4; ++k) {
        const int i = face[k];
        corners[3 * k] = i & 1 ? kHigh[0] : kLow[0];
        corners[3 * k + 1] = i & 2 ? kHigh[1] : kLow[1];
        corners[3 * k + 2] = i & 4 ? kHigh[2] : kLow[2];
      }
      const LiVertexData data = LiMakeVertexData(LI_DATA_POSITION, corners);
      scene_.Add(LiPrimitiveCreatePolygon(4, 1, &data), m);
    }
  }
};

TEST_F(LiEdgesTest, VectorLinesGoOverThePictureWhereTheCameraSeesThem) {
  const lr::Picture lines = Vector(12);
  lr::Picture shaded;
  ASSERT_EQ(scene_.Render(shaded), LI_OK);
  ASSERT_EQ(lines.rgba.size(), shaded.rgba.size());
  int red = 0, kept = 0, other = 0;
  for (std::size_t i = 0; i < lines.rgba.size(); i += 4) {
    const bool same = std::equal(&lines.rgba[i], &lines.rgba[i + 4], &shaded.rgba[i]);
    const bool isRed = lines.rgba[i] == 255 && lines.rgba[i + 1] == 0 && lines.rgba[i + 2] == 0;
    red += isRed && !same;
    kept += same;
    other += !same && !isRed;
  }
  EXPECT_GT(red, 60) << "the edges are drawn";
  EXPECT_GT(kept, 64 * 48 / 2) << "over the shaded picture, which stays between them";
  EXPECT_EQ(other, 0) << "only in the line colour";

  const int visible = Count(Vector(12), 255, 0, 0);
  const int silhouettes = Count(Vector(4), 255, 0, 0);
  const int withHidden = Count(Vector(13), 255, 0, 0);
  const int thick = Count(Vector(12, 3), 255, 0, 0);
  EXPECT_LT(silhouettes, visible) << "the box's front crease is no silhouette";
  EXPECT_GT(silhouettes, 20);
  EXPECT_GT(withHidden, visible) << "hidden parts only when asked, dashed";
  EXPECT_GT(thick, 2 * visible) << "the driver's line thickness";
}

TEST_F(LiEdgesTest, IgnoringBoundariesLeavesOutTheBorderOfAnOpenMesh) {
  const int all = Count(Vector(12), 255, 0, 0);
  const int closedOnly = Count(Vector(12, 1, 16), 255, 0, 0);
  EXPECT_LT(closedOnly, all) << "the floor's border goes";
  EXPECT_GT(closedOnly, 60) << "the box's creases stay";
}

TEST_F(LiEdgesOfFaceMeshesTest, AnEdgeTwoMeshesShareIsACreaseNoBoundary) {
  // The outline pass's arguments: visible creases and silhouettes, open
  // borders ignored.
  const int red = Count(Vector(12, 1, 16), 255, 0, 0);
  EXPECT_GT(red, 60) << "the box's edges, each shared by two face meshes";
  const int silhouettes = Count(Vector(4, 1, 16), 255, 0, 0);
  EXPECT_LT(silhouettes, red);
  EXPECT_GT(silhouettes, 50) << "the box's outline is a silhouette, as the ball's";
}

TEST_F(LiEdgesTest, SketchStylesDrawTheirLinesOverTheirOwnFill) {
  const struct {
    const char* prototype;
    lr::ShaderArgs args;
    int paperAtLeast, shadowAtLeast, inkAtLeast;
  } cases[] = {
      {"outline", {{"line colour", lr::Colour(0, 0, 0)}}, 64 * 48 / 2, 0, 60},
      {"pencil", {{"line colour", lr::Colour(0, 0, 0)}, {"stroke jitter", lr::Float(0.5f)}}, 64 * 48 / 2, 0, 60},
      {"lines and shadow",
       {{"line colour", lr::Colour(0, 0, 0)}, {"shadow colour", lr::Colour(0, 0, 1)}},
       64 * 48 / 4,
       40,
       60},
      {"lines and colour fill", {{"line colour", lr::Colour(0, 0, 0)}, {"fill opacity", lr::Float(0)}}, 64 * 48 / 2, 0,
       60},
  };
  lr::Picture outline;
  for (const auto& c : cases) {
    lr::Picture p;
    ASSERT_EQ(scene_.Render(p, scene_.Shader(LI_SHADER_CLASS_RENDER_STYLE, c.prototype, c.args)), LI_OK) << c.prototype;
    EXPECT_GE(Count(p, 255, 255, 255), c.paperAtLeast) << c.prototype;
    EXPECT_GE(Count(p, 0, 0, 255), c.shadowAtLeast) << c.prototype << ": the shadow colour in the shadows";
    EXPECT_GE(Count(p, 0, 0, 0), c.inkAtLeast) << c.prototype;
    if (std::string(c.prototype) == "outline") outline = p;
    if (std::string(c.prototype) == "pencil") {
      EXPECT_NE(p.rgba, outline.rgba) << "the strokes wander";
    }
    if (std::string(c.prototype) == "lines and colour fill") {
      EXPECT_EQ(p.rgba, outline.rgba) << "no fill at all is an outline";
    }
  }
}

// The sketch fills are paper where no model is, whatever the background; the
// inks are the colours chosen, not lit ones.
TEST_F(LiEdgesTest, SketchFillsLayTheirInksOnPaperOverADarkBackground) {
  scene_.Background(0.05f, 0.05f, 0.2f);
  const float grey = 160 / 255.0f, ink = 64 / 255.0f;
  const struct {
    const char* prototype;
    lr::ShaderArgs args;
  } cases[] = {
      {"lines and shadow", {{"line colour", lr::Colour(ink, ink, ink)}, {"shadow colour", lr::Colour(grey, grey, grey)}}},
      {"lines and colour fill", {{"line colour", lr::Colour(ink, ink, ink)}}},
  };
  for (const auto& [prototype, args] : cases) {
    lr::Picture p;
    ASSERT_EQ(scene_.Render(p, scene_.Shader(LI_SHADER_CLASS_RENDER_STYLE, prototype, args)), LI_OK) << prototype;
    EXPECT_EQ(p.Red(0, 0), 255) << prototype << ": paper in the corner the model leaves free";
    EXPECT_EQ(p.Red(63, 0), 255) << prototype;
    EXPECT_GE(Count(p, 64, 64, 64), 60) << prototype << ": the lines in their colour";
    if (std::string(prototype) == "lines and shadow") {
      EXPECT_GE(Count(p, 160, 160, 160), 40) << "the shadows in their colour";
    }
  }
}

}  // namespace edges_test

