// Projector lights throwing their slide, and goniometric lights shaped by
// their emission tables, on a matte floor seen from above.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"

namespace light_patterns_test {

namespace lr = lirender;

// The view is kField units wide, so a unit of floor spans 64 / 12 = 5.33 pixels and the 48 rows
// show y from -4.5 to 4.5. A probed point has to lie inside that, or its row falls outside the
// picture.
constexpr int kWidth = 64, kHeight = 48;
constexpr float kField = 12.0f;

// The picture's pixel over a point of the floor.
int Column(float x) { return static_cast<int>((x / kField + 0.5f) * kWidth); }
// Rows count downwards while y grows upwards, hence the subtraction. The width sets the scale here
// too, because pixels are square: Row(2.2f) is 24 - 11.73, cut to 12.
int Row(float y) { return static_cast<int>(kHeight / 2 - y / kField * kWidth); }

// A white matte floor of some hundred triangles under the light, seen from
// above.
lr::Picture Floor(const char* kind, lr::ShaderArgs args) {
  lr::LiRenderScene scene;
  const LiMaterial white = scene.Matte(1.0f, 0.0f, 1.0f);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      // The 144 unit squares cover -6 to 6 both ways, wider than the view, so no background shows
      // at the edges. Their corners run counter-clockwise seen from above.
      const float x0 = -6 + i, y0 = -6 + j;
      const float corners[12] = {x0, y0, 0, x0 + 1, y0, 0, x0 + 1, y0 + 1, 0, x0, y0 + 1, 0};
      const LiVertexData data = LiMakeVertexData(LI_DATA_POSITION, corners);
      scene.Add(LiPrimitiveCreatePolygon(4, 1, &data), white);
    }
  scene.Light(kind, args);
  scene.TopView(kWidth, kHeight, LI_PINHOLE_ORTHOGRAPHIC, kField);
  lr::Picture p;
  // This is an EXPECT because an ASSERT returns without a value, which a function returning a
  // picture cannot do.
  EXPECT_EQ(scene.Render(p), LI_OK) << kind;
  return p;
}

// Quadrants red (top left), green, blue (bottom left) and white.
LiImage Slide() {
  return lr::MakeImage(8, 4, [](int x, int y) {
    // Row 0 is the slide's top. Red is on where the two flags agree, which is top left (alone, so
    // red) and bottom right (with green and blue, so white).
    const bool right = x >= 4, bottom = y >= 2;
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(right == bottom ? 255 : 0),
                                       static_cast<std::uint8_t>(right ? 255 : 0),
                                       static_cast<std::uint8_t>(bottom ? 255 : 0)};
  });
}

TEST(LiLightPatterns, AProjectorThrowsItsSlideUprightAndOnlyThere) {
  LiImage slide = Slide();
  const lr::ShaderArgs common = {{"intensity", lr::Float(3)}, {"location", lr::Point(0, 0, 5)},
                                 {"to", lr::Point(0, 0, 0)}, {"beam angle", lr::Float(60)}};
  const lr::ShaderArgs withSlide = {{"intensity", lr::Float(3)}, {"location", lr::Point(0, 0, 5)},
                              {"to", lr::Point(0, 0, 0)}, {"beam angle", lr::Float(60)},
                              {"image", LiMakePointer(slide)}};
  // The arguments carry only the slide's handle, so the slide is destroyed after the renders.
  const lr::Picture p = Floor("projector", withSlide);
  // The slide spans x within 5 tan 30 and y within half that.
  const struct {
    // The beam reaches 5 tan 30 = 2.89 in x and, on this 2 to 1 slide, 1.44 in y. The first four
    // points fall one in each quadrant; (0, 2.2) is past the slide's top edge and (-4, 0) is past
    // its side.
    float x, y;
    int r, g, b;
  } spots[] = {{-1.5f, 0.7f, 255, 0, 0}, {1.5f, 0.7f, 0, 255, 0}, {-1.5f, -0.7f, 0, 0, 255},
               {1.5f, -0.7f, 255, 255, 255}, {0, 2.2f, 0, 0, 0}, {-4, 0, 0, 0, 0}};
  for (const auto& s : spots) {
    const std::uint8_t* c = p.At(Column(s.x), Row(s.y));
    EXPECT_EQ(c[0], s.r) << s.x << " " << s.y;
    EXPECT_EQ(c[1], s.g) << s.x << " " << s.y;
    EXPECT_EQ(c[2], s.b) << s.x << " " << s.y;
  }
  const lr::Picture plain = Floor("projector", common);
  // The same point was black with the slide. At 2.2 from the centre it is inside the round beam's
  // radius of 2.89, so only the slide's shape had cut it off.
  EXPECT_EQ(plain.At(Column(0), Row(2.2f))[0], 255) << "without a slide: a round beam of the angle";
  LiImageDestroy(slide);
}

TEST(LiLightPatterns, GoniometricLightsShineAsTheirTablesSay) {
  // Full below 30 degrees from the axis, none past 60; towards -x (180
  // degrees round) half as much.
  const float horizontal[3] = {0, 180, 360}, vertical[4] = {0, 30, 60, 180};
  // One row of four vertical values for each horizontal angle. The rows for 0 and 360 are equal
  // because they are the same direction.
  const float values[12] = {1, 1, 0, 0, 0.5f, 0.5f, 0, 0, 1, 1, 0, 0};
  const LiEmissionSet table = LiEmissionSetCreate(3, horizontal, 4, vertical, values);
  ASSERT_NE(table, nullptr);
  // Horizontal angles that fall, and a count of zero, must give no set.
  const float unordered[2] = {90, 10};
  EXPECT_EQ(LiEmissionSetCreate(2, unordered, 4, vertical, values), nullptr);
  EXPECT_EQ(LiEmissionSetCreate(0, horizontal, 4, vertical, values), nullptr);

  const struct {
    const char* kind;
    lr::ShaderArgs place;
  } lights[] = {
      {"goniometric", {{"location", lr::Point(0, 0, 2)}}},
      {"line goniometric", {{"location", lr::Point(-0.1f, 0, 2)}, {"end", lr::Point(0.1f, 0, 2)}}},
      {"area goniometric",
       {{"location", lr::Point(0, 0, 2)}, {"normal vector", LiMakeTriple(LI_TYPE_VECTOR, 0, 0, -1)}, {"width", lr::Float(0.2f)},
        {"height", lr::Float(0.2f)}}},
  };
  for (const auto& l : lights) {
    lr::Picture shaped, even;
    auto with = [&](bool useTable) {
      // Each call works on its own copy of the placement, so the emission entry added for the
      // shaped picture does not reach the even one.
      std::vector<std::pair<const char*, LiValue>> a(l.place.begin(), l.place.end());
      a.emplace_back("intensity", lr::Float(1));
      if (useTable) a.emplace_back("emission", LiMakePointer(table));
      lr::LiRenderScene scene;
      const LiMaterial white = scene.Matte(1.0f, 0.0f, 1.0f);
      scene.Floor(6, 0, white);
      const LiShader light = scene.Light(l.kind, {});
      // The light is made without arguments and given them one by one, so that a refused name is
      // reported with its kind.
      for (const auto& [name, value] : a) EXPECT_EQ(LiShaderSetArg(light, name, &value), LI_OK) << l.kind << name;
      scene.TopView(kWidth, kHeight, LI_PINHOLE_ORTHOGRAPHIC, kField);
      lr::Picture p;
      EXPECT_EQ(scene.Render(p), LI_OK) << l.kind;
      return p;
    };
    shaped = with(true);
    even = with(false);
    // From a height of 2, the points at 1.6 lie atan 0.8 = 38.7 degrees off the axis, on the slope
    // between 30 and 60, while 4.5 lies at 66 degrees, past the cut-off. Columns 40 and 23 are
    // mirror images about x = 0, so their difference comes from the table and not from the
    // distance.
    const int below = shaped.Red(Column(0), Row(0)), towardsX = shaped.Red(Column(1.6f), Row(0)),
              towardsMinusX = shaped.Red(Column(-1.6f), Row(0)), far = shaped.Red(Column(4.5f), Row(0));
    EXPECT_GT(below, 200) << l.kind << ": full below the light";
    EXPECT_GT(towardsX, towardsMinusX + 20) << l.kind << ": half towards -x";
    EXPECT_EQ(far, 0) << l.kind << ": nothing past 60 degrees";
    EXPECT_GT(even.Red(Column(4.5f), Row(0)), 20) << l.kind << ": without a table light reaches everywhere";
  }
  EXPECT_EQ(LiEmissionSetDestroy(table), LI_OK);
  EXPECT_EQ(LiEmissionSetDestroy(table), LI_ERR_HANDLE);
}

}  // namespace light_patterns_test
